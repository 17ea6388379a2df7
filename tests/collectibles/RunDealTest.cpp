// A fresh run dealt on the game state (the home menu's draws in order, with the spots per secret
// kind set by the stored best progress), and the designer's copy of the progress with its own
// rules: spots drawn from the best score, the third monologue's fixed empty spot, the tutorial
// heart only with the tutorial on.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "collectibles/GameDataSO.h"
#include "collectibles/PlacementDraws.h"
#include "core/GlobalObject.h"
#include "platform/engine/Random.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

// Deals a run in two ways and checks the lists it leaves. One path calls PlacementDraws::dealRun
// on the shared GlobalObject; the other fills a local GameDataSO with ResetData and then draws
// into it with GenerateGameData. The two read different stored keys, BestProgress and Best, and
// the tests write the key before dealing because the number of filled spots depends on it. Which
// spots get filled is random, so most checks count true entries instead of naming positions.
int countTrue(const std::vector<bool>& spots) {
  return static_cast<int>(std::count(spots.begin(), spots.end(), true));
}

class RunDealTest : public FreshGameTest {
 protected:
  // The base set-up runs before the game object is fetched, and the pointer is fetched again for
  // every test. The fixture does not own it.
  void SetUp() override {
    FreshGameTest::SetUp();
    game = GlobalObject::Instance();
  }
  GlobalObject* game = nullptr;
};

struct DealCase {
  const char* name;
  int bestProgress;
  int perKind;  // spots filled in each secret kind of four or more spots
  int ofThree;  // spots filled in the three-spot kinds (watch, marker)
};

class RunDealCountTest : public RunDealTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(RunDealCountTest, EveryKindIsDrawnAndTheRunIsEmptied) {
  const DealCase& c = GetParam();
  prefs().SetInt("BestProgress", c.bestProgress);
  // What the last run left behind.
  game->drawState.assign(7, 3);
  // These leftovers are the opposite of what the deal must give: true where false is expected, and
  // the balloon false where true is expected. A list that the deal skipped would therefore fail
  // below.
  game->pictureState.assign(4, true);
  std::fill(game->levelCompletion.begin(), game->levelCompletion.end(), true);
  std::fill(game->ballonState.begin(), game->ballonState.end(), false);

  PlacementDraws::dealRun(*game);

