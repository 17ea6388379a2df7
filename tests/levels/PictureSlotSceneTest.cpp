// The picture pieces as the levels show them: each slot shows the piece this run's order names
// for it, and the four pieces are four different pictures.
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

TEST(PicturePieces, TheFourTemplatesShowFourDifferentPictures) {
  std::set<std::string> pictures;
  for (int i = 0; i < 4; ++i) {
    auto prefab = Resources::Load<Prefab>("prefabPicturePiece" + std::to_string(i));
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
