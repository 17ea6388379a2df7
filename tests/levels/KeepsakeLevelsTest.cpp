// The keepsake levels played from their real scenes: the balloons that fly off except the two
// with a bow, the roses that bloom (a tap may open a few at once), the juice and the milk moved
// along the railing until they stand under the sun, and the pile of letters taken from the top
// (a miss deals it again as it was). Each win grades its achievement in the store and leads on
// through the chain, which lets in a hidden row only once its keepsake was found.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MiddaySceneTest.h"
#include "framework/SceneFadeInOut.h"
#include "levels/Keepsake.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "screens/AchievementItem.h"

namespace tess::test {
namespace {

// ---- Balloon

class BalloonTest : public MiddaySceneTest {
 protected:
  Balloon* open() {
    MorningSceneTest::open("Balloon");
    return level<Balloon>("Balloon");
  }
  // The pointer does not own the balloon; the level's list keeps it. The index is not checked here
  // and must be within the list, 0 to 5 for the six balloons.
  GameObject* balloon(const Balloon& b, int i) {
    return b._balloonList[static_cast<size_t>(i)].get();
  }
};

TEST_F(BalloonTest, TwoDifferentBalloonsStayAndTheSceneShowsTheirBow) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // Seeding has to come before open(), since the two balloons are drawn while the scene opens.
    Random::InitState(seed);
    Balloon* b = open();
    ASSERT_NE(b, nullptr);
    const int n = static_cast<int>(b->_balloonList.size());
    EXPECT_EQ(n, 6);
    // The two drawn numbers must differ. If both named the same balloon, five would be loose and
    // the four flights counted in the next test would not add up.
    EXPECT_NE(b->_bollon0, b->_bollon1);
    for (int i = 0; i < n; ++i) {
      const bool stays = i == b->_bollon0 || i == b->_bollon1;
      auto* anim = balloon(*b, i)->GetComponent<Animator>();
      // The drawn numbers are compared with what the player sees, both the animation state and the
      // sprite of the Body child, so a bow cannot show on a balloon that flies.
      EXPECT_EQ(anim->currentStateName(), stays ? "Held" : "Sway") << "balloon " << i;
      auto* body = balloon(*b, i)->Find("Body")->GetComponent<SpriteRenderer>();
      EXPECT_EQ(body->sprite->resourcePath, stays ? "sprites/balloon_held" : "sprites/balloon");
    }
  }
}

TEST_F(BalloonTest, TheFourLooseBalloonsFlyOffAndWinTheLevel) {
  // The balloon level keeps its limit to itself: the game state's stays as it was.
  const float sharedBefore = 123.0f;
  // 123 differs from the level's own 240, so a write to the shared limit would show. It is set
  // before opening and checked again after the win, which covers both moments.
  game().gameDuration = sharedBefore;
  Balloon* b = open();
  EXPECT_FLOAT_EQ(game().gameDuration, sharedBefore);
  EXPECT_FLOAT_EQ(b->gameDuration, 240.0f);
  std::vector<int> loose;
  for (int i = 0; i < 6; ++i) {
    if (i != b->_bollon0 && i != b->_bollon1) loose.push_back(i);
  }
  for (size_t k = 0; k < loose.size(); ++k) {
    GameObject* target = balloon(*b, loose[k]);
    tapObjectOnce(target);
    // The collider goes off in the frame of the touch, while the balloon is still on its way up,
    // so a second touch cannot count the same balloon again.
    EXPECT_FALSE(target->GetComponent<PolygonCollider2D>()->enabled());
    // This holds even after the fourth tap: the level is won by balloons that have reached the
    // top, not by balloons touched.
    EXPECT_FALSE(b->_gameover) << "a flight takes its time";
  }
  // The win comes with the last balloon over the top; the scene ends in the same frame.
  for (int i = 0; i < 120 && !b->_gameover; ++i) run(1);
  ASSERT_TRUE(b->_gameover);
  EXPECT_EQ(b->_flyCount, 4);
  EXPECT_EQ(wrongTaps(), 0);
  for (int i : loose) EXPECT_GE(balloon(*b, i)->transform().position().y, Balloon::FLIGHT_TOP);
  // The two that stay never moved.
  EXPECT_LT(balloon(*b, b->_bollon0)->transform().position().y, 0.0f);
  EXPECT_LT(balloon(*b, b->_bollon1)->transform().position().y, 0.0f);
  EXPECT_EQ(achieved("ACH_BALLOON"), 100);
  EXPECT_GT(prefs().GetFloat("Balloon"), 0.0f);
  EXPECT_FLOAT_EQ(game().gameDuration, sharedBefore);
}

