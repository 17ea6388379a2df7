// A level scene written as data, the way the game's scene files are: the first level with its
// difficulty and fader, and the display wired to it. It loads, every reference resolves, and the
// level takes a tap on its clock.
#include <fstream>

#include "framework/SceneFadeInOut.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "play/GameButtons.h"
#include "play/SceneGetUp0.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// Writes a scene as JSON into the test's assets folder, loads it by name and plays one frame and
// one press. References in the data are paths from a root object, such as "Canvas/Pause", so
// renaming or moving an object breaks the fields that point to it. The file has to be written, and
// the game's tutorial flag and level row set, before the scene is loaded.
class LevelSceneFileTest : public SceneChainTest {
 protected:
  // Looks only at the top objects of the active scene, not at their children, and returns null
  // when no root has the name.
  GameObject* root(const std::string& name) {
    for (const auto& o : SceneManager::GetActiveScene()->roots())
      if (o->name() == name) return o.get();
    return nullptr;
  }
};

TEST_F(LevelSceneFileTest, TheFirstLevelLoadsFromDataAndPlaysItsClock) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before LoadScene reads it.
  std::ofstream(assets / "scenes" / "SceneGetUp0.scene.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}, {"type": "FastBlur"}, {"type": "AudioListener"}]},
    {"name": "Canvas", "components": [
       {"type": "Canvas"},
       {"type": "GameButtons", "PauseButton": "Canvas/Pause", "ResumeButton": "Canvas/Resume",
        "HomeButton": "Canvas/Home", "tapText": "Canvas/Taps", "progress": "Canvas/Bar",
        "textCenter": "Canvas/Center", "whiteScreen": "Canvas/Blocker"}],
     "children": [
       {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                        {"type": "Button"}]},
       {"name": "Resume", "active": false,
        "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
       {"name": "Home", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                       {"type": "Button"}]},
       {"name": "Taps", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                      {"type": "Progress"}]},
       {"name": "Center", "active": false,
        "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Blocker", "components": [{"type": "RectTransform"},
                                          {"type": "Image", "raycastTarget": false}]}]},
    {"name": "SceneGetUp0", "components": [
       {"type": "Difficulty", "key": "SceneGetUp0"},
       {"type": "SceneFadeInOut"},
       {"type": "SceneGetUp0", "_canvas": "Canvas", "_clock": "SceneGetUp0/Clock",
        "_light": "SceneGetUp0/Lamp", "minGameDuration": 30}],
     "children": [
       {"name": "Clock", "position": [-2, 0, 0], "components": [{"type": "BoxCollider2D"}]},
       {"name": "Lamp", "position": [2, 0, 0], "components": [{"type": "BoxCollider2D"}]}]}
  ]})";
  GlobalObject& g = game();
  // The data holds no tutorial heart or arrows, so the level has to start in its plain form.
  g.tutorialOn = false;
  g.setCurrentLevelID(rowOf("SceneGetUp0"));
  SceneManager::LoadScene("SceneGetUp0");
  // Checked before any frame runs: the scene is already the active one when LoadScene returns.
  ASSERT_EQ(SceneManager::activeSceneName(), "SceneGetUp0");
  run(1);
  auto* level = root("SceneGetUp0")->GetComponent<SceneGetUp0>();
  ASSERT_NE(level, nullptr);
  // The value comes from the component's entry in the data, which shows that plain numbers are
  // filled in as well as references.
  EXPECT_FLOAT_EQ(level->minGameDuration, 30.0f);
  EXPECT_EQ(GameButtons::self.get(), root("Canvas")->GetComponent<GameButtons>());

  g.tap = 0;
  // The clock stands at x = -2 and one unit is 192 pixels, so the press lands at 540 - 384 = 156,
  // level with the screen's middle.
  const glm::vec2 onClock{540.0f - 2.0f * 192.0f, 960.0f};
  // No release is needed, because the tap is read when the button goes down.
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, onClock});
  run(1);
  EXPECT_EQ(g.tap, 1);
  EXPECT_EQ(events("wrong_tap").size(), 0u) << "the clock took the tap";
  // Taking the clock starts the run's music and with it the run clock, so this proves that the tap
  // was acted on and not merely accepted.
  EXPECT_TRUE(g.isPlayingGame());
}

}  // namespace
}  // namespace tess::test
