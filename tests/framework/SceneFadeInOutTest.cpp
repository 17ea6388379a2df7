// The fader of a level scene: the overlay hung in front of the camera, the fade-in that ends once
// the red channel drops below 0.1, the fade-out that ends at 0.9 and then marks the row complete
// and asks for the next one (in the very frame the ending is raised when the level ran long
// enough), a scene that ends only once, the white flash, and a fader loaded from a scene file.
#include <algorithm>
#include <fstream>
#include <vector>

#include "framework/SceneFadeInOut.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ComfortOptions.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

class SceneFadeInOutTest : public SceneChainTest {
 protected:
  void SetUp() override {
    SceneChainTest::SetUp();
    GameObject* eye = make("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.0f, 0.0f, -10.0f});
    camera = eye->AddComponent<Camera>();
    game().setCurrentLevelID(rowOf("Kitchen"));
    fader = make("Kitchen")->AddComponent<SceneFadeInOut>();
  }

  SpriteRenderer* overlay() const { return fader->_whiteScreen.get(); }
  float red() const { return overlay()->color.r; }
  BoxCollider2D* collider() const { return fader->go->GetComponent<BoxCollider2D>(); }

  // Steps 0.1 s frames until the fade-in is over.
  void finishFadeIn() {
    run(5, 0.1f);
    ASSERT_TRUE(fader->_hasStarted);
  }

  Camera* camera = nullptr;
  SceneFadeInOut* fader = nullptr;
};

TEST_F(SceneFadeInOutTest, TheOverlayHangsWhiteInFrontOfTheCameraWithItsColliderOff) {
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(fader->go->parent(), &camera->gameObject());
  EXPECT_EQ(fader->go->transform().localPosition(), glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(overlay()->additive);
  EXPECT_EQ(overlay()->color, Color::white());
  ASSERT_NE(collider(), nullptr);
  EXPECT_FALSE(collider()->enabled());

  const Handle<GameObject> white = fader->go;
  Destroy(&fader->gameObject());
  run(1);
  EXPECT_FALSE(white) << "the overlay goes with its fader";
}

TEST_F(SceneFadeInOutTest, TheFadeInEndsOnceTheRedChannelIsBelowATenth) {
  const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f};
  for (float r : expected) {
    run(1, 0.1f);
    EXPECT_NEAR(red(), r, 1e-4f);
    EXPECT_FALSE(fader->_hasStarted);
  }
  run(1, 0.1f);
  EXPECT_TRUE(fader->_hasStarted);
  EXPECT_FALSE(fader->sceneStarting);
  EXPECT_EQ(overlay()->color, Color::black());
  EXPECT_FLOAT_EQ(fader->_timeElapsed, 0.0f);
}

TEST_F(SceneFadeInOutTest, AnEndingRaisedLongAfterTheFadeInTurnsWhiteAndMovesOnInThatFrame) {
  finishFadeIn();
  run(100, 0.1f);  // ten seconds of play
  GlobalObject& g = game();
  g.score = 1234;
  const int row = g.currentLevelID();

  fader->sceneEnding = true;
  run(1, 1.0f / 60.0f);

  EXPECT_TRUE(fader->_hasEnded);
  EXPECT_FALSE(fader->sceneEnding);
  EXPECT_EQ(overlay()->color, Color::white());
  EXPECT_EQ(g.score, 0);
  EXPECT_TRUE(g.levelCompletion[static_cast<std::size_t>(row)]);
  EXPECT_EQ(g.currentLevelID(), row + 1) << "the next row was asked for in the same frame";
  ASSERT_EQ(events("row_complete").size(), 1u);
  EXPECT_EQ(events("row_complete")[0]["row"], row);
  run(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Drink");
}

TEST_F(SceneFadeInOutTest, AnEndingRaisedSoonAfterTheFadeInShowsTheRamp) {
  finishFadeIn();
  run(1, 0.1f);
  fader->sceneEnding = true;
  run(1, 0.1f);  // 0.2 s since the fade-in ended
  EXPECT_NEAR(red(), 0.4f, 1e-4f);
  EXPECT_TRUE(overlay()->enabled());
  EXPECT_FALSE(fader->_hasEnded);
  run(1, 0.1f);
  run(1, 0.1f);
  EXPECT_NEAR(red(), 0.8f, 1e-4f);
  EXPECT_FALSE(fader->_hasEnded);
  run(1, 0.1f);
  EXPECT_TRUE(fader->_hasEnded);
}

TEST_F(SceneFadeInOutTest, ASceneEndsOnlyOnce) {
  finishFadeIn();
  run(10, 0.1f);
  fader->sceneEnding = true;
  run(1, 0.1f);
  ASSERT_TRUE(fader->_hasEnded);
  const int next = game().currentLevelID();
  fader->sceneEnding = true;
  run(10, 0.1f);
  EXPECT_EQ(events("row_complete").size(), 1u);
  EXPECT_EQ(game().currentLevelID(), next);
}

TEST_F(SceneFadeInOutTest, TheFlashHoldsWhiteWithTheColliderOnThenRampsBackToBlack) {
  finishFadeIn();
  run(3, 0.1f);
  const float fadeClock = fader->_timeElapsed;
  fader->flashScreen();
  EXPECT_EQ(overlay()->color, Color::white());
  EXPECT_TRUE(collider()->enabled());

  run(2, 0.05f);  // 0.1 s: still held white
  EXPECT_EQ(overlay()->color, Color::white());
  EXPECT_TRUE(collider()->enabled());

  run(3, 0.05f);  // into the ramp
  EXPECT_LT(red(), 1.0f);
  EXPECT_GT(red(), 0.0f);
  EXPECT_TRUE(collider()->enabled());

  run(4, 0.05f);  // past 0.3 s
  EXPECT_EQ(overlay()->color, Color::black());
  EXPECT_FALSE(collider()->enabled());
  EXPECT_TRUE(fader->_hasStarted);
  EXPECT_FALSE(fader->sceneEnding);
  EXPECT_NEAR(fader->_timeElapsed, fadeClock + 0.45f, 1e-4f) << "the flash leaves the fade clock";
}

// Reduced motion: no white at all, a grey that rises and falls, in the flash's own time (the
// overlay catches taps exactly as long).
TEST_F(SceneFadeInOutTest, WithReducedMotionTheFlashIsASoftFadeInTheSameTime) {
  ComfortOptions::edit().reducedMotion = true;
  finishFadeIn();
  run(3, 0.1f);
  fader->flashScreen();
  EXPECT_TRUE(collider()->enabled());
  std::vector<float> greys;
  for (int i = 0; i < 5; ++i) {  // to 0.25 s
    run(1, 0.05f);
    greys.push_back(red());
    EXPECT_TRUE(collider()->enabled()) << "step " << i;
  }
  const float peak = *std::max_element(greys.begin(), greys.end());
  EXPECT_GT(peak, 0.2f);
  EXPECT_LE(peak, 0.4f) << "never the white flash";
  EXPECT_LT(greys.front(), peak) << "it rises rather than jumping";
  EXPECT_LT(greys.back(), peak) << "and falls in the ramp";
  run(4, 0.05f);  // past 0.3 s
  EXPECT_EQ(overlay()->color, Color::black());
  EXPECT_FALSE(collider()->enabled());
}

}  // namespace
}  // namespace tess::test

namespace tess::test {
namespace {

class SceneFileFadeTest : public SceneChainTest {};

TEST_F(SceneFileFadeTest, ALoadedLevelSceneOpensWhiteUnderItsOwnCameraAndFadesIn) {
  std::ofstream(assets / "scenes" / "Kitchen.scene.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]},
    {"name": "Kitchen", "components": [{"type": "SceneFadeInOut", "fadeDuration": 1.0}]}
  ]})";
  SceneManager::LoadScene("Drink");
  SceneManager::LoadScene("Kitchen");
  GameObject* root = nullptr;
  for (const auto& o : SceneManager::GetActiveScene()->roots())
    if (o->name() == "Kitchen") root = o.get();
  ASSERT_NE(root, nullptr);
  auto* fader = root->GetComponent<SceneFadeInOut>();
  ASSERT_NE(fader, nullptr);
  ASSERT_TRUE(fader->go);
  EXPECT_EQ(fader->go->parent()->name(), "Main Camera");
  EXPECT_EQ(fader->_whiteScreen->color, Color::white());
  run(5, 0.1f);
  EXPECT_NEAR(fader->_whiteScreen->color.r, 0.5f, 1e-4f) << "a 1 s ramp, halfway";
}

}  // namespace
}  // namespace tess::test