TEST_F(BalloonTest, ABalloonWithABowOrTheSkyIsAWrongTap) {
  Balloon* b = open();
  // The count is taken after opening, so the test relies only on the two taps it makes itself.
  const int taps = game().tap;
  tapObject(balloon(*b, b->_bollon0));
  tapAt(540.0f, 1000.0f);  // open sky between the balloons and her head
  EXPECT_EQ(game().tap, taps + 2);
  EXPECT_EQ(wrongTaps(), 2);
  EXPECT_TRUE(balloon(*b, b->_bollon0)->GetComponent<PolygonCollider2D>()->enabled());
  EXPECT_EQ(b->_flyCount, 0);
}

TEST_F(BalloonTest, TheWinEndsTheSceneAtOnceAndLeadsOnThroughTheChain) {
  // The flower must be marked as found before the level ends, or the chain would pass over the
  // Rose row.
  setFound(game().flowerState, true);
  Balloon* b = open();
  for (int i = 0; i < 6; ++i) {
    if (i != b->_bollon0 && i != b->_bollon1) tapObjectOnce(balloon(*b, i));
  }
  EXPECT_EQ(runUntilSceneLeaves("Balloon", 120), "Rose");
  EXPECT_EQ(achieved("ACH_BALLOON"), 100);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(rowOf("Balloon"))]);
}

// ---- Rose

class RoseTest : public MiddaySceneTest {
 protected:
  FlowerScene* open() {
    MorningSceneTest::open("Rose");
    return level<FlowerScene>("Rose");
  }
  // The animator's Bloom flag is what the tests take as the state of a rose, so opened roses are
  // recognised however they came to open.
  static bool bloomed(const FlowerScene& f, int i) {
    return f._roseList[static_cast<size_t>(i)]->GetComponent<Animator>()->GetBool("Bloom");
  }
};

TEST_F(RoseTest, EachTapBloomsTheRoseAndTheFewAfterItByTheLevelsRule) {
  for (uint64_t seed : {11u, 12u, 13u, 14u}) {
    Random::InitState(seed);
    FlowerScene* f = open();
    ASSERT_NE(f, nullptr);
    const int n = static_cast<int>(f->_roseList.size());
    while (!f->_gameover) {
      // h becomes the first rose still closed. If all were open and the level still not won, h
      // would equal n, and the assertion would stop the test instead of tapping past the end of
      // the list.
      int h = 0;
      while (h < n && bloomed(*f, h)) ++h;
      ASSERT_LT(h, n);
      std::set<int> before;
      for (int i = 0; i < n; ++i) {
        if (bloomed(*f, i)) before.insert(i);
      }
      const int count = f->_bloomCount;
      tapObjectOnce(f->_roseList[static_cast<size_t>(h)].get());
      // The tapped rose and k more: (h + i) mod (k + 1) for i = 1..k.
      const int k = f->_bloomCount - count - 1;
      ASSERT_GE(k, 0);
      std::set<int> expected = before;
      expected.insert(h);
      // With h = 4 and k = 2 this gives 5 % 3 = 2 and 6 % 3 = 0. The results lie between 0 and k,
      // so they may name roses that are already open; the set then stays the same for them.
      for (int i = 1; i <= k; ++i) expected.insert((h + i) % (k + 1));
      std::set<int> after;
      for (int i = 0; i < n; ++i) {
        if (bloomed(*f, i)) after.insert(i);
      }
      EXPECT_EQ(after, expected) << "seed " << seed << ", rose " << h << ", k " << k;
      for (int i : after) {
        EXPECT_FALSE(
            f->_roseList[static_cast<size_t>(i)]->GetComponent<PolygonCollider2D>()->enabled());
      }
    }
    // An already open rose named by the rule is counted again, so the count can run past the
    // number of roses. That is why it is held to at least n and not to exactly n.
    EXPECT_GE(f->_bloomCount, n);
    EXPECT_EQ(wrongTaps(), 0);
    EXPECT_EQ(achieved("ACH_FLOWER"), 100);
  }
}

