// Sprite bounds from the sprite's size, pivot and the world transform; the drawing order.
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "platform/render/TextMesh.h"

namespace tess {
namespace {

class SpriteBoundsTest : public RenderTest {};

void expectBounds(const Bounds& b, const glm::vec3& centre, const glm::vec3& extents) {
  EXPECT_NEAR(b.center.x, centre.x, 1e-4f);
  EXPECT_NEAR(b.center.y, centre.y, 1e-4f);
  EXPECT_NEAR(b.extents.x, extents.x, 1e-4f);
  EXPECT_NEAR(b.extents.y, extents.y, 1e-4f);
  EXPECT_NEAR(b.extents.z, extents.z, 1e-4f);
}

TEST_F(SpriteBoundsTest, FollowTheSpritesSizeAndTheWorldTransform) {
  SpriteRenderer* r = addSprite("Box", "shapes/square", {1.0f, 2.0f, 3.0f}, Color::white());
  expectBounds(r->bounds(), {1, 2, 3}, {0.5f, 0.5f, 0});
  r->transform().setLocalScale({2.0f, 3.0f, 1.0f});
  expectBounds(r->bounds(), {1, 2, 3}, {1.0f, 1.5f, 0});
  // A quarter turn swaps width and height.
  r->transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  expectBounds(r->bounds(), {1, 2, 3}, {1.5f, 1.0f, 0});
  // A parent's move and scale carry over.
  GameObject* parent = GameObject::Create("Parent").get();
  parent->transform().setLocalPosition({10.0f, 0.0f, 0.0f});
  parent->transform().setLocalScale({2.0f, 2.0f, 2.0f});
  r->gameObject().SetParent(parent, false);
  expectBounds(r->bounds(), {12, 4, 6}, {3.0f, 2.0f, 0});
}

TEST_F(SpriteBoundsTest, UseThePivotPixelsPerUnitAndADrawnSize) {
  auto sprite = Sprite::makeShape(Sprite::Shape::Square, 50);
  sprite->pixelsPerUnit = 25.0f;  // two units across
  sprite->pivot = {0.0f, 0.0f};   // hung on its bottom-left corner
  SpriteRenderer* r = addSprite("Corner", "shapes/square", {0.0f, 0.0f, 0.0f}, Color::white());
  r->sprite = sprite;
  expectBounds(r->bounds(), {1, 1, 0}, {1, 1, 0});
  r->size = {4.0f, 1.0f};
  expectBounds(r->bounds(), {2, 0.5f, 0}, {2, 0.5f, 0});
}

TEST_F(SpriteBoundsTest, APngOrSvgFileLoadsAtItsPixelSize) {
  auto flower = Resources::Load<Sprite>("demo/Flower");
  ASSERT_TRUE(flower);
  EXPECT_EQ(flower->width(), 160);
  EXPECT_EQ(flower->height(), 160);
  EXPECT_EQ(flower->size(), glm::vec2(1.6f, 1.6f));
  EXPECT_EQ(Resources::Load<Sprite>("demo/NoSuchPicture"), nullptr);
}

class DrawOrderTest : public RenderTest {};

TEST_F(DrawOrderTest, BackToFrontByLayerThenOrderThenDepth) {
  struct Case {
    const char* name;
    const char* layer;
    int order;
    float z;
  };
  const Case cases[] = {{"OverlayTop", "Overlay", -5, 9.0f}, {"TopNear", "Top", 0, -1.0f},
                        {"TopFar", "Top", 0, 4.0f},          {"DefaultHigh", "Default", 3, 0.0f},
                        {"DefaultLow", "Default", 1, -8.0f}, {"Unknown", "NoSuchLayer", 0, 0.0f},
                        {"Back", "Background", 99, -9.0f}};
  // Added in a shuffled order so that the result cannot be the insertion order.
  for (int i : {3, 0, 6, 2, 5, 1, 4}) {
    SpriteRenderer* r = addSprite(cases[i].name, "shapes/square", {0, 0, cases[i].z}, Color());
    r->sortingLayerName = cases[i].layer;
    r->sortingOrder = cases[i].order;
  }
  // Neither a disabled renderer nor one on an inactive object is drawn.
  addSprite("Disabled", "shapes/square", {0, 0, 0}, Color())->setEnabled(false);
  addSprite("Inactive", "shapes/square", {0, 0, 0}, Color())->gameObject().SetActive(false);
  std::vector<std::string> got;
  for (Renderer* r : RenderSystem::drawList()) got.push_back(r->gameObject().name());
  // An unknown layer counts as "Default".
  const std::vector<std::string> want = {"Back",   "Unknown", "DefaultLow", "DefaultHigh",
                                         "TopFar", "TopNear", "OverlayTop"};
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace tess
