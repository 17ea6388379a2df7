// The morning levels played from their real scenes: the right taps win and the chain moves on to
// the next row, wrong taps are counted and change nothing else, the kettle only after the stove
// switch, the glass only while the opening plays, the picture mark of the office set at start,
// and the in-level display's pause button.
#include <gtest/gtest.h>

#include <vector>

#include "MorningSceneTest.h"
#include "levels/Morning.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/AutomationScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/Text.h"

namespace tess::test {
namespace {

struct LevelCase {
  const char* scene;
  std::vector<const char*> taps;  // the right taps, in order
  const char* nextRow;            // the level-table row the win leads to
  const char* target;             // the last target, tapped again after the win
};

const std::vector<LevelCase>& levelCases() {
  static const std::vector<LevelCase> cases = {
      {"SceneGetUp0",
       {"SceneGetUp0/AlarmClock", "SceneGetUp0/Lamp/LampSwitch"},
       "SceneGetUp1",
       "SceneGetUp0/Lamp/LampSwitch"},
      {"SceneGetUp1", {"SceneGetUp1/Curtain"}, "SceneGetUp2", "SceneGetUp1/Curtain"},
      {"SceneGetUp2", {"SceneGetUp2/Shadow"}, "SceneCity", "SceneGetUp2/Shadow"},
      {"Kitchen", {"Kitchen/Stove/Switch", "Kitchen/Kettle"}, "Drink", "Kitchen/Kettle"},
      {"Drink", {"Drink/Glass"}, "Work0", "Drink/Glass"},
      {"Work0", {"Work0/Computer"}, "DrawDrag", "Work0/Computer"},
  };
  return cases;
}

class MorningWinTest : public MorningSceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MorningWinTest, TheRightTapsWinAndTheChainReachesTheNextRow) {
  const LevelCase& c = GetParam();
  open(c.scene);
  // The opening of the drinking level must be over before the glass can be taken.
  run(60);
  for (const char* path : c.taps) tap(path);
  auto* level = find(c.scene)->GetComponent<LevelController>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->_gameover);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_GT(PreferenceStore::instance().GetFloat(c.scene), 0.0f) << "the win raises the difficulty";

  // Every tap after the win that no collectible takes is wrong.
  tap(c.target);
  EXPECT_EQ(wrongTaps(), 1);

