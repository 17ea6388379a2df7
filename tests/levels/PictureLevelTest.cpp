// The hidden picture level played from its real scene: the deal never starts solved, two taps
// swap two papers in a quarter second (taps during the swap are not even read), each swap takes
// five seconds off the limit, the order of the run's slots wins with its achievement and moves
// on, taps beside the papers or after the win are wrong, and the hint after leaving the level
// shows one of the places a piece was seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "MorningSceneTest.h"
#include "levels/Picture.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/GameButtons.h"

namespace tess::test {
namespace {

class PictureTest : public MorningSceneTest {
 protected:
  // Opens the level for a run whose slots showed the pieces in this order.
  void openWith(const std::vector<int>& order) {
    game().secretIdList = order;
    open("Picture");
  }

  Picture& picture() { return *find("Picture")->GetComponent<Picture>(); }
  // The piece number each slot's paper shows now.
  std::vector<int> shown() {
    std::vector<int> out;
    for (const auto& paper : picture()._paperList) {
      const std::string name = paper.get()->child(0)->name();
      out.push_back(name.back() - '0');
    }
    return out;
  }
  // Taps the paper now at this slot.
  void pressSlot(int slot) { press(picture()._paperList[static_cast<size_t>(slot)].get()->path()); }
  // Swaps the papers at two slots as a player does: one tap each, then the swap's quarter second.
  void swapSlots(int a, int b) {
    pressSlot(a);
    pressSlot(b);
    run(20);
  }
  // Puts the pieces in the run's order with the fewest swaps, as a player who remembers does;
  // the level ends in the frame after the last swap. Returns the swaps it made.
  int solve() {
    const auto order = game().secretIdList;
    int swaps = 0;
    for (int slot = 0; slot < Picture::PAPER_COUNT; ++slot) {
      if (SceneManager::activeSceneName() != "Picture" || picture()._gameover) break;
      const auto now = shown();
      const int want = order[static_cast<size_t>(slot)];
      const int at = static_cast<int>(std::find(now.begin(), now.end(), want) - now.begin());
      if (at == slot) continue;
      swapSlots(slot, at);
      ++swaps;
    }
    return swaps;
  }
};

TEST_F(PictureTest, TheDealNeverStartsInTheRunsOrder) {
  std::vector<int> order = {0, 1, 2, 3};
  std::set<std::vector<int>> deals;
  uint64_t seed = 100;
  do {
    for (int round = 0; round < 3; ++round) {
      Random::InitState(seed++);
      openWith(order);
      EXPECT_FALSE(picture().CheckSquence());
      EXPECT_NE(shown(), order);
      for (const auto& paper : picture()._paperList) EXPECT_EQ(paper.get()->childCount(), 1u);
      const auto dealt = shown();
      EXPECT_TRUE(std::is_permutation(dealt.begin(), dealt.end(), order.begin()));
      deals.insert(dealt);
    }
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_GT(deals.size(), 12u) << "the deal is random";
}

TEST_F(PictureTest, TwoTapsSwapTwoPapersInAQuarterSecond) {
  openWith({2, 0, 3, 1});
  const auto before = shown();
  const glm::vec3 at0 = picture()._paperList[0].get()->transform().position();
  const glm::vec3 at3 = picture()._paperList[3].get()->transform().position();
  GameObject* glow = find("Picture/Selection");

  pressSlot(0);
  EXPECT_EQ(picture()._paperID, 0);
  ASSERT_TRUE(glow->activeInHierarchy()) << "the picked paper glows";
  EXPECT_NEAR(glow->transform().position().x, at0.x, 1e-4f);

  GameObject* moving = picture()._paperList[0].get();
  pressSlot(3);
  EXPECT_TRUE(picture().isMoving);
  EXPECT_FALSE(glow->activeInHierarchy());
  const float halfway = moving->transform().position().x;
  EXPECT_GT(halfway, at0.x);
  EXPECT_LT(halfway, at3.x);

  // A tap during the swap is not read: not counted, not wrong.
  const int taps = game().tap;
  pressSlot(1);
  EXPECT_EQ(game().tap, taps);
  run(16);
  EXPECT_FALSE(picture().isMoving);
  EXPECT_EQ(moving->transform().position(), at3);
  EXPECT_EQ(picture()._paperList[3].get(), moving);
  EXPECT_EQ(picture()._paperID, -1);
  auto expected = before;
  std::swap(expected[0], expected[3]);
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(wrongTaps(), 0);
}

TEST_F(PictureTest, EachSwapTakesFiveSecondsOffTheLimit) {
  PreferenceStore::instance().SetFloat("Picture", 0.5f);
  openWith({1, 2, 3, 0});
  ASSERT_FLOAT_EQ(picture().gameDuration, 130.0f);
  const auto before = shown();
  // The picked paper again swaps it with itself: nothing moves, the limit still drops.
  for (int i = 0; i < 8; ++i) swapSlots(1, 1);
  EXPECT_FLOAT_EQ(picture().gameDuration, 90.0f);
  EXPECT_EQ(shown(), before);
  EXPECT_GT(game().score, 0);

  // Enough swaps bring the limit below the time played: the running score stays 0.
  for (int i = 0; i < 18; ++i) swapSlots(2, 2);
  EXPECT_LT(picture().gameDuration, picture()._timeElapsed);
  run(2);
  EXPECT_EQ(game().score, 0);
  EXPECT_FALSE(picture()._gameover) << "the limit ends nothing";
}

TEST_F(PictureTest, TheRunsOrderWinsWithItsAchievementAndTheChainMovesOn) {
  openWith({3, 1, 0, 2});
  const auto dealt = shown();
  const int swaps = solve();
  EXPECT_GE(swaps, 1);
  EXPECT_LE(swaps, 3);
  const auto won = events("level_won");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0]["scene"], "Picture");
  EXPECT_EQ(PreferenceStore::instance().GetInt("ACH_PICTURE"), 100);
  EXPECT_GT(PreferenceStore::instance().GetFloat("Picture"), 0.0f);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(game().tap, 2 * swaps);
  run(60);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(rowOf("Picture"))]);
  EXPECT_NE(SceneManager::activeSceneName(), "Picture");
  EXPECT_GT(game().currentLevelID(), rowOf("Picture"));
}

