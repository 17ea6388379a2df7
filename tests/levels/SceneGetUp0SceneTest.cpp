// The first level played from its real scene: the lamp only after the alarm clock, the
// tutorial heart and its panel, and the opening credits only in Chinese with the music on.
#include <gtest/gtest.h>

#include "MorningSceneTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/i18n/SystemLanguage.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "play/SceneGetUp0.h"

namespace tess::test {
namespace {

using SceneGetUp0SceneTest = MorningSceneTest;

// The same lamp is tapped twice. Before the clock it costs one wrong tap and leaves _gameover
// false; after the clock it sets _gameover. The count still standing at 1 at the end shows that
// neither the clock nor the second lamp tap was counted as wrong.
TEST_F(SceneGetUp0SceneTest, TheLampBeforeTheClockIsAWrongTap) {
  open("SceneGetUp0");
  tap("SceneGetUp0/Lamp");
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(find("SceneGetUp0")->GetComponent<SceneGetUp0>()->_gameover);

  tap("SceneGetUp0/AlarmClock");
  EXPECT_FALSE(find("SceneGetUp0")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(animator("SceneGetUp0")->currentStateName(), "ClockOff");
  tap("SceneGetUp0/Lamp");
  EXPECT_TRUE(find("SceneGetUp0")->GetComponent<SceneGetUp0>()->_gameover);
  EXPECT_EQ(wrongTaps(), 1);
}

TEST_F(SceneGetUp0SceneTest, TheTutorialHeartGivesAHeartAndShowsItsPanelForAWhile) {
  open("SceneGetUp0", true);
  EXPECT_TRUE(find("SceneGetUp0/ArrowClock")->activeInHierarchy());
  EXPECT_TRUE(find("SceneGetUp0/ArrowLamp")->activeInHierarchy());
  EXPECT_FALSE(find("SceneGetUp0/HeartSpot")->activeSelf());
  // Read after the scene has opened, so the later checks measure only what the heart adds: with 3
  // hearts here, the tap must give 4 and the panel must read " X 4".
  const int hearts = game().hp;

  tap("SceneGetUp0/TutorialHeart");
  EXPECT_EQ(game().hp, hearts + 1);
  EXPECT_FALSE(game().hpBonusState[0]);
  EXPECT_FALSE(find("SceneGetUp0/TutorialHeart")->activeSelf());
  GameObject* panel = find("TutorialCanvas/HeartTutorial");
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(find("TutorialCanvas/HeartTutorial/HPText")->GetComponent<Text>()->text,
            " X " + std::to_string(hearts + 1));
  // At 60 frames a second this is a little over three seconds, by which time the panel must have
  // closed itself without another tap.
  run(200);
  EXPECT_FALSE(panel->activeInHierarchy());
  // The heart was the whole tap: the clock still rings.
  EXPECT_TRUE(find("SceneGetUp0/AlarmClock")->activeInHierarchy());
  EXPECT_FALSE(find("SceneGetUp0")->GetComponent<SceneGetUp0>()->_gameover);
}

// Language and music are both set before the scene opens, so it starts with the two conditions
// already met.
TEST_F(SceneGetUp0SceneTest, TheCreditsRunInChineseWithTheMusicOn) {
  game().ChangeSystemLanguage(SystemLanguage::ChineseSimplified);
  game().musicOn = true;
  open("SceneGetUp0");
  run(60);
  EXPECT_EQ(find("SceneGetUp0/Credits")->GetComponent<TextMesh>()->text, "音乐 《云端》 柏舟");
}

// Only the music is switched on here. The wait is 120 frames, twice what the Chinese case needs to
// show its text, so an empty text does not just mean the check came too early.
TEST_F(SceneGetUp0SceneTest, NoCreditsInEnglish) {
  game().musicOn = true;
  open("SceneGetUp0");
  run(120);
  EXPECT_EQ(find("SceneGetUp0/Credits")->GetComponent<TextMesh>()->text, "");
}

}  // namespace
}  // namespace tess::test
