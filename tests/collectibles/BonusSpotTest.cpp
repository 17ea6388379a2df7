// Heart and monologue spots: the decoy choice with the counter both kinds share (and a spot
// without decoy pictures showing nothing instead of failing), the look of a spot with and without
// its bonus, the pick-ups (a heart adds one heart, a monologue finds its whole group), the fade,
// and a heart lost when its level is left.
#include <set>

#include "CollectibleTestSupport.h"
#include "collectibles/HPIcon.h"
#include "collectibles/MonologIcon.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tess::test {
namespace {

// Builds heart and monologue spots, taps them through their shared BonusSpot interface, and reads
// the outcome back from the game state, the trace events, the sprites and the colliders. A spot
// holds its bonus according to the entry for its id in hpBonusState or monologState, so spot()
// writes that entry first and then lets bonusSpot() build and wake the object. Tests that need an
// id outside the lists, or a spot without pictures, bypass spot(). Fades and removals show up only
// after the engine has run some frames.
class BonusSpotTest : public CollectibleTest {
 protected:
  void SetUp() override {
    CollectibleTest::SetUp();
    // The ids in range are 0 to 23 for hearts and 0 to 26 for monologues, and nothing is held
    // until a test says so.
    game->hpBonusState.assign(24, false);
    game->monologState.assign(27, 0);
  }
  // A spot of either kind, holding its bonus or not.
  BonusSpot* spot(bool heart, int id, bool holds, bool randomUnselected = false,
                  int unselectedId = -1, float x = 0.0f) {
    // The entry must be written before bonusSpot(), which wakes the spot at once. It is indexed by
    // id without a check, so id has to lie inside the list.
    if (heart) {
      game->hpBonusState[static_cast<size_t>(id)] = holds;
      return bonusSpot<HPBonus>(id, x, 0.0f, nullptr, randomUnselected, unselectedId);
    }
    game->monologState[static_cast<size_t>(id)] = holds ? 1 : 0;
    return bonusSpot<Monolog>(id, x, 0.0f, nullptr, randomUnselected, unselectedId);
  }
};

// Alternates hearts and monologues while following Monolog::imageId, which keeps the last decoy
// shown. Starting from 0, the shown spots get 1, 2, 0, 1 and so on, whichever kind they are.
TEST_F(BonusSpotTest, SuccessiveDecoysFollowOneCounterSharedByBothKinds) {
  Random::InitState(5);
  int expectedNext = 1;  // the counter starts at 0
  int hidden = 0, shown = 0;
  for (int i = 0; i < 60; ++i) {
    BonusSpot* s = spot(i % 2 == 0, i % 20, false, true, -1, static_cast<float>(i % 5));
    // A hidden spot leaves expectedNext as it was, so the test fails if hiding also advances the
    // shared counter.
    if (s->unselectedId < 0) {
      ++hidden;
      EXPECT_FALSE(s->gameObject().activeSelf());
    } else {
      ++shown;
      EXPECT_EQ(s->unselectedId, expectedNext) << "spot " << i;
      EXPECT_EQ(Monolog::imageId, s->unselectedId);
      expectedNext = (s->unselectedId + 1) % 3;
    }
  }
  // About one spot in three hides.
  EXPECT_GT(hidden, 10);
  // With a third hidden, 60 spots give about 20 hidden and 40 shown; the bounds leave room for
  // chance.
  EXPECT_GT(shown, 25);
}

TEST_F(BonusSpotTest, ASpotWithoutDecoyPicturesShowsNothingInsteadOfFailing) {
  for (bool heart : {true, false}) {
    // About a third of the draws hide a spot anyway, so a single seed could pass without the lack
    // of pictures mattering. Twelve seeds make that unlikely.
    for (int run = 0; run < 12; ++run) {
      Random::InitState(static_cast<uint64_t>(run + 1));
      // Starting at 2 makes a stray advance visible, because the counter would wrap to 0.
      Monolog::imageId = 2;
      GameObject* o = spotObject("Bare", 0.0f, 0.0f, nullptr);
      BonusSpot* s = heart ? static_cast<BonusSpot*>(o->AddComponent<HPBonus>())
                           : static_cast<BonusSpot*>(o->AddComponent<Monolog>());
      s->Id = 3;
      s->randomUnselected = true;
      o->SetActive(true);
      EXPECT_EQ(s->unselectedId, -1);
      EXPECT_FALSE(o->activeSelf());
      EXPECT_EQ(Monolog::imageId, 2) << "the counter is left alone";
      Destroy(o);
    }
  }
  EXPECT_FALSE(linesWith("no decoy pictures").empty());
}

// One row of the look table: holds goes into the game state, selected is passed to SetSprite(),
// and the last three fields are what should be seen. For a row with active false, picture and
// collider are not checked.
struct LookCase {
  const char* name;
  bool holds;
  bool selected;
  int unselectedId;
  bool active;
  int picture;  // -1 the bonus picture, else the decoy
  bool collider;
};

class BonusLookTest : public BonusSpotTest,
                      public ::testing::WithParamInterface<std::tuple<bool, LookCase>> {};

TEST_P(BonusLookTest, ShowsTheBonusOnlyWhenTheSpotHoldsIt) {
  const auto& [heart, c] = GetParam();
  BonusSpot* s = spot(heart, 4, c.holds, false, c.unselectedId);
  // The spot already chose a look when it woke; this call sets it again with the row's selected
  // flag. In HoldsNotSelected the bonus is there, yet decoy 2 is shown and the collider is off.
  s->SetSprite(c.selected);
  EXPECT_EQ(s->gameObject().activeSelf(), c.active);
  if (!c.active) return;
  EXPECT_EQ(spriteOf(s->icon.get())->sprite,
            c.picture < 0 ? girl : decoys[static_cast<size_t>(c.picture)]);
  EXPECT_EQ(colliderOf(&s->gameObject())->enabled(), c.collider);
}

// Crosses both kinds with the five looks, giving ten tests with names such as HeartEmptyDecoy.
// DecoyOutsideTheList uses 3 because the three decoys are numbered 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Spots, BonusLookTest,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(LookCase{"Holds", true, true, -1, true, -1, true},
                          LookCase{"HoldsNotSelected", true, false, 2, true, 2, false},
                          LookCase{"EmptyHidden", false, true, -1, false, 0, false},
                          LookCase{"EmptyDecoy", false, true, 1, true, 1, false},
                          LookCase{"DecoyOutsideTheList", false, true, 3, false, 0, false})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) ? "Heart" : "Monolog") +
             std::get<1>(info.param).name;
    });

