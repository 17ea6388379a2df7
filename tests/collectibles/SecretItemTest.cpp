// Secret item spots: the item is shown only where this run placed it, a decoy or nothing
// elsewhere; the first tap on a shown item finds its kind (every spot of the kind cleared, the
// pick-up sound, the fade), and taps that miss, reach a decoy or come while hidden are not taken.
#include <set>

#include "CollectibleTestSupport.h"
#include "platform/engine/Random.h"

namespace tess::test {
namespace {

using Kind = SecretItem::eType;

// Places SecretItem objects in a test level, runs a frame so that they start, then changes their
// look or sends touches and reads back sprite, collider, active flag and the run's lists. The
// kind's list and the decoy fields are set before that first frame, because starting already
// chooses a look from them. A tap goes to one item through applyIfNeed or to the whole level
// through checkAndApply. A pick-up changes the lists in the shared game object, so spots of the
// same kind that start later are affected too.
class SecretItemTest : public CollectibleTest {};

// One row of the look table: the spot's set-up first, then the expected result. The picture and
// collider columns count just when the object is expected to be active.
struct LookCase {
  const char* name;
  Kind type;
  int id;
  bool entry;        // the kind's list entry at the spot's Id
  int unselectedId;  // the decoy (two pictures)
  bool selected;
  bool active;
  int picture;  // -1 own picture, else the decoy shown
  bool collider;
};

class SecretItemLookTest : public SecretItemTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SecretItemLookTest, ShowsTheItemOnlyWhereItIs) {
  const LookCase& c = GetParam();
  game->coinState.assign(4, false);
  // The guard keeps the row with Id 7 from writing past the four coin entries. In that row the
  // list stays all false and its entry value goes unused.
  if (c.id >= 0 && c.id < 4) game->coinState[static_cast<size_t>(c.id)] = c.entry;
  SecretItem* item = secretItem(c.type, c.id);
  item->unselectedId = c.unselectedId;
  engine().step();  // the scene starts
  // Starting has already chosen a look, and this call chooses again with the row's selected flag,
  // so the checks see the result of the second choice.
  item->SetSprite(c.selected);
  GameObject& o = item->gameObject();
  EXPECT_EQ(o.activeSelf(), c.active);
  // A hidden object has no look to compare, so the remaining columns are skipped.
  if (!c.active) return;
  EXPECT_EQ(spriteOf(&o)->sprite, c.picture < 0 ? own : decoys[static_cast<size_t>(c.picture)]);
  EXPECT_EQ(colliderOf(&o)->enabled(), c.collider);
}

// The item's own picture needs three things together: a known secret kind, a true list entry at
// its Id and being selected. When one fails, the decoy number decides: AbsentDecoy with number 1
// shows decoys[1] without a collider, while -1 or a number past the two pictures, such as 5, hides
// the object.
INSTANTIATE_TEST_SUITE_P(
    Spots, SecretItemLookTest,
    ::testing::Values(LookCase{"Here", Kind::Coin, 1, true, -1, true, true, -1, true},
                      LookCase{"HereWithADecoyDrawn", Kind::Coin, 1, true, 1, true, true, -1, true},
                      LookCase{"AbsentHidden", Kind::Coin, 1, false, -1, true, false, 0, false},
                      LookCase{"AbsentDecoy", Kind::Coin, 1, false, 1, true, true, 1, false},
                      LookCase{"NotSelected", Kind::Coin, 1, true, 0, false, true, 0, false},
                      LookCase{"UnknownKind", Kind::Unknown, 1, true, 0, true, true, 0, false},
                      LookCase{"HeartKind", Kind::HPBonus, 1, true, -1, true, false, 0, false},
                      LookCase{"IdOutsideTheKind", Kind::Coin, 7, true, 0, true, true, 0, false},
                      LookCase{"DecoyOutsideTheList", Kind::Coin, 1, false, 5, true, false, 0,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecretItemTest, ADecoyOutsideItsPicturesIsLoggedAndHidden) {
  game->coinState.assign(4, false);
  SecretItem* item = secretItem(Kind::Coin, 0);
  item->unselectedId = 5;
  engine().step();
  // No SetSprite call comes before this: starting the item is enough to hide it and write the
  // line.
  EXPECT_FALSE(item->gameObject().activeSelf());
  EXPECT_EQ(linesWith("decoy 5").size(), 1u);
}

TEST_F(SecretItemTest, AnIdOutsideTheKindIsLoggedOnceAndNeverShowsTheItem) {
  game->craneState.assign(5, true);
  // Five crane entries have Ids 0 to 4, so 5 is the first one outside.
  SecretItem* item = secretItem(Kind::Crane, 5);
  engine().step();
  // Asks for the look a second time. The item stays hidden and the log still holds one line, so
  // the message is not repeated per call.
  item->SetSprite(true);
  EXPECT_FALSE(item->isHere());
  EXPECT_FALSE(item->gameObject().activeSelf());
  EXPECT_EQ(linesWith("Id 5 is outside the Crane spots").size(), 1u);
}

TEST_F(SecretItemTest, TheRandomDecoyIncludesHiding) {
  std::set<int> drawn;
  for (int run = 0; run < 60; ++run) {
    Random::InitState(static_cast<uint64_t>(run + 1));
    SecretItem* item = secretItem(Kind::Milk, 0);
    // The flag must be set before the frame runs, since the decoy number is drawn when the item
    // starts. Over 60 seeds the draw has to give both pictures and -1, which hides the spot.
    item->randomUnselect = true;
    engine().step();
    drawn.insert(item->unselectedId);
  }
  EXPECT_EQ(drawn, (std::set<int>{-1, 0, 1}));
}

TEST_F(SecretItemTest, PickingUpOneSpotFindsTheWholeKind) {
  game->coinState.assign(4, true);
  game->watchState.assign(3, true);
  SecretItem* coin = secretItem(Kind::Coin, 2);
  engine().step();
  // Drops what was recorded while the scene started, so the event counts below belong to the tap
  // alone.
  Trace::clearRecorded();

  EXPECT_TRUE(coin->applyIfNeed(touchAt(0.5f, 0.5f)));
  EXPECT_EQ(game->coinState, std::vector<bool>(4, false));
  EXPECT_EQ(game->watchState, std::vector<bool>(3, true)) << "other kinds stay placed";
  // The collider goes off within the tap itself, before any frame of the fade has run.
  EXPECT_FALSE(colliderOf(&coin->gameObject())->enabled());
  ASSERT_EQ(events("effect").size(), 1u);
  EXPECT_EQ(events("effect")[0]["name"], "Bonus");
  ASSERT_EQ(events("collectible").size(), 1u);
  EXPECT_EQ(events("collectible")[0]["kind"], "secret");
  EXPECT_EQ(events("collectible")[0]["type"], "Coin");
  EXPECT_EQ(events("collectible")[0]["id"], 2);

  // The fade: darker and more transparent, then gone, the object still active.
  engine().runFrames(6);
  const Color mid = spriteOf(&coin->gameObject())->color;
  EXPECT_GT(mid.a, 0.0f);
  EXPECT_LT(mid.a, 1.0f);
  // Red and alpha fall together during the fade, so halfway through they are equal.
  EXPECT_FLOAT_EQ(mid.r, mid.a);
  runSeconds(0.3f);
  EXPECT_EQ(spriteOf(&coin->gameObject())->color, Color::clear());
  EXPECT_FALSE(spriteOf(&coin->gameObject())->enabled());
  EXPECT_TRUE(coin->gameObject().activeSelf());

  // A coin spot met later shows its decoy or nothing.
  SecretItem* later = secretItem(Kind::Coin, 0, 4.0f, 0.0f);
  // The first pick-up set every coin entry to false, so this spot starts as absent and falls back
  // to decoy 1. Even a tap right on it is refused.
  later->unselectedId = 1;
  engine().step();
  EXPECT_EQ(spriteOf(&later->gameObject())->sprite, decoys[1]);
  EXPECT_FALSE(colliderOf(&later->gameObject())->enabled());
  EXPECT_FALSE(later->applyIfNeed(touchAt(4.0f, 0.0f)));
}

TEST_F(SecretItemTest, EveryKindClearsItsOwnList) {
  const std::vector<std::pair<Kind, std::vector<bool>*>> kinds{
      {Kind::Flower, &game->flowerState}, {Kind::Bloon, &game->ballonState},
      {Kind::Coin, &game->coinState},     {Kind::Crane, &game->craneState},
      {Kind::Milk, &game->milkState},     {Kind::Letter, &game->letterState},
      {Kind::Marker, &game->markerState}, {Kind::Umbrella, &game->umbrellaState},
      {Kind::Watch, &game->watchState}};
  float x = -4.0f;
  for (auto [kind, list] : kinds) {
    // Filling keeps each list's own length, which differs between kinds: one balloon, three
    // watches, five cranes. Spot 0 exists in all of them.
    std::fill(list->begin(), list->end(), true);
    SecretItem* item = secretItem(kind, 0, x, 3.0f);
    engine().step();
    EXPECT_TRUE(item->applyIfNeed(touchAt(x, 3.0f))) << SecretItem::typeName(kind);
    EXPECT_EQ(std::count(list->begin(), list->end(), true), 0) << SecretItem::typeName(kind);
    x += 1.0f;
    Destroy(&item->gameObject());
    // The frame after Destroy comes before the next kind is placed, so the items do not pile up in
    // the level.
    engine().step();
  }
}

TEST_F(SecretItemTest, TapsThatAreNotOnAShownItemAreNotTaken) {
  game->coinState.assign(4, true);
  SecretItem* coin = secretItem(Kind::Coin, 0);
  engine().step();
  EXPECT_FALSE(coin->applyIfNeed(touchAt(3.0f, 3.0f))) << "a miss";
  coin->gameObject().SetActive(false);
  EXPECT_FALSE(coin->applyIfNeed(touchAt(0.0f, 0.0f))) << "a hidden spot";
  // The item is shown again so that the last refusal can come from its kind alone and not from
  // being hidden.
  coin->gameObject().SetActive(true);
  coin->type = Kind::HPBonus;
  EXPECT_FALSE(coin->applyIfNeed(touchAt(0.0f, 0.0f))) << "not a secret kind";
  EXPECT_EQ(game->coinState, std::vector<bool>(4, true));
  EXPECT_TRUE(events("collectible").empty());
}

TEST_F(SecretItemTest, TheNearerOfTwoOverlappingItemsIsPicked) {
  game->coinState.assign(4, true);
  game->milkState.assign(4, true);
  // The farther one comes first in the hierarchy: nearness decides, not order.
  SecretItem* milk = secretItem(Kind::Milk, 0);
  // A depth of 5 puts the milk behind the coin at the same place on screen, so one touch lies over
  // both.
  milk->transform().setPosition({0.0f, 0.0f, 5.0f});
  SecretItem* coin = secretItem(Kind::Coin, 0);
  engine().step();
  EXPECT_TRUE(SecretItem::checkAndApply(level, touchAt(0.0f, 0.0f)));
  EXPECT_FALSE(colliderOf(&coin->gameObject())->enabled());
  EXPECT_EQ(game->coinState, std::vector<bool>(4, false));
  // One tap takes one item: the milk behind the coin stays placed.
  EXPECT_EQ(game->milkState, std::vector<bool>(4, true));
}

TEST_F(SecretItemTest, DisplayOperationsShowTheObjectOrTheEmptyLook) {
  game->letterState.assign(4, true);
  SecretItem* letter = secretItem(Kind::Letter, 0);
  engine().step();
  letter->OnSelected(false);
  EXPECT_FALSE(letter->gameObject().activeSelf()) << "no decoy: hidden";
  letter->SetDisplaySprite(true);
  EXPECT_TRUE(letter->gameObject().activeSelf());
  // The decoy number is changed after the item has started, and the next display call already uses
  // it.
  letter->unselectedId = 0;
  letter->SetDisplaySprite(false);
  EXPECT_EQ(spriteOf(&letter->gameObject())->sprite, decoys[0]);
  EXPECT_FALSE(colliderOf(&letter->gameObject())->enabled());
  // Selecting brings back both the own picture and the collider that the decoy look had switched
  // off.
  letter->OnSelected(true);
  EXPECT_EQ(spriteOf(&letter->gameObject())->sprite, own);
  EXPECT_TRUE(colliderOf(&letter->gameObject())->enabled());
}

}  // namespace
}  // namespace tess::test