TEST_F(RoseTest, AnOpenRoseIsAWrongTapAndTheWinEndsTheSceneASecondLater) {
  Random::InitState(99);
  FlowerScene* f = open();
  // In these lists false means found. The chain reads them when the scene ends, so it is enough to
  // set them after opening, as long as it is before the win.
  game().milkState.assign(game().milkState.size(), false);  // the milk was found
  GameObject* first = f->_roseList[0].get();
  tapObject(first);
  // The first tap may open several roses. The second tap is made only while the level is still
  // running, so that it tests an open rose and not a level already won.
  if (!f->_gameover) {
    tapObject(first);
    EXPECT_EQ(wrongTaps(), 1);
  }
  for (int i = 0; i < 8 && !f->_gameover; ++i) {
    GameObject* rose = f->_roseList[static_cast<size_t>(i)].get();
    // Roses opened along with an earlier one are passed over, since tapping them would only add
    // wrong taps.
    if (!bloomed(*f, i)) tapObjectOnce(rose);
  }
  ASSERT_TRUE(f->_gameover);
  // The scene must still be here right after the win. Only then does the wait follow, and the
  // chain leads to Milk because the milk was marked as found above.
  EXPECT_EQ(SceneManager::activeSceneName(), "Rose");
  EXPECT_EQ(runUntilSceneLeaves("Rose"), "Milk");
}

// ---- Milk

class MilkTest : public MiddaySceneTest {
 protected:
  MilkScene* open(int sun) {
    MorningSceneTest::open("Milk");
    MilkScene* m = level<MilkScene>("Milk");
    // The sun the level drew is put where the case wants it.
    for (auto& s : m->_sunList) s->SetActive(false);
    // The number and the visible sun have to change together: the level judges the slots by
    // _sunID, while the tests watch the object in _sunList. The value must be 0, 1 or 2.
    m->_sunID = sun;
    m->_sunList[static_cast<size_t>(sun)]->SetActive(true);
    return m;
  }
  void tapDrink(MilkScene& m) { tapObject(m._drink.get()); }
  void tapMilk(MilkScene& m) { tapObject(m._milk.get()); }
  // Checks that the pictures agree with the slot numbers. Only x is compared, because the slots
  // lie in a row and a move goes along it.
  static void expectOnSlots(const MilkScene& m) {
    const glm::vec3 drinkAt = m._posList[static_cast<size_t>(m._drinkID)]->transform().position();
    const glm::vec3 milkAt = m._posList[static_cast<size_t>(m._milkID)]->transform().position();
    EXPECT_FLOAT_EQ(m._drink->transform().position().x, drinkAt.x);
    EXPECT_FLOAT_EQ(m._milk->transform().position().x, milkAt.x);
  }
};

