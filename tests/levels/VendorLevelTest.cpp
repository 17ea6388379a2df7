// "Vendor" and the scene after it, "DrinkBoy", played from their real scenes: the selection,
// the coin with its reveal and the drink win in that order and the chain goes on to the boy with
// his drink; a step out of order is a wrong tap; the boy's scene plays by itself, counting taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovingLevelTest.h"
#include "collectibles/Unlock.h"
#include "levels/Commute.h"
#include "levels/Interludes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"

namespace tess::test {
namespace {

using VendorTest = MovingLevelTest;

// The parameter is the difficulty handed to openAt, so the whole purchase is played once at 0 and
// once at 1.
class VendorWinTest : public MovingLevelTest, public ::testing::WithParamInterface<float> {};

// Each tap is followed by a check of the animator flag it sets: Ready, then Coin, then Get. A
// break in the chain therefore shows up at the step that caused it, not only as a missing win at
// the end.
TEST_P(VendorWinTest, SelectionCoinAndDrinkWinAndTheBoyGetsHisDrink) {
  openAt("Vendor", GetParam());
  tap("Vendor/Machine/Select");
  EXPECT_TRUE(animator("Vendor")->GetBool("Ready"));
  tap("Vendor/Machine/CoinSlot");
  EXPECT_TRUE(animator("Vendor")->GetBool("Coin"));
  EXPECT_TRUE(find("Vendor/CoinReveal")->GetComponent<Unlock>()->_showOnce) << "the coin is shown";
  run(60);
  tap("Vendor/Machine/Outlet");
  EXPECT_TRUE(animator("Vendor")->GetBool("Get"));
  EXPECT_EQ(wins(), 1);
  EXPECT_EQ(wrongTaps(), 0);
  const auto grades = events("achievement");
  // This has to stop the test when no achievement was recorded, because back() on an empty vector
  // is undefined behaviour.
  ASSERT_FALSE(grades.empty());
  EXPECT_EQ(grades.back()["name"], "ACH_VENDOR");
  EXPECT_EQ(grades.back()["value"], 100);

  // Two and a half seconds of frames let the level finish and the next scene load before the row
  // and the scene name are compared.
  run(150);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(rowOf("Vendor"))]);
  EXPECT_EQ(SceneManager::activeSceneName(), "DrinkBoy");
  EXPECT_EQ(game().currentLevelID(), rowOf("DrinkBoy"));
}

INSTANTIATE_TEST_SUITE_P(Vendor, VendorWinTest, ::testing::Values(0.0f, 1.0f),
                         [](const auto& info) {
                           // Turns the parameter into a readable test name: 0.0 gives Easiest and
                           // 1.0 gives Hardest. The names within one suite must differ.
                           return info.param > 0.5f ? "Hardest" : "Easiest";
                         });

TEST_F(VendorTest, AStepOutOfOrderIsAWrongTap) {
  struct Case {
    std::vector<const char*> taps;
    int wrong;
    const char* state;  // where the machine stands after them
  };
  // The third row shows a mixed sequence: the selection is accepted, the outlet without a coin
  // costs one wrong tap, and the machine stays in Ready. The last row shows that selecting twice
  // costs nothing and does not move the machine.
  const std::vector<Case> cases = {
      {{"Vendor/Machine/CoinSlot"}, 1, "animStart"},
      {{"Vendor/Machine/Outlet"}, 1, "animStart"},
      {{"Vendor/Machine/Select", "Vendor/Machine/Outlet"}, 1, "Ready"},
      {{"Vendor/Machine/Select", "Vendor/Machine/Select"}, 0, "Ready"},
  };
  for (const Case& c : cases) {
    open("Vendor");
    // Taken afresh for each case and subtracted below, so wrong taps from earlier rows cannot leak
    // into this one's count.
    const int before = wrongTaps();
    for (const char* path : c.taps) tap(path);
    EXPECT_EQ(wrongTaps() - before, c.wrong) << c.taps.back();
    EXPECT_EQ(animator("Vendor")->currentStateName(), c.state) << c.taps.back();
    EXPECT_FALSE(find("Vendor")->GetComponent<SceneVendor>()->_gameover);
    EXPECT_FALSE(find("Vendor/CoinReveal")->GetComponent<Unlock>()->_showOnce);
  }
}

// The two checks bracket the delay. After the coin tap's 41 frames the pour is still at zero; 25
// more make 66, just past the 60 frames of one second, and it must have begun. A longer tap would
// break the first check.
TEST_F(VendorTest, TheDrinkIsHeardASecondAfterTheCoin) {
  open("Vendor");
  tap("Vendor/Machine/Select");
  auto* pour = find("Vendor/Machine/Outlet")->GetComponent<AudioSource>();
  auto* slot = find("Vendor/Machine/CoinSlot")->GetComponent<AudioSource>();
  tap("Vendor/Machine/CoinSlot");  // the tap takes 41 frames
  EXPECT_GT(slot->time(), 0.0f);
  EXPECT_FLOAT_EQ(pour->time(), 0.0f) << "still waiting for its second";
  run(25);
  EXPECT_GT(pour->time(), 0.0f);
}

// The playback position is compared instead of a playing flag: it stays at zero during the delay
// and rises only once the sound really runs.
TEST_F(VendorTest, TheMachinesHumStartsAfterTwoSeconds) {
  open("Vendor");
  auto* hum = find("Vendor")->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(hum->time(), 0.0f);
  run(100);
  EXPECT_GT(hum->time(), 0.0f);
}

using DrinkBoyTest = MovingLevelTest;

TEST_F(DrinkBoyTest, TheScenePlaysByItselfAndCountsEveryTapAsAWrongOne) {
  open("DrinkBoy");
  EXPECT_EQ(find("DrinkBoy")->GetComponent<DrinkBoy>() != nullptr, true);
  const int taps = game().tap;
  press(540.0f, 900.0f, 40);
  EXPECT_EQ(game().tap, taps + 1);
  EXPECT_EQ(wrongTaps(), 1);
  // The pause button must leave the count at the value the earlier press gave it. The game is then
  // resumed, since the scene has to play to its end during the wait below.
  tap("HUD/PauseButton");
  EXPECT_EQ(game().tap, taps + 1) << "a display button is no tap";
  tap("HUD/ResumeButton");
  // Kept before the wait, because the current level has moved on by the time the completed row is
  // looked up.
  const int row = rowOf("DrinkBoy");
  run(60 * 5);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(row)]);
  EXPECT_GT(game().currentLevelID(), row);
  EXPECT_TRUE(events("level_won").empty()) << "nothing to win or lose";
}

}  // namespace
}  // namespace tess::test
