// The per-run placement of the hidden collectibles, drawn from the seeded random source: how many
// spots of each kind hold their item, that the chosen spots vary from run to run, the balloon's
// single spot, the heart count with spot 0, and one empty spot per monologue group.
#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "collectibles/PlacementDraws.h"
#include "platform/engine/Random.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

using namespace PlacementDraws;

// Runs the placement draws over many seeds and checks them on two levels. Within a run, the number
// of filled spots must be right whatever the list held before; over all runs, the results are
// gathered to show that the choice really varies. Random is seeded before the draws under test, so
// a failure comes back with the same run number. The limit taken from the saved best progress is
// tested apart from the draws, through the prefs.
int countTrue(const std::vector<bool>& spots) {
  return static_cast<int>(std::count(spots.begin(), spots.end(), true));
}

// Runs use the seeds 1 to 400. Fewer runs would make the spread checks below less dependable, as
// they need rare outcomes to turn up.
constexpr int RUNS = 400;

// expectedFilled is the smaller of spots and count: asking for 3 of 2 spots fills 2.
struct SpotCase {
  const char* name;
  int spots;
  int count;
  int expectedFilled;
};

class SpotDrawTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(SpotDrawTest, FillsExactlyTheCountAndEverySpotGetsItsTurn) {
  const SpotCase& c = GetParam();
  std::vector<int> timesChosen(static_cast<size_t>(c.spots), 0);
  for (int run = 0; run < RUNS; ++run) {
    Random::InitState(static_cast<uint64_t>(run + 1));
    // Even runs start with a full list and odd runs with an empty one, so drawSpots() has to
    // overwrite what an earlier run left.
    std::vector<bool> spots(static_cast<size_t>(c.spots), run % 2 == 0);
    drawSpots(spots, c.count);
    ASSERT_EQ(countTrue(spots), c.expectedFilled) << "run " << run;
    for (int i = 0; i < c.spots; ++i) timesChosen[static_cast<size_t>(i)] += spots[i] ? 1 : 0;
  }
  // When all or none of the spots are filled there is no choice to measure.
  if (c.expectedFilled > 0 && c.expectedFilled < c.spots) {
    // Uniform choice: each spot is chosen in about count/spots of the runs.
    const double share = static_cast<double>(c.expectedFilled) / c.spots;
    // For 3 of 4 spots the share is 0.75, about 300 of 400 runs. The tolerance of 0.12 accepts 252
    // to 348, far wider than chance should need.
    for (int i = 0; i < c.spots; ++i)
      EXPECT_NEAR(timesChosen[static_cast<size_t>(i)] / static_cast<double>(RUNS), share, 0.12)
          << "spot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpotDrawTest,
                         ::testing::Values(SpotCase{"FourSpotsThree", 4, 3, 3},
                                           SpotCase{"FourSpotsTwo", 4, 2, 2},
                                           SpotCase{"ThreeSpotsThreeFillsAll", 3, 3, 3},
                                           SpotCase{"ThreeSpotsTwo", 3, 2, 2},
                                           SpotCase{"FiveSpotsThree", 5, 3, 3},
                                           SpotCase{"FiveSpotsTwo", 5, 2, 2},
                                           SpotCase{"MoreThanTheSpotsFillsAll", 2, 3, 2},
                                           SpotCase{"NoneClearsTheKind", 4, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The result must not depend on the old value, so both are tried.
TEST(BalloonDrawTest, TheSingleSpotAlwaysHoldsTheBalloon) {
  for (bool before : {true, false}) {
    std::vector<bool> spots{before};
    drawBalloon(spots);
    EXPECT_EQ(spots, std::vector<bool>{true});
  }
}

class SecretCountTest : public FreshGameTest {};

TEST_F(SecretCountTest, BestProgressDecidesTheSpotsPerKind) {
  struct Case {
    int bestProgress;
    int expected;
  };
  // 50 is the last progress that still gives three spots per kind, and 51 the first that gives
  // two.
  for (Case c : {Case{0, 3}, Case{50, 3}, Case{51, 2}, Case{100, 2}}) {
    prefs().SetInt("BestProgress", c.bestProgress);
    EXPECT_EQ(GetSecretItemCount(), c.expected) << "BestProgress " << c.bestProgress;
  }
  // Removes the 100 left by the loop, so that the missing key is what gets tested.
  prefs().DeleteKey("BestProgress");
  EXPECT_EQ(GetSecretItemCount(), 3) << "a fresh install has no best progress";
}

struct HeartCase {
  const char* name;
  bool placeSpotZero;
  int minTotal;
  int maxTotal;
};

class HeartDrawTest : public ::testing::TestWithParam<HeartCase> {};

// The list starts full, so a total as low as 15 can come about only if drawHearts() empties old
// entries first.
TEST_P(HeartDrawTest, FifteenToNineteenRandomSpotsAndSpotZero) {
  const HeartCase& c = GetParam();
  std::set<int> totals;
  for (int run = 0; run < RUNS; ++run) {
    Random::InitState(static_cast<uint64_t>(run + 1));
    std::vector<bool> spots(kHeartSpots, true);
    drawHearts(spots, c.placeSpotZero);
    ASSERT_EQ(spots.size(), static_cast<size_t>(kHeartSpots));
    const int total = countTrue(spots);
    ASSERT_GE(total, c.minTotal) << "run " << run;
    ASSERT_LE(total, c.maxTotal) << "run " << run;
    if (c.placeSpotZero) {
      ASSERT_TRUE(spots[0]) << "run " << run;
    }
    totals.insert(total);
  }
  // Both ends of the range are reached.
  EXPECT_EQ(*totals.begin(), c.minTotal);
  EXPECT_EQ(*totals.rbegin(), c.maxTotal);
}

// Spot 0 may already be among the random ones, and then placing it adds nothing: 15 stays 15. If
// it is not, 19 becomes 20, which is why only the upper end moves.
INSTANTIATE_TEST_SUITE_P(Runs, HeartDrawTest,
                         ::testing::Values(HeartCase{"WithTheTutorialHeart", true, 15, 20},
                                           HeartCase{"WithoutIt", false, 15, 19}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonologueDrawTest, EachGroupShowsTwoSpotsAndLeavesOneEmpty) {
  std::vector<std::set<int>> emptySpots(kMonologueSpots / 3);
  for (int run = 0; run < RUNS; ++run) {
    Random::InitState(static_cast<uint64_t>(run + 1));
    // -1 is neither empty (0) nor filled (1), so an entry that drawMonologues() skipped would
    // upset the counts of its group.
    std::vector<int> spots(kMonologueSpots, -1);
    drawMonologues(spots);
    for (int g = 0; g < kMonologueSpots / 3; ++g) {
      // Group g covers the entries 3g to 3g + 2; group 2, for instance, is 6, 7 and 8.
      const auto first = spots.begin() + 3 * g;
      ASSERT_EQ(std::count(first, first + 3, 0), 1) << "group " << g;
      ASSERT_EQ(std::count(first, first + 3, 1), 2) << "group " << g;
      emptySpots[static_cast<size_t>(g)].insert(
          static_cast<int>(std::find(first, first + 3, 0) - first));
    }
  }
  // Any of the three spots of a group may be the empty one.
  for (const auto& seen : emptySpots) EXPECT_EQ(seen.size(), 3u);
}

TEST(SecretShuffleTest, ThePieceOrderIsAPermutationThatVaries) {
  std::set<std::vector<int>> orders;
  for (int run = 0; run < RUNS; ++run) {
    Random::InitState(static_cast<uint64_t>(run + 1));
    std::vector<int> ids{0, 1, 2, 3};
    shuffle(ids);
    // Sorting a copy shows that no id was lost or doubled, while the unsorted order is kept for
    // the count.
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    orders.insert(ids);
  }
  // Four pieces have 4 * 3 * 2 * 1 = 24 orders, about 17 runs for each.
  EXPECT_EQ(orders.size(), 24u) << "every order of the four pieces can come up";
}

TEST(SeededDrawTest, TheSameSeedDealsTheSameRun) {
  // The three draws take their numbers from one random source in turn, so their order is part of
  // what a seed stands for. Seeding inside deal() makes the second call start afresh.
  auto deal = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<bool> hearts(kHeartSpots), coins(4);
    std::vector<int> monologues(kMonologueSpots);
    drawHearts(hearts, true);
    drawMonologues(monologues);
    drawSpots(coins, 2);
    return std::make_tuple(hearts, monologues, coins);
  };
  EXPECT_EQ(deal(99), deal(99));
  EXPECT_NE(deal(99), deal(100));
}

}  // namespace
}  // namespace tess::test