TEST_F(MilkTest, TheSunStandsOverOneOfTheFirstThreeSlots) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Random::InitState(seed);
    // The base open is used here because this fixture's own open(sun) would overwrite the sun that
    // the level drew.
    MorningSceneTest::open("Milk");
    MilkScene* m = level<MilkScene>("Milk");
    ASSERT_EQ(m->_sunList.size(), 3u);
    EXPECT_GE(m->_sunID, 0);
    EXPECT_LE(m->_sunID, 2);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(m->_sunList[static_cast<size_t>(i)]->activeSelf(), i == m->_sunID);
    }
    EXPECT_EQ(m->_drinkID, 0);
    EXPECT_EQ(m->_milkID, 3);
  }
}

// A case is won when the juice stands in the slot with the sun's number and the milk in the next
// one. For sun 1 that is juice 1 and milk 2, for sun 2 juice 2 and milk 3.
struct MilkCase {
  const char* name;
  int sun;
  std::string taps;  // d: the juice, m: the milk
  int drink;         // slots after the taps
  int milk;
  int wrong;
  bool won;
};

class MilkCaseTest : public MilkTest, public ::testing::WithParamInterface<MilkCase> {};

TEST_P(MilkCaseTest, TapsMoveTheJuiceRightAndTheMilkLeft) {
  const MilkCase& c = GetParam();
  MilkScene* m = open(c.sun);
  for (size_t i = 0; i < c.taps.size(); ++i) {
    GameObject* target = c.taps[i] == 'd' ? m->_drink.get() : m->_milk.get();
    // A winning tap ends the scene half a second later: the last tap is looked at at once.
    if (i + 1 < c.taps.size()) {
      tapObject(target);
    } else {
      tapObjectOnce(target);
    }
    // Checked after each tap and not just at the end, so a picture left behind by its number shows
    // at the move that caused it.
    expectOnSlots(*m);
  }
  EXPECT_EQ(m->_drinkID, c.drink);
  EXPECT_EQ(m->_milkID, c.milk);
  EXPECT_EQ(wrongTaps(), c.wrong);
  EXPECT_EQ(m->_gameover, c.won);
  EXPECT_EQ(achieved("ACH_MILK"), c.won ? 100 : 0);
}

