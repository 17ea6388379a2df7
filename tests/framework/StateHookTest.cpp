// The state hooks the scenes' animations carry: ending the level, the game-state states in their
// order (replay, next level, game over with and without a heart, achievements, home), the bird and
// star moves, a button's highlight sound, and the scene where every tap is wrong.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/EmptyScene.h"
#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// Counts the message the star state sends to the bridge level.
struct StarsProbe : Component {
  int calls = 0;
  void OnEnterStarsState() { ++calls; }
};

class StateHookTest : public SceneChainTest {
 protected:
  static void SetUpTestSuite() {
    TypeRegistry::global()
        .add<StarsProbe>("TestStarsProbe")
        .method("OnEnterStarsState", &StarsProbe::OnEnterStarsState);
  }

  // An object with a fader and an animator whose state `state` carries the hook `hook`.
  Animator* animated(const std::string& hook, const std::string& state) {
    GameObject* o = make("Level");
    fader = o->AddComponent<SceneFadeInOut>();
    auto* a = o->AddComponent<Animator>();
    const nlohmann::json doc = {
        {"states", {{{"name", "Idle"}}, {{"name", state}, {"hooks", {{{"type", hook}}}}}}},
        {"defaultState", "Idle"}};
    a->controller = AnimatorController::parse(doc, "test.controller.json");
    return a;
  }

  SceneFadeInOut* fader = nullptr;
};

TEST_F(StateHookTest, GotoNextSceneEndsTheLevelOnAnyState) {
  Animator* a = animated("GotoNextScene", "AnyNameAtAll");
  run(1);
  EXPECT_FALSE(fader->sceneEnding);
  a->Play("AnyNameAtAll");
  run(1);
  EXPECT_TRUE(fader->sceneEnding);
}

TEST_F(StateHookTest, GameStateActsOnTheNameOfTheStateEntered) {
  struct Case {
    const char* state;
    const char* scene;  // the scene open afterwards
    int hp;             // hearts afterwards (3 at the start)
    bool ending;        // the fader's sceneEnding
  };
  for (const Case& c : std::vector<Case>{{"GotoNextLevel", "SceneCity", 3, true},
                                         {"GameOver", "GameOver", 2, false},
                                         {"LoadGameOverSceneWithType0", "GameOver", 3, false},
                                         {"Achievement", "AchievementScene", 3, false},
                                         {"Home", "HomeScene", 3, false},
                                         {"ReplayCurrentLevel", "SceneCity", 3, false},
                                         {"SomethingElse", "SceneCity", 3, false}}) {
    SCOPED_TRACE(c.state);
    GlobalObject& g = game();
    g.hp = 3;
    g.gameOverType = 7;
    g.setCurrentLevelID(rowOf("SceneCity"));
    SceneManager::LoadScene("SceneCity");
    Animator* a = animated("GameState", c.state);
    // A scene load may take the level's object with it: only handles are read afterwards.
    const Handle<GameObject> level = a->gameObject().handle();
    const Handle<SceneFadeInOut> levelFader = fader->handle<SceneFadeInOut>();
    run(1);
    a->Play(c.state);
    run(3);
    EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
    EXPECT_EQ(g.hp, c.hp);
    EXPECT_EQ(levelFader && levelFader->sceneEnding, c.ending);
    if (std::string(c.scene) == "GameOver") {
      EXPECT_EQ(g.gameOverType, 0);
    }
    Destroy(level);
    run(1);
  }
}

