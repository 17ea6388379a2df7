// The camera components: the 2D view kept as wide as the design width on every screen shape
// (whole pixels, halves to even), the choice of the camera's bloom and blur effects, the level
// load by message, and the camera object's parts read from scene data.
#include <nlohmann/json.hpp>

#include "framework/MainCamera.h"
#include "framework/Scale2dCamera.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// The screen size is shared by all tests in the process, so it is put back to 1080x1920 before the
// base class cleans up.
class CameraFittingTest : public SceneChainTest {
 protected:
  void TearDown() override {
    Screen::setSize(1080, 1920);
    SceneChainTest::TearDown();
  }
};

// The expected size is the screen height scaled to a width of 640, rounded to a whole pixel and
// divided by 200. For 1080x2400 that is 2400 * 640 / 1080 = 1422.2, then 1422, then 7.11. One
// camera serves all the cases, so the fit must also follow a screen that changes while it runs.
TEST_F(CameraFittingTest, TheViewKeepsTheDesignWidthOnEveryScreenShape) {
  struct Case {
    int w, h;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, 5.69f},  // 1137.78 pixels -> 1138
      {900, 900, 3.2f},     // square: 640
      {1280, 720, 1.8f},    // 360
      {1280, 1001, 2.5f},   // 500.5 -> 500, the even neighbour
      {1280, 1003, 2.51f},  // 501.5 -> 502
      {1080, 2400, 7.11f},  // 1422.2 -> 1422, a phone taller than the design area
  };
  GameObject* eye = make("Main Camera");
  auto* camera = eye->AddComponent<Camera>();
  eye->AddComponent<Scale2dCamera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::setSize(c.w, c.h);
    run(1);
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-5f);
    // The size set is the view: the camera's own design-area fit does not widen it again.
    EXPECT_NEAR(camera->viewHalfExtents(0).x * 2.0f, 6.4f, 1e-2f);
  }
}

// Two fits run side by side with different widths, so each result shows which fit set which
// camera. The default width gives 5.69 on the camera that was handed over; a width of 1080 gives
// 1920 / 200 = 9.6 on the fit's own.
TEST_F(CameraFittingTest, TheFitTakesItsOwnCameraOnlyWhenNoneIsGiven) {
  GameObject* first = make("First");
  auto* own = first->AddComponent<Camera>();
  GameObject* second = make("Second");
  auto* other = second->AddComponent<Camera>();
  // This object has no camera of its own, so the one given below is all it can work on.
  auto* fit = make("Fitter")->AddComponent<Scale2dCamera>();
  fit->targetCamera = other->handle<Camera>();
  auto* ownFit = first->AddComponent<Scale2dCamera>();
  ownFit->targetWidth = 1080;
  Screen::setSize(1080, 1920);
  run(1);
  EXPECT_NEAR(other->orthographicSize, 5.69f, 1e-5f);
  EXPECT_NEAR(own->orthographicSize, 9.6f, 1e-5f);
  Destroy(second);
  run(2);  // the camera gone, the fit does nothing
  // The handle reads as empty once its camera is destroyed, which is how the loss can be noticed.
  EXPECT_FALSE(fit->targetCamera);
}

// The fast effects start off and the plain ones on, the reverse of the expected result, so all
// four switches have to be changed by the component within the first frame.
TEST_F(CameraFittingTest, TheMainCameraKeepsTheFastBloomAndTheFastBlurOn) {
  GameObject* eye = make("Main Camera");
  auto* fastBloom = eye->AddComponent<FastBloom>();
  auto* bloom = eye->AddComponent<Bloom>();
  auto* fastBlur = eye->AddComponent<FastBlur>();
  auto* blur = eye->AddComponent<Blur>();
  fastBloom->setEnabled(false);
  fastBlur->setEnabled(false);
  auto* main = eye->AddComponent<MainCamera>();
  run(1);
  EXPECT_TRUE(fastBloom->enabled());
  EXPECT_FALSE(bloom->enabled());
  EXPECT_TRUE(fastBlur->enabled());
  EXPECT_FALSE(blur->enabled());
  main->setEnabled(false);
  // Called directly, so it runs although the component is disabled, and it copies that disabled
  // state to the fast bloom.
  main->configBloom();
  EXPECT_FALSE(fastBloom->enabled()) << "the fast bloom follows the component's own switch";
}

// Just the plain bloom is present; the three absent effects must not keep it from being switched
// off.
TEST_F(CameraFittingTest, TheMainCameraWorksWithAnyEffectMissing) {
  GameObject* eye = make("Main Camera");
  auto* bloom = eye->AddComponent<Bloom>();
  eye->AddComponent<MainCamera>();
  run(1);
  EXPECT_FALSE(bloom->enabled());
}

TEST_F(CameraFittingTest, TestSceneLoadsALevelByNameAndTheReceiversTakeTheirMessages) {
  game();
  GameObject* eye = make("Main Camera");
  eye->AddComponent<MainCamera>();
  // These three messages are sent by name with no result checked; the level load below shows that
  // the component still works after them.
  eye->SendMessage("getLocalString", std::string("Home.Play"));
  eye->SendMessage("gotoHomePage", std::string("home"));
  eye->SendMessage("AndroidKeyBack");
  eye->SendMessage("TestScene", std::string("Kitchen"));
  // The load is not expected to be finished when the message returns, so a few frames pass before
  // the scene is checked.
  run(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "Kitchen");
  EXPECT_EQ(game().currentLevelID(), rowOf("Kitchen"));
}

// The fast bloom is authored as disabled and must come out enabled, so the main camera's choice
// wins over the scene data. The button refers to the camera object by name and to its method by
// text.
TEST_F(CameraFittingTest, TheCameraObjectsPartsAndTheQuietComponentsLoadFromSceneData) {
  const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera"}, {"type": "FastBloom", "enabled": false}, {"type": "FastBlur"},
      {"type": "MainCamera"}, {"type": "Scale2dCamera", "targetWidth": 720},
      {"type": "GameObjectHelper"}, {"type": "Logger"}, {"type": "SceneSwitcher"},
      {"type": "PlatformUI"}, {"type": "Test"}]},
    {"name": "Back", "components": [{"type": "Button", "onClick": [
      {"target": "Main Camera", "component": "MainCamera", "method": "AndroidKeyBack"}]}]}]})");
  std::vector<std::shared_ptr<GameObject>> roots =
      SceneLoader::buildScene(doc, "camera.scene.json");
  // Building returns the roots without placing them in the world; they are added here, before the
  // first frame.
  for (auto& root : roots) addToWorld(root, nullptr);
  run(1);
  GameObject* eye = roots[0].get();
  EXPECT_TRUE(eye->GetComponent<FastBloom>()->enabled());
  // The authored width of 720 replaces the default: 720 / 1080 * 1920 = 1280 pixels, a size of
  // 6.4. The leading float keeps the first division from being cut to zero.
  EXPECT_NEAR(eye->GetComponent<Camera>()->orthographicSize, 720.0f / 1080 * 1920 / 200, 1e-5f);
  EXPECT_EQ(linesWith("Test: object Main Camera").size(), 1u);
  EXPECT_EQ(linesWith("Test: screen 1080x1920").size(), 1u);
}

}  // namespace
}  // namespace tess::test
