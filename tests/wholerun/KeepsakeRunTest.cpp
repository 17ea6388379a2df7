// A first launch that finds the keepsakes: in the morning levels the run taps every secret item
// it can see (the marker and the watch at the alarm clock, the flower and a letter at the
// curtain, the balloon, the crane and the milk in the street, ...), so the chain lets in every
// hidden row the morning unlocks, and the run plays each of them: the balloons, the roses, the
// juice and the milk, the calendar, the cranes, the letters and the run. Each is won once at its
// row and grades its achievement in the store; then the run leaves through an in-level home
// button and gives up. The first-launch run (FirstLaunchRunTest) finds none and passes over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

struct Hidden {
  const char* scene;
  int row;
  const char* achievement;
  const char* unlockedBy;  // the secret kind that lets the row in
};

const Hidden hidden[] = {
    {"Balloon", 16, "ACH_BALLOON", "Bloon"}, {"Rose", 17, "ACH_FLOWER", "Flower"},
    {"Milk", 18, "ACH_MILK", "Milk"},        {"Callendar", 23, "ACH_CELLANDAR", "Marker"},
    {"Crane", 24, "ACH_CRANE", "Crane"},     {"Letter", 25, "ACH_LETTER", "Letter"},
    {"Run", 26, "ACH_RUNNING", "Watch"},
};

// The rows of the morning, where every keepsake has a spot.
constexpr int LAST_MORNING_ROW = 10;

class KeepsakeRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new GameRun("KeepsakeRun");
    status_ = run_->run("keepsakes.script");
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  // The row the save just before each load of this scene names.
  static std::vector<int> rowsLoaded(const std::string& scene) {
    std::vector<int> rows;
    const auto all = run_->events();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i]["event"] != "scene_loaded" || all[i]["scene"] != scene) continue;
      for (std::size_t k = i; k-- > 0;) {
        if (all[k]["event"] == "save") {
          rows.push_back(all[k]["row"]);
          break;
        }
      }
    }
    return rows;
  }
  static GameRun* run_;
  static int status_;
};

GameRun* KeepsakeRun::run_ = nullptr;
int KeepsakeRun::status_ = -1;

TEST_F(KeepsakeRun, TheScriptRunsToItsEnd) {
  EXPECT_EQ(status_, 0) << describe(*run_, status_);
}

TEST_F(KeepsakeRun, EveryKeepsakeIsFoundOnceInTheMorning) {
  std::map<std::string, int> found;
  const auto all = run_->events();
  int row = -1;
  for (const auto& e : all) {
    if (e["event"] == "save") row = e["row"];
    if (e["event"] != "collectible") continue;
    EXPECT_EQ(e["kind"], "secret");
    EXPECT_LE(row, LAST_MORNING_ROW) << e["type"] << " found at row " << row;
    ++found[e["type"].get<std::string>()];
  }
  for (const Hidden& h : hidden) EXPECT_EQ(found[h.unlockedBy], 1) << h.unlockedBy;
  EXPECT_EQ(found.size(), std::size(hidden));
}

TEST_F(KeepsakeRun, EachHiddenRowIsLetInAndWonOnceAtItsRow) {
  std::vector<std::string> scenes;
  for (const auto& scene : run_->scenesLoaded()) {
    if (scene != "Text") scenes.push_back(scene);
  }
  // The hidden rows come in table order, between the morning and the drawing of the rain.
  std::vector<std::string> chain;
  const auto first = std::find(scenes.begin(), scenes.end(), "DrawDrag");
  const auto last = std::find(scenes.begin(), scenes.end(), "DrawRain");
  ASSERT_NE(first, scenes.end()) << describe(*run_, status_);
  ASSERT_NE(last, scenes.end()) << describe(*run_, status_);
  chain.assign(first + 1, last);
  EXPECT_EQ(chain, (std::vector<std::string>{"SceneDrag0", "SceneDrag1", "SceneSnuggle", "Grasp",
                                             "Balloon", "Rose", "Milk", "Cry", "Cry2", "SceneSpin",
                                             "Callendar", "Crane", "Letter", "Run"}));

  std::map<int, std::string> won;
  for (const auto& e : run_->events("level_won")) won[e["row"]] = e["scene"];
  for (const Hidden& h : hidden) {
    EXPECT_EQ(rowsLoaded(h.scene), std::vector<int>{h.row}) << h.scene;
    EXPECT_EQ(won[h.row], h.scene) << h.scene << " was not won at row " << h.row;
    EXPECT_EQ(run_->eventsInScene(h.scene, 0, "level_won").size(), 1u) << h.scene;
  }
}

TEST_F(KeepsakeRun, TheHiddenLevelsArePlayedWithTheirRightTaps) {
  for (const Hidden& h : hidden) {
    const auto wrong = run_->eventsInScene(h.scene, 0, "wrong_tap").size();
    // The script cannot tell which two balloons wear a bow, so it taps all six.
    const std::size_t allowed = std::string(h.scene) == "Balloon" ? 2u : 0u;
    EXPECT_EQ(wrong, allowed) << h.scene;
    EXPECT_FALSE(run_->eventsInScene(h.scene, 0, "tap").empty()) << h.scene;
  }
  EXPECT_EQ(run_->eventsInScene("Crane", 0, "tap").size(), 3u) << "one tap a crane";
  EXPECT_EQ(run_->eventsInScene("Letter", 0, "tap").size(), 6u) << "one tap a letter";
}

TEST_F(KeepsakeRun, EachWonHiddenLevelsAchievementIsInTheStore) {
  for (const Hidden& h : hidden) EXPECT_EQ(run_->storedInt(h.achievement), 100) << h.achievement;
  std::set<std::string> graded;
  for (const auto& e : run_->events("achievement")) {
    if (e["value"] == 100) graded.insert(e["name"].get<std::string>());
  }
  for (const Hidden& h : hidden) EXPECT_EQ(graded.count(h.achievement), 1u) << h.achievement;
  // Given up before the end: the run's own grades stay as the game-over screen left them.
  EXPECT_LT(run_->storedInt("ACH_THESTORYENDING"), 100);
  const auto scenes = run_->scenesLoaded();
  EXPECT_EQ(scenes.back(), "AchievementScene");
}

}  // namespace
}  // namespace tess::wholerun
