// "ScenePassenger" played from its real scene: the girl far away in the crowd comes 2.5 nearer
// with every tap on her and is reached at the twelfth; a miss, or a passenger in the way, sends
// her back to the start; the pause holds the girl, the passengers and the timer.
#include <gtest/gtest.h>

#include "MovingLevelTest.h"
#include "levels/Commute.h"
#include "platform/engine/SceneManager.h"

namespace tess::test {
namespace {

class PassengerTest : public MovingLevelTest {
 protected:
  Passenger& level() { return *find("ScenePassenger")->GetComponent<Passenger>(); }
  GameObject& girl() { return *find("ScenePassenger/Girl"); }

  // Taps the girl once no passenger stands in front of her, as a player waits for a gap.
  void tapGirl() {
    GameObject* clear = waitFor(
        [&]() -> GameObject* {
          const auto point = onScreen(girl());
          if (!point) return nullptr;
          return GlobalObject::Object2DHitByTouch(&girl(), {point->x, point->y, 0.0f}) ? &girl()
                                                                                       : nullptr;
        },
        60 * 5);
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(pressOn(*clear, 1));
  }
};

class PassengerWinTest : public PassengerTest, public ::testing::WithParamInterface<float> {};

TEST_P(PassengerWinTest, TwelveHitsInARowReachTheGirl) {
  openAt("ScenePassenger", GetParam());
  EXPECT_FLOAT_EQ(level()._dist, 30.0f);
  const float farScale = girl().transform().localScale().x;
  EXPECT_NEAR(farScale, 0.5f, 0.01f) << "far away she is small";
  for (int hit = 1; hit <= 11; ++hit) {
    tapGirl();
    EXPECT_FLOAT_EQ(level()._dist, 30.0f - 2.5f * static_cast<float>(hit));
  }
  EXPECT_GT(girl().transform().localScale().x, 1.1f) << "near, she is large";
  EXPECT_EQ(wins(), 0);
  tapGirl();
  EXPECT_EQ(wins(), 1);
  EXPECT_EQ(wrongTaps(), 0);
  const int row = rowOf("ScenePassenger");
  run(90);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(row)]);
  EXPECT_GT(game().currentLevelID(), row);
}

INSTANTIATE_TEST_SUITE_P(Passenger, PassengerWinTest, ::testing::Values(0.0f, 1.0f),
                         [](const auto& info) {
                           return info.param > 0.5f ? "Hardest" : "Easiest";
                         });

TEST_F(PassengerTest, ElevenHitsAndAMissSendHerBackToTheStart) {
  open("ScenePassenger");
  for (int hit = 0; hit < 11; ++hit) tapGirl();
  EXPECT_FLOAT_EQ(level()._dist, 2.5f);
  press(1000.0f, 1700.0f, 40);  // the wall above the crowd
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FLOAT_EQ(level()._dist, 30.0f);
  run(2);
  EXPECT_NEAR(girl().transform().localScale().x, 0.5f, 0.01f);
  EXPECT_FALSE(level()._gameover);
}

TEST_F(PassengerTest, APassengerInFrontOfHerCatchesTheTap) {
  open("ScenePassenger");
  tapGirl();
  tapGirl();
  ASSERT_FLOAT_EQ(level()._dist, 25.0f);
  Passenger& p = level();
  GameObject* passing = waitFor(
      [&]() -> GameObject* { return p._peopleList.empty() ? nullptr : p._peopleList[0].get(); },
      60 * 4);
  ASSERT_NE(passing, nullptr);
  ASSERT_TRUE(pressOn(*passing, 40));
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FLOAT_EQ(level()._dist, 30.0f);
}

TEST_F(PassengerTest, WhilePausedNeitherTheGirlNorTheClockMoves) {
  open("ScenePassenger");
  tap("HUD/PauseButton");
  ASSERT_TRUE(game().isPaused);
  const float clock = level()._timeElapsed;
  const glm::vec3 where = girl().transform().position();
  const size_t passengers = level()._peopleList.size();
  run(120);
  EXPECT_FLOAT_EQ(level()._timeElapsed, clock);
  EXPECT_EQ(girl().transform().position(), where);
  EXPECT_EQ(level()._peopleList.size(), passengers);
  tap("HUD/ResumeButton");
  run(10);
  EXPECT_GT(level()._timeElapsed, clock);
}

}  // namespace
}  // namespace tess::test
