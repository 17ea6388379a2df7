// The picture-piece slots: each shows the piece this run's shuffled order gives it, placed on the
// slot with the slot's drawing order and colour; a slot or a piece the data does not cover shows
// nothing.
#include <string>

#include "CollectibleTestSupport.h"
#include "collectibles/Secret.h"
#include "platform/engine/Resources.h"

namespace tess::test {
namespace {

class SecretSlotTest : public CollectibleTest {
 protected:
  void SetUp() override {
    CollectibleTest::SetUp();
    for (int piece = 0; piece < 4; ++piece) {
      auto prefab = std::make_shared<Prefab>();
      prefab->root = std::make_shared<GameObject>("Piece" + std::to_string(piece));
      prefab->root->transform().setLocalPosition({5.0f, 5.0f, 5.0f});
      prefab->root->transform().setLocalScale({3.0f, 3.0f, 3.0f});
      prefab->root->AddComponent<SpriteRenderer>();
      pieces.push_back(prefab);
    }
  }

  // A slot whose own sprite draws at order 7 in a tint.
  Secret* slot(int number) {
    GameObject* o = make("Slot" + std::to_string(number), level);
    o->SetActive(false);
    o->transform().setPosition({1.0f, 2.0f, 0.0f});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sortingOrder = 7;
    sprite->color = Color(0.5f, 0.25f, 1.0f, 0.75f);
    auto* secret = o->AddComponent<Secret>();
    secret->prefabSecretList = pieces;
    secret->currentSecretId = number;
    o->SetActive(true);
    engine().step();
    return secret;
  }

  std::vector<std::shared_ptr<Prefab>> pieces;
};

TEST_F(SecretSlotTest, EachSlotShowsThePieceTheRunGaveIt) {
  game->secretIdList = {2, 0, 3, 1};
  for (int number = 0; number < 4; ++number) {
    Secret* s = slot(number);
    ASSERT_EQ(s->gameObject().childCount(), 1u) << number;
    GameObject* shown = s->gameObject().child(0);
    EXPECT_EQ(shown->name(), "Piece" + std::to_string(game->secretIdList[number]));
    EXPECT_EQ(shown->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(shown->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(spriteOf(shown)->sortingOrder, 7);
    EXPECT_EQ(spriteOf(shown)->color, Color(0.5f, 0.25f, 1.0f, 0.75f));
  }
}

TEST_F(SecretSlotTest, ASlotOrPieceOutsideTheDataShowsNothing) {
  EXPECT_EQ(slot(4)->gameObject().childCount(), 0u);
  game->secretIdList = {0, 1, 2, 6};
  EXPECT_EQ(slot(3)->gameObject().childCount(), 0u);
  EXPECT_EQ(linesWith("picture slots").size(), 1u);
  EXPECT_EQ(linesWith("no template for picture piece 6").size(), 1u);
}

}  // namespace
}  // namespace tess::test
