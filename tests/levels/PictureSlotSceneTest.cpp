// The picture pieces as the levels show them: each of the four levels' slots shows the piece this
// run's order names for it, and the four pieces are four different pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MorningSceneTest.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace tess::test {
namespace {

// The sprite a picture slot shows: its piece's picture, or "" when it shows none.
std::string shownPiece(GameObject* slot) {
  if (slot == nullptr || slot->childCount() == 0) return "";
  auto* sprite = slot->child(0)->GetComponent<SpriteRenderer>();
  return sprite != nullptr && sprite->sprite ? sprite->sprite->resourcePath : "";
}

class PictureSlotTest : public MorningSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(PictureSlotTest, TheOfficeFrameShowsThePieceOfTheFirstSlot) {
  const int piece = GetParam();
  std::vector<int> order = {0, 1, 2, 3};
  std::swap(order[0], order[static_cast<size_t>(piece)]);
  game().secretIdList = order;
  open("Work0");
  EXPECT_EQ(shownPiece(find("Work0/Picture/PictureSlot")),
            "sprites/picture_piece_" + std::to_string(piece));
}

INSTANTIATE_TEST_SUITE_P(Pieces, PictureSlotTest, ::testing::Values(0, 1, 2, 3));

// The four levels that hang a picture slot, each with its slot.
struct SlotLevel {
  const char* scene;
  const char* slot;
  int slotId;
};

class EverySlotLevelTest : public MorningSceneTest,
                           public ::testing::WithParamInterface<SlotLevel> {};

TEST_P(EverySlotLevelTest, ShowsThePieceThisRunsOrderNamesForItsSlot) {
  const SlotLevel level = GetParam();
  // A reversed order, so that no slot shows the piece of its own number.
  game().secretIdList = {3, 2, 1, 0};
  open(level.scene);
  EXPECT_EQ(shownPiece(find(level.slot)),
            "sprites/picture_piece_" + std::to_string(3 - level.slotId));
}

INSTANTIATE_TEST_SUITE_P(Levels, EverySlotLevelTest,
                         ::testing::Values(SlotLevel{"Work0", "Work0/Picture/PictureSlot", 0},
                                           SlotLevel{"Letter", "Letter/Frame/PictureSlot", 1},
                                           SlotLevel{"PhoneCall", "PhoneCall/Frame/PictureSlot", 2},
                                           SlotLevel{"Tube", "Tube/Frame/PictureSlot", 3}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(PicturePieces, TheFourTemplatesShowFourDifferentPictures) {
  std::set<std::string> pictures;
  for (int i = 0; i < 4; ++i) {
    auto prefab =
        Resources::Load<Prefab>(std::string("prefabPicturePiece").append(std::to_string(i)));
    ASSERT_TRUE(prefab) << i;
    ASSERT_TRUE(prefab->root) << i;
    auto* sprite = prefab->root->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr) << i;
    ASSERT_TRUE(sprite->sprite) << i;
    pictures.insert(sprite->sprite->resourcePath);
  }
  EXPECT_EQ(pictures.size(), 4u);
}

}  // namespace
}  // namespace tess::test