// In "ddd" the juice goes 0, 1, 2, finds the milk at 3 and returns to 0 without a wrong tap. In
// "mmd" the milk goes 3, 2, 1 and the juice, blocked while still at 0, stays and the tap is wrong.
// The suns of the unwon cases are chosen so that no position on the way wins; "ddd" under sun 2
// would be won after two taps.
INSTANTIATE_TEST_SUITE_P(
    Milk, MilkCaseTest,
    ::testing::Values(MilkCase{"TwoTapsUnderTheMiddleSun", 1, "dm", 1, 2, 0, true},
                      MilkCase{"TheFirstSunNeedsTheMilkBroughtAllTheWay", 0, "mm", 0, 1, 0, true},
                      MilkCase{"TheLastSunNeedsTheJuiceBroughtAcross", 2, "dd", 2, 3, 0, true},
                      MilkCase{"JuiceBlockedAtTheFirstSlotStays", 2, "mmd", 0, 1, 1, false},
                      MilkCase{"JuiceBlockedFurtherOnGoesBackToTheStart", 0, "ddd", 0, 3, 0, false},
                      MilkCase{"MilkBlockedAtTheLastSlotStays", 1, "ddm", 2, 3, 1, false},
                      MilkCase{"MilkBlockedFurtherOnGoesBackToTheEnd", 2, "mmm", 0, 3, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MilkTest, TheWinSwellsTheSunAndThenEndsTheScene) {
  MilkScene* m = open(1);
  GameObject* sun = m->_sunList[1].get();
  tapDrink(*m);
  tapObjectOnce(m->_milk.get());
  ASSERT_TRUE(m->_gameover);
  // A tap after the win is wrong.
  tapObjectOnce(m->_drink.get());
  EXPECT_EQ(wrongTaps(), 1);
  // The scale is read after the extra tap, when the sun has already begun to grow, so it is above
  // 1 before the loop starts.
  float last = sun->transform().localScale().y;
  EXPECT_GT(last, 1.0f);
  for (int i = 0; i < 20; ++i) {
    run(1);
    const glm::vec3 scale = sun->transform().localScale();
    EXPECT_GT(scale.y, last);
    // Width grows towards 1.35 and height towards 1.5, and both must be equally far along. Halfway
    // that is 1.175 and 1.25, and both sides of the comparison give 0.5.
    EXPECT_NEAR((scale.x - 1.0f) / 0.35f, (scale.y - 1.0f) / 0.5f, 1e-4f);
    last = scale.y;
  }
  // After these frames the sun must still be short of its full height of 1.5, which shows that the
  // growth is spread over the half second and not finished early.
  EXPECT_LT(last, 1.5f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Milk") << "the sun grows for half a second";
  EXPECT_NE(runUntilSceneLeaves("Milk", 30), "Milk");
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(rowOf("Milk"))]);
}

TEST_F(MilkTest, TheRiverIsAWrongTap) {
  MilkScene* m = open(1);
  tapAt(540.0f, 1150.0f);
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_EQ(m->_drinkID, 0);
  EXPECT_EQ(m->_milkID, 3);
}

// ---- Letter

class LetterTest : public MiddaySceneTest {
 protected:
  LetterScene* open() {
    MorningSceneTest::open("Letter");
    return level<LetterScene>("Letter");
  }
  // The sorting order decides which sprite is drawn on top: the higher number covers the lower.
  static int order(GameObject* letter) {
    return letter->GetComponent<SpriteRenderer>()->sortingOrder;
  }
};

TEST_F(LetterTest, ThePileIsDealtWithOnlyItsTopOpenAndThePictureMarkSet) {
  game().pictureState.assign(game().pictureState.size(), false);
  LetterScene* l = open();
  ASSERT_EQ(l->_rankLetterList.size(), 6u);
  ASSERT_EQ(l->_cloneRankLetterList.size(), 6u);
  // Index 0 is the bottom of the pile and 5 the top, with rising layers. Only the top letter has
  // its collider on, so the ones below cannot be taken early. The clones must be out of sight.
  for (size_t i = 0; i < 6; ++i) {
    GameObject* letter = l->_rankLetterList[i].get();
    EXPECT_EQ(order(letter), LetterScene::FIRST_LAYER + static_cast<int>(i));
    EXPECT_EQ(letter->GetComponent<BoxCollider>()->enabled(), i == 5) << "letter " << i;
    EXPECT_FALSE(l->_cloneRankLetterList[i]->activeSelf());
  }
  EXPECT_TRUE(game().pictureState[LetterScene::PICTURE_MARK]);
  EXPECT_FALSE(game().pictureState[0]);
}

TEST_F(LetterTest, TakingEveryTopLetterFillsTheBoxAndWins) {
  LetterScene* l = open();
  GameObject* target = l->_target.get();
  int layer = LetterScene::FIRST_LAYER;
  // The loop ends only because each tap takes the last letter off the list. The pointer to the
  // letter is kept from before the tap, since back() names another letter afterwards.
  while (!l->_rankLetterList.empty()) {
    GameObject* top = l->_rankLetterList.back().get();
    tapObjectOnce(top);
    EXPECT_EQ(top->parent(), target);
    EXPECT_FLOAT_EQ(top->transform().localPosition().x, 0.0f);
    // The letters come off the pile from the highest layer down, but in the box they are numbered
    // upwards from FIRST_LAYER, the first taken lowest. The counter moves on once per letter, as
    // the macro evaluates its arguments once.
    EXPECT_EQ(order(top), layer++) << "a letter taken later lies above";
    EXPECT_FALSE(top->GetComponent<BoxCollider>()->enabled());
  }
  EXPECT_TRUE(l->_gameover);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(target->childCount(), 6u);
  EXPECT_EQ(achieved("ACH_LETTER"), 100);
  EXPECT_EQ(SceneManager::activeSceneName(), "Letter") << "the box is seen full for a moment";
  EXPECT_NE(runUntilSceneLeaves("Letter", 40), "Letter");
}

TEST_F(LetterTest, AMissAfterThreeLettersDealsThePileAgainAsItWas) {
  LetterScene* l = open();
  // Positions are copied as values before the first tap, because the letters themselves move into
  // the box.
  std::vector<glm::vec3> dealt;
  for (const auto& letter : l->_rankLetterList) dealt.push_back(letter->transform().position());
  for (int i = 0; i < 3; ++i) tapObject(l->_rankLetterList.back().get());
  ASSERT_EQ(l->_rankLetterList.size(), 3u);
  // The three letters taken used FIRST_LAYER to FIRST_LAYER + 2, so the next free layer is
  // FIRST_LAYER + 3.
  EXPECT_EQ(l->_newLayer, LetterScene::FIRST_LAYER + 3);

  // A tap on the table beside the pile.
  tapAt(440.0f, 760.0f);
  EXPECT_EQ(wrongTaps(), 1);
  run(30);  // a wrong tap's shake takes the taps of the next 0.45 s
  ASSERT_EQ(l->_rankLetterList.size(), 6u);
  EXPECT_EQ(l->_target->childCount(), 0u);
  // The list is read afresh after the miss, and each entry must match the first deal in layer,
  // position and collider. Letters remembered from before the miss are not relied on.
  for (size_t i = 0; i < 6; ++i) {
    GameObject* letter = l->_rankLetterList[i].get();
    EXPECT_TRUE(letter->activeSelf());
    EXPECT_EQ(order(letter), LetterScene::FIRST_LAYER + static_cast<int>(i));
    EXPECT_NEAR(glm::distance(letter->transform().position(), dealt[i]), 0.0f, 1e-4f);
    EXPECT_EQ(letter->GetComponent<BoxCollider>()->enabled(), i == 5);
  }
  // The draw order goes on rising, so later letters lie above the earlier ones.
  GameObject* top = l->_rankLetterList.back().get();
  // The box is empty again, yet this first letter gets FIRST_LAYER + 3 and not FIRST_LAYER: the
  // miss puts back the pile but not the layer counter.
  tapObject(top);
  EXPECT_EQ(order(top), LetterScene::FIRST_LAYER + 3);
}

// ---- The chain in and out of the hidden rows

struct ChainCase {
  const char* name;
  const char* scene;                // the level won
  std::vector<bool> found;          // flower, milk, marker, crane, letter, watch
  const char* next;                 // the scene the chain loads next
  std::vector<const char*> passed;  // hidden rows it must not load
};

class KeepsakeChainTest : public MiddaySceneTest,
                          public ::testing::WithParamInterface<ChainCase> {};

TEST_P(KeepsakeChainTest, AHiddenRowIsPlayedOnlyOnceItsKeepsakeWasFound) {
  const ChainCase& c = GetParam();
  GlobalObject& g = game();
  // The order of this array must match the order of the flags in ChainCase::found, and each case
  // must give six flags, since both are walked with the same index.
  std::vector<bool>* kinds[] = {&g.flowerState, &g.milkState,   &g.markerState,
                                &g.craneState,  &g.letterState, &g.watchState};
  for (size_t i = 0; i < 6; ++i) setFound(*kinds[i], c.found[i]);
  MorningSceneTest::open(c.scene);
  auto* fader = find(c.scene)->GetComponent<SceneFadeInOut>();
  ASSERT_NE(fader, nullptr);
  // The ending is started by hand, without playing the level, so the case tests just the choice of
  // the next row.
  fader->sceneEnding = true;
  const std::string next = runUntilSceneLeaves(c.scene);
  EXPECT_EQ(next, c.next);
  // The scene reached at the end does not show whether a hidden row was entered on the way. The
  // saved rows do, so none of the passed ones may appear among them.
  const std::vector<int> saved = rowsSaved();
  for (const char* hidden : c.passed) {
    EXPECT_EQ(std::count(saved.begin(), saved.end(), rowOf(hidden)), 0) << hidden;
  }
}

// In the second case the flower is missing and the milk found, so the walk from Balloon steps over
// Rose and stops at Milk. In the last one the missing watch closes Run, and Letter leads to Text.
INSTANTIATE_TEST_SUITE_P(
    Keepsake, KeepsakeChainTest,
    ::testing::Values(
        ChainCase{"BalloonThenTheRoseOnceTheFlowerIsFound",
                  "Balloon",
                  {true, false, false, false, false, false},
                  "Rose",
                  {}},
        ChainCase{"BalloonPassesOverTheRoseToTheMilk",
                  "Balloon",
                  {false, true, false, false, false, false},
                  "Milk",
                  {"Rose"}},
        ChainCase{"RoseThenTheMilk", "Rose", {true, true, false, false, false, false}, "Milk", {}},
        ChainCase{"LetterPassesOverTheRunWithoutTheWatch",
                  "Letter",
                  {false, false, false, false, false, false},
                  "Text",
                  {"Run"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here two hidden rows are closed at once, so one walk must step over both. The test does not name
// the scene it reaches, only that its row lies after Milk.
TEST_F(MiddaySceneTest, BalloonWithNeitherFlowerNorMilkPassesOverBothInOneWalk) {
  setFound(game().flowerState, false);
  setFound(game().milkState, false);
  MorningSceneTest::open("Balloon");
  find("Balloon")->GetComponent<SceneFadeInOut>()->sceneEnding = true;
  const std::string next = runUntilSceneLeaves("Balloon");
  EXPECT_NE(next, "Rose");
  EXPECT_NE(next, "Milk");
  EXPECT_GT(game().currentLevelID(), rowOf("Milk"));
  const std::vector<int> saved = rowsSaved();
  EXPECT_EQ(std::count(saved.begin(), saved.end(), rowOf("Rose")), 0);
  EXPECT_EQ(std::count(saved.begin(), saved.end(), rowOf("Milk")), 0);
}

// ---- The grades reach the achievement list

TEST_F(MilkTest, AWonLevelsGradeIsShownOnTheAchievementList) {
  MilkScene* m = open(1);
  // Under sun 1 the juice goes to slot 1 and the milk to slot 2, which wins in two taps.
  tapObject(m->_drink.get());
  tapObjectOnce(m->_milk.get());
  ASSERT_TRUE(m->_gameover);
  EXPECT_EQ(achieved("ACH_MILK"), 100);
  // The list is loaded at once, without waiting for the level's own ending, so the grade must
  // already be in the store at the moment of the win.
  SceneManager::LoadScene("AchievementScene");
  run(3);
  ASSERT_EQ(SceneManager::activeSceneName(), "AchievementScene");
  std::vector<AchievementItem*> rows;
  // Rows are gathered from all roots of the scene, including nested children, so the test does not
  // depend on where the list stands in the tree.
  for (const auto& root : SceneManager::GetActiveScene()->roots()) {
    for (auto* item : root->GetComponentsInChildren<AchievementItem>()) rows.push_back(item);
  }
  // Without this flag the test would pass if the list held no row for the milk at all, because the
  // checks in the loop would be skipped.
  bool seen = false;
  for (AchievementItem* row : rows) {
    if (row->data.type == AchievementType::ACH_MILK) {
      seen = true;
      EXPECT_EQ(row->data.achieved, 100);
      EXPECT_EQ(row->percentage->text, "100%");
    } else if (row->data.type == AchievementType::ACH_BALLOON) {
      EXPECT_EQ(row->percentage->text, "0%") << "a level not played stays a secret";
    }
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tess::test