  for (auto* kind : {&game->coinState, &game->umbrellaState, &game->milkState, &game->craneState,
                     &game->letterState, &game->flowerState}) {
    EXPECT_EQ(countTrue(*kind), c.perKind);
  }
  EXPECT_EQ(countTrue(game->watchState), c.ofThree);
  EXPECT_EQ(countTrue(game->markerState), c.ofThree);
  EXPECT_EQ(game->ballonState, std::vector<bool>{true});
  // The number of hearts changes from deal to deal, so just its range is fixed, while spot 0 must
  // be filled whatever is drawn.
  const int hearts = countTrue(game->hpBonusState);
  EXPECT_GE(hearts, 15);
  EXPECT_LE(hearts, 20);
  EXPECT_TRUE(game->hpBonusState[0]);
  // The 27 monologue entries are nine groups of three, and a deal leaves exactly one 0 in each.
  // Group 2, for example, covers entries 6 to 8.
  for (int g = 0; g < 9; ++g)
    EXPECT_EQ(
        std::count(game->monologState.begin() + 3 * g, game->monologState.begin() + 3 * g + 3, 0),
        1)
        << "group " << g;
  // The order of the pieces is random, so a sorted copy is compared: it shows that 0 to 3 each
  // occur once and leaves the game's own order alone.
  std::vector<int> pieces = game->secretIdList;
  std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(pieces, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(game->pictureState, std::vector<bool>(4, false));
  EXPECT_EQ(game->drawState, std::vector<int>(7, -1));
  EXPECT_EQ(game->levelCompletion, std::vector<bool>(game->levels.size(), false));
}

// The values 50 and 51 sit on either side of the step: a best progress of 50 still fills three
// spots per kind, 51 fills two.
INSTANTIATE_TEST_SUITE_P(BestProgress, RunDealCountTest,
                         ::testing::Values(DealCase{"None", 0, 3, 3}, DealCase{"Fifty", 50, 3, 3},
                                           DealCase{"FiftyOne", 51, 2, 2},
                                           DealCase{"Hundred", 100, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunDealTest, BeforeTheFirstDealEveryMonologueCountsAsFound) {
  for (int g = 0; g < 9; ++g) EXPECT_LT(game->monologState[static_cast<size_t>(3 * g)], 0);
}

class GameDataTest : public RunDealTest {};

TEST_F(GameDataTest, ANewCopyHoldsNoListsAndTheStartingCounters) {
  GameDataSO data;
  EXPECT_TRUE(data.hpBonusState.empty());
  EXPECT_TRUE(data.secretIdList.empty());
  EXPECT_EQ(data.levelCount, 57);
  EXPECT_EQ(data.hp, 3);
  EXPECT_EQ(data.previousLevelID, -1);
  EXPECT_TRUE(data.tutorialOn);
  data.setCurrentLevelID(5);
  // A second call is needed to see the hand-over: the 5 set before moves to previousLevelID when 9
  // becomes current.
  data.setCurrentLevelID(9);
  EXPECT_EQ(data.currentLevelID(), 9);
  EXPECT_EQ(data.previousLevelID, 5);
}

TEST_F(GameDataTest, ResetGivesTheStartUpListsAndAppendsThePictureSlots) {
  GameDataSO data;
  data.ResetData();
  // The second reset shows which lists grow. The picture slots go from four entries to eight,
  // while the lists checked below keep their size.
  data.ResetData();
  EXPECT_EQ(data.secretIdList, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(data.drawState, std::vector<int>(7, -1));
  EXPECT_EQ(data.monologState, std::vector<int>(27, -1));
  const std::map<std::string, std::pair<const std::vector<bool>*, size_t>> lists{
      {"hpBonusState", {&data.hpBonusState, 24}},  {"markerState", {&data.markerState, 3}},
      {"watchState", {&data.watchState, 3}},       {"coinState", {&data.coinState, 4}},
      {"umbrellaState", {&data.umbrellaState, 4}}, {"ballonState", {&data.ballonState, 1}},
      {"flowerState", {&data.flowerState, 4}},     {"milkState", {&data.milkState, 4}},
      {"craneState", {&data.craneState, 5}},       {"letterState", {&data.letterState, 4}},
      {"pictureState", {&data.pictureState, 4}}};
  for (const auto& [name, list] : lists)
    EXPECT_EQ(*list.first, std::vector<bool>(list.second, true)) << name;
}

struct BestCase {
  const char* name;
  int best;
  // The set is used in both directions: a count outside it fails at once, and a count in it that
  // no run produced fails at the end.
  std::set<int> counts;  // every count of filled spots a four-spot kind may get
};

class GameDataBestTest : public GameDataTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(GameDataBestTest, SpotsPerKindFollowTheBestScore) {
  const BestCase& c = GetParam();
  prefs().SetInt("Best", c.best);
  std::set<int> seen;
  for (int run = 0; run < 60; ++run) {
    // Fixed seeds 1 to 60 make the draws repeatable, so a failing run number can be replayed.
    Random::InitState(static_cast<uint64_t>(run + 1));
    GameDataSO data;
    data.ResetData();
    data.GenerateGameData();
    // The crane list has five spots but is held to the same counts as the four-spot kinds.
    for (auto* kind : {&data.coinState, &data.umbrellaState, &data.milkState, &data.letterState,
                       &data.flowerState, &data.craneState}) {
      const int filled = countTrue(*kind);
      ASSERT_TRUE(c.counts.count(filled)) << filled << " spots in run " << run;
      seen.insert(filled);
    }
  }
  // With a best of 0, both 2 and 3 must turn up somewhere among the 360 counts (60 runs of six
  // kinds).
  EXPECT_EQ(seen, c.counts) << "every count comes up";
}

INSTANTIATE_TEST_SUITE_P(Best, GameDataBestTest,
                         ::testing::Values(BestCase{"Zero", 0, {2, 3}},
                                           BestCase{"Half", 3500, {1, 2}},
                                           BestCase{"Top", 7000, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, GenerationDealsTheCopysOwnRun) {
  std::set<bool> spotZero;
  for (int run = 0; run < 60; ++run) {
    Random::InitState(static_cast<uint64_t>(run + 1));
    GameDataSO data;
    // The switch is set before the draw, which decides whether spot 0 gets its certain heart.
    data.tutorialOn = false;
    data.ResetData();
    data.GenerateGameData();
    // The third monologue's first spot is the empty one.
    ASSERT_EQ(std::vector<int>(data.monologState.begin() + 6, data.monologState.begin() + 9),
              (std::vector<int>{0, 1, 1}));
    const int hearts = countTrue(data.hpBonusState);
    ASSERT_GE(hearts, 15);
    ASSERT_LE(hearts, 19) << "no tutorial heart with the tutorial off";
    // Collects the values seen at spot 0. Two distinct values after 60 runs mean it was filled in
    // some and left empty in others.
    spotZero.insert(data.hpBonusState[0]);
    ASSERT_EQ(data.ballonState, std::vector<bool>{true});
    ASSERT_EQ(data.pictureState, std::vector<bool>(4, false));
    ASSERT_EQ(data.drawState, std::vector<int>(7, -1));
    ASSERT_EQ(data.levelCompletion, std::vector<bool>(game->levels.size(), false));
  }
  EXPECT_EQ(spotZero.size(), 2u) << "spot 0 is drawn like any other";
}

}  // namespace
}  // namespace tess::test
