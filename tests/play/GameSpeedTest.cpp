// The game speed assist: at 85 % or 70 % game time runs at that share of real time, so a level's
// limit lasts 1 / speed as long in real time, while the pause still stops it and the run clock
// keeps counting real time; a level played below full speed marks the run assisted.
#include <cmath>
#include <vector>

#include "core/ComfortSettings.h"
#include "platform/engine/Time.h"
#include "play/Difficulty.h"
#include "play/LevelController.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

struct TimedLevel : LevelController {};

class GameSpeedTest : public SceneChainTest {
 protected:
  void TearDown() override {
    Time::setGameSpeed(1.0f);
    Time::setTimeScale(1.0f);
    SceneChainTest::TearDown();
  }

  // A level with a limit of exactly `limit` seconds; it starts with the next frame.
  TimedLevel* level(float limit) {
    GameObject* root = make("Kitchen");
    root->SetActive(false);
    root->AddComponent<Difficulty>()->key = "Kitchen";
    auto* c = root->AddComponent<TimedLevel>();
    c->minGameDuration = limit;
    c->maxGameDuration = limit;
    root->SetActive(true);
    return c;
  }

  static void setSpeed(int percent) {
    ComfortSettings settings;
    settings.gameSpeedPercent = percent;
    settings.apply();
  }
};

constexpr float FRAME = 1.0f / 60.0f;

class EachGameSpeed : public GameSpeedTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachGameSpeed, ATenSecondLimitLastsTenSecondsOverTheSpeedInRealTime) {
  const int percent = GetParam();
  setSpeed(percent);
  TimedLevel* l = level(10.0f);
  int frames = 0;
  run(1, FRAME);
  ++frames;
  while (game().score > 0 && frames < 60 * 60) {
    run(1, FRAME);
    ++frames;
  }
  const float realSeconds = static_cast<float>(frames) * FRAME;
  EXPECT_NEAR(realSeconds, 10.0f * 100.0f / static_cast<float>(percent), 0.15f) << percent;
  EXPECT_NEAR(l->_timeElapsed, 10.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EachGameSpeed, ::testing::Values(100, 85, 70));

TEST_F(GameSpeedTest, AtSeventyPercentTenRealSecondsAreSevenOfTheLevelsAndTheRunClocksTen) {
  setSpeed(70);
  TimedLevel* l = level(10.0f);
  game().PlayBGM("background", 0.0f, true);  // starts the run clock
  run(600, FRAME);
  EXPECT_NEAR(l->_timeElapsed, 7.0f, 0.05f);
  EXPECT_GT(game().score, 25) << "about 3 s of the limit are left";
  EXPECT_NEAR(game().timeElapsed, 10.0f, 0.05f) << "the run clock counts real time";
}

TEST_F(GameSpeedTest, ThePauseStillStopsTheLevelsTime) {
  setSpeed(70);
  TimedLevel* l = level(10.0f);
  run(60, FRAME);
  const float before = l->_timeElapsed;
  Time::setTimeScale(0.0f);
  run(120, FRAME);
  EXPECT_FLOAT_EQ(l->_timeElapsed, before);
  Time::setTimeScale(1.0f);
  run(60, FRAME);
  EXPECT_NEAR(l->_timeElapsed - before, 0.7f, 0.02f);
}

TEST_F(GameSpeedTest, ALevelPlayedBelowFullSpeedMarksTheRunAssisted) {
  struct Case {
    std::vector<int> speeds;
    int marked;
  };
  for (const Case& c :
       std::vector<Case>{{{100, 100}, 100}, {{100, 85}, 85}, {{70, 100}, 70}, {{85, 70, 85}, 70}}) {
    game().runGameSpeed = 100;
    for (int percent : c.speeds) {
      setSpeed(percent);
      TimedLevel* l = level(10.0f);
      run(1, FRAME);
      Destroy(&l->gameObject());
      run(1, FRAME);
    }
    EXPECT_EQ(game().runGameSpeed, c.marked) << c.speeds.size();
    EXPECT_EQ(game().runAssisted(), c.marked < 100);
  }
}

TEST_F(GameSpeedTest, TheRunsMarkIsKeptWithTheSaveAndADamagedOneReadsAsFullSpeed) {
  game().runGameSpeed = 85;
  game().SaveData("SaveTag");
  game().runGameSpeed = 100;
  game().LoadData();
  EXPECT_EQ(game().runGameSpeed, 85);

  prefs().SetString(GlobalObject::RUN_GAME_SPEED_KEY, "slow");
  game().LoadData();
  EXPECT_EQ(game().runGameSpeed, 100);
}

}  // namespace
}  // namespace tess::test