TEST_F(PictureTest, ATapBesideThePapersIsWrongAndPicksNothing) {
  openWith({0, 1, 2, 3});
  tapAt(60.0f, 200.0f);  // the floor
  tap("Picture/Num1");   // the board below the papers
  EXPECT_EQ(wrongTaps(), 2);
  EXPECT_EQ(picture()._paperID, -1);
  EXPECT_FALSE(find("Picture/Selection")->activeInHierarchy());
}

TEST_F(PictureTest, TheHintAfterLeavingThePictureLevelShowsOneOfThreePlaces) {
  std::set<std::string> places;
  for (int seed = 0; seed < 12 && places.size() < 3; ++seed) {
    Random::InitState(static_cast<uint64_t>(seed));
    openWith({1, 0, 2, 3});
    // Leaving the level costs a heart and opens the game-over screen, whose hint (no
    // advertising) opens the hint lines of the row.
    GameButtons::self->gotoHome();
    run(40);
    ASSERT_EQ(SceneManager::activeSceneName(), "GameOver");
    ASSERT_EQ(game().currentLevelID(), rowOf("Picture"));
    SceneManager::LoadScene("Hint");
    std::string place;
    for (int f = 0; f < 6 * 60 && place.empty(); ++f) {
      run(1);
      const std::string now = SceneManager::activeSceneName();
      if (now != "Hint" && now != "GameOver") place = now;
    }
    ASSERT_FALSE(place.empty()) << "the hint opened no place";
    EXPECT_TRUE(place == "HintWork0" || place == "HintLetter" || place == "HintTube") << place;
    places.insert(place);
  }
  EXPECT_EQ(places.size(), 3u);
}

}  // namespace
}  // namespace tess::test