// 24 is one past the last heart and -1 lies below the first monologue. Decoy 0 keeps both spots
// visible, and each of them logs one line.
TEST_F(BonusSpotTest, AnIdOutsideTheListNeverHoldsTheBonus) {
  BonusSpot* heart = bonusSpot<HPBonus>(24, 0.0f, 0.0f, nullptr, false, 0);
  BonusSpot* monolog = bonusSpot<Monolog>(-1, 3.0f, 0.0f, nullptr, false, 0);
  EXPECT_FALSE(heart->holdsBonus());
  EXPECT_FALSE(monolog->holdsBonus());
  EXPECT_FALSE(colliderOf(&heart->gameObject())->enabled());
  EXPECT_EQ(linesWith("is outside its").size(), 2u);
}

TEST_F(BonusSpotTest, TakingAHeartAddsOneHeartAndClearsItsSpot) {
  auto* heart = static_cast<HPBonus*>(spot(true, 6, true));
  heart->fadebg = true;
  game->hp = 2;
  // Drops what building the spot may have traced, so the event counts below belong to the taps
  // alone.
  Trace::clearRecorded();
  // The box is 2 units wide around the origin and reaches from -1 to 1, so (3, 3) misses and (0.2,
  // -0.2) hits.
  EXPECT_FALSE(heart->doBonusIfNeeded(touchAt(3.0f, 3.0f))) << "a miss";
  EXPECT_TRUE(heart->doBonusIfNeeded(touchAt(0.2f, -0.2f)));
  EXPECT_EQ(game->hp, 3);
  EXPECT_FALSE(game->hpBonusState[6]);
  EXPECT_FALSE(colliderOf(&heart->gameObject())->enabled());
  ASSERT_EQ(events("effect").size(), 1u);
  EXPECT_EQ(events("effect")[0]["name"], "AddLife");
  ASSERT_EQ(events("collectible").size(), 1u);
  EXPECT_EQ(events("collectible")[0]["kind"], "heart");
  EXPECT_EQ(events("collectible")[0]["id"], 6);
  EXPECT_FALSE(heart->doBonusIfNeeded(touchAt(0.0f, 0.0f))) << "taken once";
  EXPECT_EQ(game->hp, 3);

  // Six frames are a tenth of a second, partway through the fade. The 19 frames that
  // runSeconds(0.3f) adds take it past its end.
  engine().runFrames(6);
  EXPECT_TRUE(heart->gameObject().activeSelf()) << "still fading";
  EXPECT_LT(spriteOf(heart->bg.get())->color.a, 1.0f);
  runSeconds(0.3f);
  EXPECT_FALSE(heart->gameObject().activeSelf());
  EXPECT_EQ(spriteOf(heart->icon.get())->color, Color::clear());
  EXPECT_EQ(spriteOf(heart->bg.get())->color, Color::clear());
}

TEST_F(BonusSpotTest, WithoutAnimationTheSpotVanishesAtOnceAndTheBackgroundStays) {
  BonusSpot* heart = spot(true, 7, true);
  heart->animated = false;
  EXPECT_TRUE(heart->doBonusIfNeeded(touchAt(0.0f, 0.0f)));
  // Checked without running a frame, so the spot has to switch itself off inside the call.
  EXPECT_FALSE(heart->gameObject().activeSelf());
  EXPECT_EQ(spriteOf(heart->bg.get())->color, Color::white());
}

