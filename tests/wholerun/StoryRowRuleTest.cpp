// The rule the complete run is held to, against records of runs that kept it and of runs that
// broke it: a run that passes over a row it should have played, or plays one it should have
// passed over, must fail the complete run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StoryRows.h"

namespace tess::wholerun {
namespace {

const std::set<std::string> everyKeepsake = {"Bloon",  "Flower", "Milk", "Marker",  "Crane",
                                             "Letter", "Watch",  "Coin", "Umbrella"};

// A complete run that found every keepsake: it entered every row from 2 to 63.
RowRecord completeRun() {
  RowRecord r;
  for (int row = 2; row <= 63; ++row) r.entered.insert(row);
  r.found = everyKeepsake;
  return r;
}

bool names(const std::vector<std::string>& breaches, int row) {
  const std::string prefix = "row " + std::to_string(row) + " ";
  for (const auto& b : breaches) {
    if (b.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

TEST(StoryRowRule, ARunThatFoundEveryKeepsakeAndEnteredEveryRowKeepsIt) {
  EXPECT_EQ(rowRuleBreaches(completeRun(), {}), std::vector<std::string>{});
}

TEST(StoryRowRule, ARunThatFoundNoKeepsakePassesOverTheHiddenRowsAndThePicture) {
  RowRecord r;
  r.found = {};
  // The hidden rows, the five after "DrawStars", the two after "RainSnow", and "Picture", whose
  // mark row 25 ("Letter") is hidden too.
  const std::set<int> passedOver = {16, 17, 18, 23, 24, 25, 26, 40, 41,
                                    42, 43, 44, 45, 53, 56, 57, 58};
  for (int row = 2; row <= 63; ++row) {
    if (!passedOver.count(row)) r.entered.insert(row);
  }
  EXPECT_EQ(rowRuleBreaches(r, {}), std::vector<std::string>{});
}

struct Tamper {
  const char* what;
  std::vector<int> dropped;          // rows taken out of the entered ones
  std::vector<std::string> unfound;  // kinds taken out of the found ones
  std::vector<int> missing;          // rows said passed over for want of their scene
  std::vector<int> expected;         // the rows the breaches must name
};

void PrintTo(const Tamper& t, std::ostream* os) {
  *os << t.what;
}

class StoryRowTamperTest : public ::testing::TestWithParam<Tamper> {};

TEST_P(StoryRowTamperTest, IsCaughtAtTheRowsItBroke) {
  const Tamper& t = GetParam();
  RowRecord r = completeRun();
  for (int row : t.dropped) r.entered.erase(row);
  for (const auto& kind : t.unfound) r.found.erase(kind);
  for (int row : t.missing) r.passedAsMissing.insert(row);
  const auto breaches = rowRuleBreaches(r, {});
  for (int row : t.expected) EXPECT_TRUE(names(breaches, row)) << "row " << row;
  EXPECT_EQ(breaches.size(), t.expected.size()) << ::testing::PrintToString(breaches);
}

INSTANTIATE_TEST_SUITE_P(
    Tampers, StoryRowTamperTest,
    ::testing::Values(
        Tamper{"AnOrdinaryLevelPassedOver", {30}, {}, {}, {30}},
        Tamper{"AStoryTextPassedOver", {6}, {}, {}, {6}},
        Tamper{"AHiddenRowPassedOverThoughItsKeepsakeWasFound", {16}, {}, {}, {16}},
        Tamper{"ARowOfAHiddenBlockPassedOver", {43}, {}, {}, {43}},
        Tamper{"TheEndingNotReached", {63}, {}, {}, {63}},
        // Without "Letter" the picture loses a mark, so it should not have been let in either.
        Tamper{"APictureMarkRowPassedOver", {25}, {}, {}, {25, 53}},
        Tamper{"AHiddenRowPlayedWithoutItsKeepsake", {}, {"Watch"}, {}, {26}},
        Tamper{"AHiddenBlockPlayedWithoutItsKeepsake", {}, {"Coin"}, {}, {40, 41, 42, 43, 44, 45}},
        Tamper{"ABuiltRowPassedOverAsMissing", {}, {}, {31}, {31}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoryRowRule, AScenePassedOverForWantOfItIsOnlyRightWhileItIsNotBuilt) {
  RowRecord r = completeRun();
  r.entered.erase(60);
  r.entered.erase(63);
  r.passedAsMissing.insert(60);
  EXPECT_EQ(rowRuleBreaches(r, {"SceneFly"}), std::vector<std::string>{});
  // Entered although not built, or let in and not passed over with a line.
  RowRecord entered = r;
  entered.entered.insert(60);
  EXPECT_TRUE(names(rowRuleBreaches(entered, {"SceneFly"}), 60));
  RowRecord silent = r;
  silent.passedAsMissing.clear();
  EXPECT_TRUE(names(rowRuleBreaches(silent, {"SceneFly"}), 60));
  // Once built, the same record fails.
  EXPECT_TRUE(names(rowRuleBreaches(r, {}), 60));
}

}  // namespace
}  // namespace tess::wholerun