  const int row = rowOf(c.scene);
  run(240);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(row)]);
  EXPECT_NE(game().currentLevelID(), row);
  if (SceneManager::sceneExists(c.nextRow)) {
    EXPECT_EQ(game().currentLevelID(), rowOf(c.nextRow));
    EXPECT_EQ(SceneManager::activeSceneName(), c.nextRow);
  } else {
    // A later chapter not in this build: the chain passes its row over.
    EXPECT_FALSE(linesWith(std::string("\"") + c.nextRow + "\", which does not exist").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Morning, MorningWinTest, ::testing::ValuesIn(levelCases()),
                         [](const auto& info) { return std::string(info.param.scene); });

class MorningWrongTapTest : public MorningSceneTest,
                            public ::testing::WithParamInterface<LevelCase> {};

// The bare floor in the lower left corner holds nothing in any of the morning scenes.
TEST_P(MorningWrongTapTest, ATapOnNothingIsCountedAndChangesNothingElse) {
  const LevelCase& c = GetParam();
  open(c.scene);
  run(60);
  Animator* anim = animator(c.scene);
  ASSERT_NE(anim, nullptr);
  const std::string state = anim->currentStateName();
  const int taps = game().tap;

  tapAt(60.0f, 200.0f);
  tapAt(90.0f, 260.0f);

  EXPECT_EQ(game().tap, taps + 2);
  EXPECT_EQ(wrongTaps(), 2);
  EXPECT_FALSE(find(c.scene)->GetComponent<LevelController>()->_gameover);
  run(240);
  EXPECT_EQ(anim->currentStateName(), state);
  EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
  EXPECT_FALSE(game().levelCompletion[static_cast<size_t>(rowOf(c.scene))]);
}

INSTANTIATE_TEST_SUITE_P(Morning, MorningWrongTapTest, ::testing::ValuesIn(levelCases()),
                         [](const auto& info) { return std::string(info.param.scene); });

class MorningPauseTest : public MorningSceneTest,
                         public ::testing::WithParamInterface<LevelCase> {};

// Every level's camera carries what the pause uses: pausing blurs the picture and mutes it.
TEST_P(MorningPauseTest, PausingBlursAndMutesTheLevel) {
  const LevelCase& c = GetParam();
  open(c.scene);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
  auto* blur = camera->gameObject().GetComponent<BlurEffect>();
  auto* ear = camera->gameObject().GetComponent<AudioListener>();
  ASSERT_NE(blur, nullptr);
  ASSERT_NE(ear, nullptr);

  tap("HUD/PauseButton");
  EXPECT_TRUE(game().isPaused);
  EXPECT_GT(blur->blurSize, 0.0f);
  EXPECT_FALSE(ear->enabled());
  tap("HUD/ResumeButton");
  EXPECT_FALSE(game().isPaused);
  EXPECT_FLOAT_EQ(blur->blurSize, 0.0f);
  EXPECT_TRUE(ear->enabled());
}

INSTANTIATE_TEST_SUITE_P(Morning, MorningPauseTest, ::testing::ValuesIn(levelCases()),
                         [](const auto& info) { return std::string(info.param.scene); });

using KitchenTest = MorningSceneTest;

TEST_F(KitchenTest, TheKettleBeforeTheSwitchIsAWrongTap) {
  open("Kitchen");
  tap("Kitchen/Kettle");
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(animator("Kitchen")->GetBool("GetTeapot"));
  EXPECT_FALSE(find("Kitchen")->GetComponent<Kitchen>()->_gameover);
}

TEST_F(KitchenTest, TheSwitchTwiceIsHarmlessAndOpensTheKettle) {
  open("Kitchen");
  auto* outline = find("Kitchen/Kettle")->GetComponent<PolygonCollider2D>();
  EXPECT_FALSE(outline->enabled());
  tap("Kitchen/Stove/Switch");
  tap("Kitchen/Stove/Switch");
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_TRUE(outline->enabled());
  EXPECT_TRUE(animator("Kitchen")->GetBool("TurnOff"));
  EXPECT_FALSE(find("Kitchen")->GetComponent<Kitchen>()->_gameover);
  tap("Kitchen/Kettle");
  EXPECT_TRUE(find("Kitchen")->GetComponent<Kitchen>()->_gameover);
}

TEST_F(KitchenTest, TheSwitchAfterTheWinIsAWrongTap) {
  open("Kitchen");
  tap("Kitchen/Stove/Switch");
  tap("Kitchen/Kettle");
  tap("Kitchen/Stove/Switch");
  EXPECT_EQ(wrongTaps(), 1);
}

using DrinkTest = MorningSceneTest;

TEST_F(DrinkTest, TheGlassCountsOnlyWhileTheOpeningStatePlays) {
  open("Drink");
  Animator* anim = animator("Drink");
  // The jug is still coming in: the glass is out of reach, and that is no mistake.
  ASSERT_EQ(anim->currentStateName(), "animEnter");
  tap("Drink/Glass");
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_FALSE(anim->GetBool("Water"));
  EXPECT_FALSE(find("Drink")->GetComponent<SceneDrink>()->_gameover);

  run(30);
  ASSERT_EQ(anim->currentStateName(), SceneDrink::OPEN_STATE);
  tap("Drink/Glass");
  EXPECT_TRUE(anim->GetBool("Water"));
  EXPECT_FLOAT_EQ(anim->speed, 1.0f);
  EXPECT_TRUE(find("Drink")->GetComponent<SceneDrink>()->_gameover);
  EXPECT_EQ(wrongTaps(), 0);
}

TEST_F(DrinkTest, TheGlassWithItsColliderOffIsAWrongTap) {
  open("Drink");
  run(60);
  GameObject* glass = find("Drink/Glass");
  glass->GetComponent<BoxCollider2D>()->setEnabled(false);
  tap("Drink/Glass");
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(animator("Drink")->GetBool("Water"));
}

using Work0Test = MorningSceneTest;

TEST_F(Work0Test, ThePictureMarkIsSetAsTheLevelOpens) {
  game().pictureState.assign(game().pictureState.size(), false);
  open("Work0");
  EXPECT_TRUE(game().pictureState[0]);
  EXPECT_FALSE(game().pictureState[1]);
  EXPECT_FALSE(find("Work0")->GetComponent<Work0>()->_gameover);
}

using SceneGetUp1Test = MorningSceneTest;

TEST_F(SceneGetUp1Test, TheTutorialShowsTheArrowAndHidesTheHeart) {
  open("SceneGetUp1", true);
  EXPECT_NE(find("SceneGetUp1/ArrowCurtain"), nullptr);
  EXPECT_TRUE(find("SceneGetUp1/ArrowCurtain")->activeInHierarchy());
  EXPECT_FALSE(find("SceneGetUp1/HeartSpot")->activeSelf());
}

TEST_F(SceneGetUp1Test, TheCurtainWhileInactiveIsAWrongTap) {
  open("SceneGetUp1");
  GameObject* curtain = find("SceneGetUp1/Curtain");
  std::string error;
  const auto point = AutomationScript::screenPointOf(*curtain, error);
  ASSERT_TRUE(point.has_value());
  curtain->SetActive(false);
  tapAt(point->x, point->y);
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(animator("SceneGetUp1")->GetBool("DragCurtain"));
}

using GetUp2Test = MorningSceneTest;

TEST_F(GetUp2Test, StartUpOpensTheShadowAndShowsTheHeartCount) {
  game().hp = 5;
  open("SceneGetUp2");
  auto* level = find("SceneGetUp2")->GetComponent<GetUp2>();
  EXPECT_EQ(animator("SceneGetUp2")->GetInteger("TutorialOn"), 0);
  EXPECT_TRUE(find("SceneGetUp2/Shadow")->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(find("SceneGetUp2/TutorialHeart")->activeSelf());
  EXPECT_EQ(level->_hpText->text, " X 5");
}

TEST_F(GetUp2Test, TheCurtainItselfIsAWrongTap) {
  open("SceneGetUp2");
  tapAt(540.0f, 1540.0f);  // the curtain over the window
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(animator("SceneGetUp2")->GetBool("DragCurtain"));
}

using LevelDisplayTest = MorningSceneTest;

TEST_F(LevelDisplayTest, ThePauseButtonPausesWithoutCountingATap) {
  open("Kitchen");
  const int taps = game().tap;
  tap("HUD/PauseButton");
  EXPECT_TRUE(game().isPaused);
  EXPECT_EQ(game().tap, taps);
  EXPECT_TRUE(find("HUD/ResumeButton")->activeInHierarchy());
  tap("HUD/ResumeButton");
  EXPECT_FALSE(game().isPaused);
  EXPECT_EQ(wrongTaps(), 0);
}

}  // namespace
}  // namespace tess::test