// Calling doBonus() directly skips the tap test and the clearing of the entry that goes with a
// tap. The heart is counted and the collider goes off, but the entry stays true.
TEST_F(BonusSpotTest, AHeartGivenWithoutATapLeavesItsEntryToTheLevelsEnd) {
  auto* heart = static_cast<HPBonus*>(spot(true, 8, true));
  game->hp = 1;
  heart->doBonus();
  EXPECT_EQ(game->hp, 2);
  EXPECT_TRUE(game->hpBonusState[8]);
  EXPECT_FALSE(colliderOf(&heart->gameObject())->enabled());
  runSeconds(0.3f);
  EXPECT_FALSE(heart->gameObject().activeSelf());
}

TEST_F(BonusSpotTest, LeavingALevelLosesItsUntakenHeartsButNoMonologue) {
  spot(true, 9, true);
  spot(false, 9, true, false, -1, 3.0f);
  for (auto& child : level->children()) Destroy(child.get());
  // The entries are read only after a step, which gives the engine a frame to carry out the
  // removal of both spots.
  engine().step();
  EXPECT_FALSE(game->hpBonusState[9]);
  EXPECT_EQ(game->monologState[9], 1);
}

TEST_F(BonusSpotTest, FindingAMonologueFindsItsWholeGroup) {
  game->monologState.assign(27, 1);
  // One spot of the group 18 to 20 starts empty, to show that it too is marked found (-1) when its
  // neighbour 19 is taken. The other groups stay at 1, so a write outside the group would be
  // noticed.
  game->monologState[20] = 0;
  game->hp = 3;
  BonusSpot* monolog = spot(false, 19, true);
  Trace::clearRecorded();
  EXPECT_TRUE(monolog->doBonusIfNeeded(touchAt(0.0f, 0.0f)));
  for (int i = 0; i < 27; ++i) {
    EXPECT_EQ(game->monologState[static_cast<size_t>(i)], (i >= 18 && i <= 20) ? -1 : 1) << i;
  }
  EXPECT_EQ(game->hp, 3) << "a monologue changes no counter";
  ASSERT_EQ(events("effect").size(), 1u);
  EXPECT_EQ(events("effect")[0]["name"], "Bonus");
  EXPECT_EQ(events("collectible")[0]["kind"], "monologue");
  // The other spots of the group no longer show the icon.
  BonusSpot* later = bonusSpot<Monolog>(18, 3.0f, 0.0f, nullptr, false, 0);
  EXPECT_FALSE(later->holdsBonus());
  EXPECT_EQ(spriteOf(later->icon.get())->sprite, decoys[0]);
}

// Ids are rounded down to a multiple of three, so 19 gives 18 and 26 gives 24. From 27 on the
// result is -1, while -2 gives 0.
TEST(MonologTextIdTest, TheFirstSpotOfTheGroup) {
  struct Case {
    int id, expected;
  };
  for (Case c :
       {Case{0, 0}, Case{2, 0}, Case{3, 3}, Case{5, 3}, Case{18, 18}, Case{19, 18}, Case{20, 18},
        Case{21, 21}, Case{26, 24}, Case{27, -1}, Case{40, -1}, Case{-2, 0}}) {
    EXPECT_EQ(Monolog::getTextId(c.id), c.expected) << c.id;
  }
}

class HeartCountIconTest : public CollectibleTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the icon class, true for MonologIcon, and both must show the same heart
// count. The text is refreshed by a frame, hence the step after each change of hp.
TEST_P(HeartCountIconTest, ShowsTheHeartsAndFadesOut) {
  GameObject* o = make("Hearts");
  HPIcon* icon = GetParam() ? o->AddComponent<MonologIcon>() : o->AddComponent<HPIcon>();
  icon->_text = make("Text", o)->AddComponent<Text>()->handle<Text>();
  icon->_image = make("Image", o)->AddComponent<Image>()->handle<Image>();
  // Red is twice green, and a blend towards clear scales both alike, so that ratio must still hold
  // halfway through the fade.
  icon->_image->color = Color(1.0f, 0.5f, 0.5f, 1.0f);
  game->hp = 3;
  engine().step();
  EXPECT_EQ(icon->_text->text, "X 3");
  game->hp = 12;
  engine().step();
  EXPECT_EQ(icon->_text->text, "X 12");

  icon->FadeOut(0.5f);
  // Fifteen frames are half of the 0.5 s fade, so alpha should be near 0.5.
  engine().runFrames(15);
  const Color half = icon->_image->color;
  EXPECT_GT(half.a, 0.3f);
  EXPECT_LT(half.a, 0.7f);
  EXPECT_NEAR(half.r, 2.0f * half.g, 1e-4) << "blends towards clear from its own colour";
  game->hp = 13;
  runSeconds(0.5f);
  EXPECT_EQ(icon->_image->color, Color::clear());
  EXPECT_EQ(icon->_text->color, Color::clear());
  EXPECT_EQ(icon->_text->text, "X 13") << "the count keeps updating while it fades";
}

INSTANTIATE_TEST_SUITE_P(Icons, HeartCountIconTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Monolog" : "Heart"; });

}  // namespace
}  // namespace tess::test
