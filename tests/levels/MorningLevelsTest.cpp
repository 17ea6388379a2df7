// The morning levels played from their real scenes: the right taps win and the chain moves on to
// the next row, wrong taps are counted and change nothing else, the kettle only after the stove
// switch, the glass only while the opening plays, the picture mark of the office set at start,
// the in-level display's pause button, and the labels that name the targets in the player's
// language, beside what they name.
#include <gtest/gtest.h>

#include <vector>

#include "MorningSceneTest.h"
#include "levels/Morning.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/AutomationScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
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

// A label of a level, the localisation key it shows and the picture it names.
struct LabelCase {
  const char* scene;
  const char* label;
  const char* key;
  const char* target;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.label;
}

class MorningLabelTest : public MorningSceneTest, public ::testing::WithParamInterface<LabelCase> {
 protected:
  // The gap between two boxes in the x-y plane (0 when they touch or overlap).
  static float gap(const Bounds& a, const Bounds& b) {
    const glm::vec2 d = glm::max(glm::vec2(a.min() - b.max()), glm::vec2(b.min() - a.max()));
    return glm::length(glm::max(d, glm::vec2(0.0f)));
  }
};

// The label reads the language table: the same scene shows the key's text in each language.
TEST_P(MorningLabelTest, SpeaksThePlayersLanguage) {
  const LabelCase& c = GetParam();
  std::vector<std::string> shown;
  for (const char* code : {"en", "zh-CN", "zh-TW"}) {
    LocalisationService::instance().ChangeLanguage(code);
    open(c.scene);
    GameObject* label = find(std::string(c.scene) + "/" + c.label);
    ASSERT_NE(label, nullptr) << c.label;
    const std::string text = label->GetComponent<TextMesh>()->text;
    EXPECT_EQ(text, tr(c.key)) << code;
    EXPECT_NE(text, c.key) << code << ": the table has no text for the key";
    shown.push_back(text);
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[0], shown[2]);
}

// A label stands right by the picture it names, on the screen, and is not dressed like a target
// (only what can be tapped wears the accent).
TEST_P(MorningLabelTest, StandsBesideWhatItNamesOnTheScreen) {
  const LabelCase& c = GetParam();
  open(c.scene);
  auto* label = find(std::string(c.scene) + "/" + c.label)->GetComponent<TextMesh>();
  auto* target = find(std::string(c.scene) + "/" + c.target)->GetComponent<SpriteRenderer>();
  ASSERT_NE(target, nullptr) << c.target;
  const Bounds text = label->bounds();
  ASSERT_GT(text.size().x, 0.0f) << "no font to measure the label with";
  EXPECT_LT(gap(text, target->bounds()), 0.5f) << c.label << " is away from " << c.target;

  Camera* camera = Camera::main();
  const glm::vec3 lo = camera->WorldToScreenPoint(text.min());
  const glm::vec3 hi = camera->WorldToScreenPoint(text.max());
  EXPECT_GE(lo.x, 0.0f);
  EXPECT_GE(lo.y, 0.0f);
  EXPECT_LE(hi.x, static_cast<float>(Screen::width()));
  EXPECT_LE(hi.y, static_cast<float>(Screen::height()));

  const Color accent(1.0f, 0.42f, 0.21f, 1.0f), accentDark(0.85f, 0.31f, 0.12f, 1.0f);
  for (const Color& a : {accent, accentDark}) {
    const glm::vec3 d(label->color.r - a.r, label->color.g - a.g, label->color.b - a.b);
    EXPECT_GT(glm::length(d), 0.2f) << c.label << " wears the accent";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Morning, MorningLabelTest,
    ::testing::Values(LabelCase{"SceneGetUp0", "AlarmClockLabel", "Label.AlarmClock", "AlarmClock"},
                      LabelCase{"SceneGetUp0", "LampLabel", "Label.Lamp", "Lamp"},
                      LabelCase{"SceneGetUp1", "CurtainLabel", "Label.Curtain", "Curtain"},
                      LabelCase{"SceneGetUp2", "ShadowLabel", "Label.CurtainShadow", "Shadow"},
                      LabelCase{"Kitchen", "SwitchLabel", "Label.StoveSwitch", "Stove/Switch"},
                      LabelCase{"Kitchen", "KettleLabel", "Label.Kettle", "Kettle"},
                      LabelCase{"Drink", "GlassLabel", "Label.Glass", "Glass"},
                      LabelCase{"Work0", "ComputerLabel", "Label.Computer", "Computer"}),
    [](const auto& info) { return std::string(info.param.label); });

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

// The level opens in its opening state, the jug still coming in: a tap on the glass at once
// fills it.
TEST_F(DrinkTest, ATapOnTheGlassAsTheLevelOpensFillsIt) {
  open("Drink");
  Animator* anim = animator("Drink");
  ASSERT_EQ(anim->currentStateName(), SceneDrink::OPEN_STATE);
  const float jugStart = find("Drink/Jug")->transform().position().y;
  run(20);
  EXPECT_EQ(anim->currentStateName(), SceneDrink::OPEN_STATE);
  EXPECT_LT(find("Drink/Jug")->transform().position().y, jugStart) << "the jug comes in";
  tap("Drink/Glass");
  EXPECT_TRUE(anim->GetBool("Water"));
  EXPECT_FLOAT_EQ(anim->speed, 1.0f);
  EXPECT_TRUE(find("Drink")->GetComponent<SceneDrink>()->_gameover);
  EXPECT_EQ(wrongTaps(), 0);
}

TEST_F(DrinkTest, TheGlassOutsideTheOpeningStateIsNeitherAWinNorWrong) {
  open("Drink");
  Animator* anim = animator("Drink");
  anim->Play("Water");
  run(2);
  ASSERT_NE(anim->currentStateName(), SceneDrink::OPEN_STATE);
  tap("Drink/Glass");
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_FALSE(anim->GetBool("Water"));
  EXPECT_FALSE(find("Drink")->GetComponent<SceneDrink>()->_gameover);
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
