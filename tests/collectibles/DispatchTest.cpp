// A level's tap offered to the collectibles through the game state, as a level controller does:
// monologue spots first, then heart spots, then secret items, each kind depth-first from the
// level's root; the first spot that takes the tap ends it.
#include <string>

#include "CollectibleTestSupport.h"

namespace tess::test {
namespace {

class DispatchTest : public CollectibleTest {
 protected:
  void SetUp() override {
    CollectibleTest::SetUp();
    game->hpBonusState.assign(24, true);
    game->monologState.assign(27, 1);
    game->coinState.assign(4, true);
  }

  // The kind that took the tap, offered in a level's order, or "" when none did.
  std::string offerLikeALevel(const glm::vec3& touch) {
    if (game->HandleMonologClick(level, touch)) return "monologue";
    if (game->HandleHPBonusClick(level, touch)) return "heart";
    if (game->HandleSecretItemClick(level, touch)) return "secret";
    return "";
  }

  // Adds a spot of type Spot to an existing spot object, woken as a scene wakes it.
  template <class Spot>
  Spot* addSpot(GameObject* o, int id) {
    o->SetActive(false);
    auto* spot = o->AddComponent<Spot>();
    spot->icon = o->Find("Icon")->handle();
    spot->girl = girl;
    spot->Id = id;
    spot->randomUnselected = false;
    o->SetActive(true);
    return spot;
  }
};

TEST_F(DispatchTest, AMonologueOnTheTapTakesItBeforeAHeartAndASecretItem) {
  SecretItem* coin = secretItem(SecretItem::eType::Coin, 0);
  GameObject* o = &coin->gameObject();
  make("Icon", o)->AddComponent<SpriteRenderer>();
  addSpot<HPBonus>(o, 5);
  addSpot<Monolog>(o, 4);
  engine().step();
  game->hp = 3;

  EXPECT_EQ(offerLikeALevel(touchAt(0.0f, 0.0f)), "monologue");
  EXPECT_EQ(game->monologState[3], -1);
  EXPECT_EQ(game->hp, 3);
  EXPECT_TRUE(game->hpBonusState[5]);
  EXPECT_EQ(game->coinState, std::vector<bool>(4, true));
}

TEST_F(DispatchTest, WithoutAMonologueTheHeartComesBeforeTheSecretItem) {
  SecretItem* coin = secretItem(SecretItem::eType::Coin, 0);
  GameObject* o = &coin->gameObject();
  make("Icon", o)->AddComponent<SpriteRenderer>();
  addSpot<HPBonus>(o, 5);
  engine().step();
  game->hp = 3;

  EXPECT_EQ(offerLikeALevel(touchAt(0.0f, 0.0f)), "heart");
  EXPECT_EQ(game->hp, 4);
  EXPECT_EQ(game->coinState, std::vector<bool>(4, true));
}

TEST_F(DispatchTest, EachKindIsOfferedOnlyToItsOwnSpots) {
  bonusSpot<Monolog>(7, -2.0f, 0.0f);
  bonusSpot<HPBonus>(8, 2.0f, 0.0f);
  secretItem(SecretItem::eType::Coin, 1, 0.0f, 3.0f);
  engine().step();
  EXPECT_FALSE(game->HandleHPBonusClick(level, touchAt(-2.0f, 0.0f)));
  EXPECT_FALSE(game->HandleSecretItemClick(level, touchAt(2.0f, 0.0f)));
  EXPECT_FALSE(game->HandleMonologClick(level, touchAt(0.0f, 3.0f)));
  EXPECT_EQ(offerLikeALevel(touchAt(2.0f, 0.0f)), "heart");
  EXPECT_EQ(offerLikeALevel(touchAt(0.0f, 3.0f)), "secret");
  EXPECT_EQ(offerLikeALevel(touchAt(-2.0f, 0.0f)), "monologue");
  EXPECT_EQ(offerLikeALevel(touchAt(4.0f, -4.0f)), "") << "a tap on nothing falls through";
  EXPECT_FALSE(game->HandleMonologClick(nullptr, touchAt(-2.0f, 0.0f)));
}

TEST_F(DispatchTest, OfTwoSpotsThatCouldTakeTheTapTheFirstInHierarchyOrderDoes) {
  GameObject* group = make("Group", level);
  HPBonus* first = bonusSpot<HPBonus>(10, 0.0f, 0.0f, group);
  addSpot<HPBonus>(&first->gameObject(), 11);
  game->hp = 3;
  EXPECT_EQ(offerLikeALevel(touchAt(0.0f, 0.0f)), "heart");
  EXPECT_EQ(game->hp, 4) << "one heart for one tap";
  EXPECT_FALSE(game->hpBonusState[10]);
  EXPECT_TRUE(game->hpBonusState[11]);
}

TEST_F(DispatchTest, SpotsOnInactiveObjectsAreLeftOut) {
  HPBonus* heart = bonusSpot<HPBonus>(12);
  GameObject* parent = make("Closed", level);
  heart->gameObject().SetParent(parent);
  parent->SetActive(false);
  game->hp = 3;
  EXPECT_EQ(offerLikeALevel(touchAt(0.0f, 0.0f)), "");
  EXPECT_EQ(game->hp, 3);
  EXPECT_TRUE(game->hpBonusState[12]);
}

}  // namespace
}  // namespace tess::test
