// A first launch that finds the coin and the umbrella on the way: the player taps each keepsake
// wherever this run's deal placed it, and the chain then lets in the rows that wait for them:
// "DrawStars", the subway train, the vending machine, the boy with his drink and the bridge after
// the coin; the snow, the boy in the rain and the snow afterwards after the umbrella. Each of
// those levels is played from the chain and won by its taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

class FoundBothRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new GameRun("FoundBothRun");
    status_ = run_->run("found_both.script");
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  // The frame of the first event of this kind with this field value, or -1.
  static int frameOf(const std::string& event, const std::string& key, const std::string& value) {
    for (const auto& e : run_->events(event)) {
      if (e.value(key, "") == value) return e["frame"];
    }
    return -1;
  }
  static GameRun* run_;
  static int status_;
};

GameRun* FoundBothRun::run_ = nullptr;
int FoundBothRun::status_ = -1;

TEST_F(FoundBothRun, TheScriptRunsToItsEnd) {
  EXPECT_EQ(status_, 0) << describe(*run_, status_);
}

TEST_F(FoundBothRun, BothKeepsakesAreFoundBeforeTheRowsTheyLetIn) {
  const int umbrella = frameOf("collectible", "type", "Umbrella");
  const int coin = frameOf("collectible", "type", "Coin");
  ASSERT_GE(umbrella, 0) << "the umbrella was not found";
  ASSERT_GE(coin, 0) << "the coin was not found";
  EXPECT_LT(coin, frameOf("scene_loaded", "scene", "DrawStars"));
  EXPECT_LT(umbrella, frameOf("scene_loaded", "scene", "RainSnow"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(run_->storedInt("GD coinState" + std::to_string(i)), 0);
    EXPECT_EQ(run_->storedInt("GD umbrellaState" + std::to_string(i)), 0);
  }
}

TEST_F(FoundBothRun, TheHiddenRowsArePlayedInTheirPlaceInTheChain) {
  std::vector<std::string> scenes;
  for (const auto& scene : run_->scenesLoaded()) {
    if (scene != "Text") scenes.push_back(scene);
  }
  const auto follows = [&scenes](const std::vector<std::string>& stretch) {
    return std::search(scenes.begin(), scenes.end(), stretch.begin(), stretch.end()) !=
           scenes.end();
  };
  EXPECT_TRUE(
      follows({"Bicycle2", "DrawStars", "Tube", "Vendor", "DrinkBoy", "Bridge", "DrawWash"}))
      << describe(*run_, status_);
  EXPECT_TRUE(follows({"SceneSpin", "RainSnow", "RainSnow1", "RainSnow2", "SceneHands"}))
      << describe(*run_, status_);
}

TEST_F(FoundBothRun, EachOfThemIsWonByItsRowAndNoneIsLost) {
  std::vector<std::pair<int, std::string>> won;
  for (const auto& e : run_->events("level_won")) {
    const int row = e["row"];
    if ((row >= 40 && row <= 45) || (row >= 56 && row <= 58)) won.emplace_back(row, e["scene"]);
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {41, "Tube"}, {42, "Vendor"}, {44, "Bridge"}, {56, "RainSnow"}, {57, "RainSnow1"}};
  EXPECT_EQ(won, expected);
  EXPECT_TRUE(run_->events("level_lost").empty());
  // The scenes that play by themselves complete their rows too.
  std::vector<int> completed;
  for (const auto& e : run_->events("row_complete")) completed.push_back(e["row"]);
  for (int row : {40, 43, 58}) {
    EXPECT_NE(std::find(completed.begin(), completed.end(), row), completed.end()) << row;
  }
}

TEST_F(FoundBothRun, TheirTapsLandOnWhatThePlayerMeant) {
  // The train is braked seven times, with no tap wasted on the platform.
  EXPECT_EQ(run_->eventsInScene("Tube", 0, "tap").size(), 7u);
  EXPECT_TRUE(run_->eventsInScene("Tube", 0, "wrong_tap").empty());
  EXPECT_EQ(run_->eventsInScene("Vendor", 0, "tap").size(), 3u);
  EXPECT_TRUE(run_->eventsInScene("Vendor", 0, "wrong_tap").empty());
  EXPECT_EQ(run_->eventsInScene("Bridge", 0, "tap").size(), 3u);
  EXPECT_TRUE(run_->eventsInScene("Bridge", 0, "wrong_tap").empty());
  EXPECT_EQ(run_->eventsInScene("RainSnow1", 0, "tap").size(), 2u);
  EXPECT_TRUE(run_->eventsInScene("RainSnow", 0, "wrong_tap").empty());
  EXPECT_TRUE(run_->eventsInScene("DrinkBoy", 0, "tap").empty());
}

TEST_F(FoundBothRun, TheVendingMachineAndTheUmbrellaGradeTheirAchievementsAndTheTubeItsMark) {
  EXPECT_EQ(run_->storedInt("ACH_VENDOR"), 100);
  EXPECT_EQ(run_->storedInt("ACH_UMBRELLA"), 100);
  EXPECT_EQ(run_->storedInt("GD pictureState3"), 1) << "the subway's picture mark";
}

}  // namespace
}  // namespace tess::wholerun