TEST_F(StateHookTest, ReplayCurrentLevelLoadsTheSceneOfTheRowAndFadesInAgain) {
  game().setCurrentLevelID(rowOf("Kitchen"));
  Animator* a = animated("GameState", "ReplayCurrentLevel");
  run(40, 0.05f);
  ASSERT_TRUE(fader->_hasStarted);
  a->Play("ReplayCurrentLevel");
  run(1);
  EXPECT_TRUE(fader->sceneStarting);
  run(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Kitchen");
}

// A level whose own animation enters "ReplayCurrentLevel", with the game's build list (the
// start-up scene first, the screens among the levels): the level itself opens again.
TEST_F(StateHookTest, ALevelsAnimationReplaysThatLevelWhateverTheBuildListsOrder) {
  // The shipped build list, beside this test's folder in the source tree.
  const std::filesystem::path source =
      std::filesystem::path(TESS_TEST_DATA_DIR).parent_path().parent_path().parent_path();
  std::filesystem::copy_file(source / "assets" / "scenes" / "build.json",
                             assets / "scenes" / "build.json",
                             std::filesystem::copy_options::overwrite_existing);
  SceneManager::reloadBuildList();
  ASSERT_NE(SceneManager::buildIndexOf("SceneGetUp1"), rowOf("SceneGetUp1"));
  std::ofstream(assets / "resources" / "replay.controller.json") << R"({
    "states": [{"name": "Playing", "clip": {"length": 0.5, "tracks": []}},
               {"name": "ReplayCurrentLevel", "hooks": [{"type": "GameState"}]}],
    "transitions": [{"from": "Playing", "to": "ReplayCurrentLevel", "exitTime": 1}]})";
  std::ofstream(assets / "scenes" / "SceneGetUp1.scene.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic": true}]},
    {"name": "SceneGetUp1", "components": [{"type": "SceneFadeInOut"},
                                       {"type": "Animator", "controller": "replay"}]}]})";
  game().setCurrentLevelID(rowOf("SceneGetUp1"));
  SceneManager::LoadScene("SceneGetUp1");
  run(40);
  std::vector<std::string> loaded;
  for (const auto& e : events("scene_loaded")) loaded.push_back(e["scene"]);
  EXPECT_EQ(loaded, (std::vector<std::string>{"SceneGetUp1", "SceneGetUp1"}));
  EXPECT_EQ(game().currentLevelID(), rowOf("SceneGetUp1"));
}

TEST_F(StateHookTest, DefaultStateMovesTheBirdsAndTellsTheBridgeOfItsStars) {
  Animator* fly = animated("DefaultState", "animBirdFly");
  fly->gameObject().transform().setPosition({0.0f, 0.0f, 1.0f});
  fly->Play("animBirdFly");
  run(1);  // entered: the first update runs in the same step
  const float z0 = fly->gameObject().transform().position().z;
  run(10, 0.2f);  // the step is per frame, whatever the frame time
  EXPECT_NEAR(fly->gameObject().transform().position().z, z0 + 10 * 0.025f, 1e-4f);

  Animator* slide = animated("DefaultState", "animBirdSlide");
  slide->Play("animBirdSlide");
  run(1);
  const float s0 = slide->gameObject().transform().position().z;
  run(4);
  EXPECT_NEAR(slide->gameObject().transform().position().z, s0 - 4 * 0.005f, 1e-4f);

  Animator* stars = animated("DefaultState", "animStars");
  auto* probe = stars->gameObject().AddComponent<StarsProbe>();
  stars->Play("animStars");
  run(3);
  EXPECT_EQ(probe->calls, 1) << "told once, on entering";
  EXPECT_EQ(stars->gameObject().transform().position().z, 0.0f);
}

TEST_F(StateHookTest, AHighlightedButtonPlaysItsSound) {
  Resources::clearCache();
  Animator* button = animated("UIAinamtionState", "Highlighted");
  auto* sound = button->gameObject().AddComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->clip = Resources::Load<AudioClip>("Audio/ButtonHighlight");
  ASSERT_NE(sound->clip, nullptr);
  run(1);
  EXPECT_FALSE(sound->isPlaying());
  button->Play("Highlighted");
  run(1);
  EXPECT_TRUE(sound->isPlaying());
}

class EmptySceneTest : public SceneChainTest {};

TEST_F(EmptySceneTest, EveryTapIsCountedAndWrongExceptDuringAShake) {
  GlobalObject& g = game();
  auto* empty = make("Empty")->AddComponent<EmptyScene>();
  (void)empty;
  g.tap = 4;
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {100.0f, 100.0f}});
  run(1);
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {100.0f, 100.0f}});
  run(1);
  EXPECT_EQ(g.tap, 5);
  ASSERT_EQ(events("wrong_tap").size(), 1u);
  ASSERT_EQ(events("tap").size(), 1u);
  EXPECT_EQ(events("tap")[0]["count"], 5);

  g.isShaking = true;
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {100.0f, 100.0f}});
  run(1);
  EXPECT_EQ(g.tap, 5);
  EXPECT_EQ(events("wrong_tap").size(), 1u);
}

}  // namespace
}  // namespace tess::test
