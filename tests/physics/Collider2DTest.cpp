// 2D hit tests: the shapes in their object's world transform, which colliders take part, and
// which one the point query returns when several lie under the point.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"

namespace tess {
namespace {

// Tests build objects through make or collider, set the shape's fields and transform, then ask
// either the collider itself or the static Physics2D queries. gtest constructs a new fixture, and
// with it a new Engine, for each test. The pointers handed out are raw and not owned by the test,
// so none may be used once its object is destroyed.
class Collider2DTest : public ::testing::Test {
 protected:
  GameObject* make(const std::string& name, glm::vec3 position = {0, 0, 0},
                   GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent).get();
    o->transform().setPosition(position);
    return o;
  }
  template <class C>
  C* collider(const std::string& name, glm::vec3 position = {0, 0, 0}) {
    return make(name, position)->AddComponent<C>();
  }

  Engine engine;
};

struct PointCase {
  const char* what;
  glm::vec2 point;
  bool inside;
};

TEST_F(Collider2DTest, RotatedScaledBoxWithOffset) {
  // A 2x1 box, offset one unit right, scaled 2x along local x, turned 90 degrees: in the world it
  // spans x -0.5..0.5 and y 1..5 around (0, 0).
  auto* box = collider<BoxCollider2D>("Box");
  box->size = {2, 1};
  // The offset is in local units, so the scale acts on it too: 1.5 becomes 3 and the half width 1
  // becomes 2, giving 1..5 along local x. The quarter turn then lays that span along world y.
  box->offset = {1.5f, 0};
  box->transform().setLocalScale({2, 1, 1});
  box->transform().setEulerAngles({0, 0, 90});
  const PointCase cases[] = {
      {"centre", {0, 3}, true},
      {"near the top", {0.4f, 4.9f}, true},
      {"by the corner", {0.49f, 4.99f}, true},
      {"beyond the top", {0, 5.1f}, false},
      {"too wide", {0.6f, 3}, false},
      {"unturned place", {3, 0}, false},
      {"below the start", {0, 0.9f}, false},
  };
  // All rows share this one check, so the streamed name is what tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.what;

  // Extents are half sizes: the turned box is 1 wide and 4 tall, hence 0.5 and 2. The tolerance
  // absorbs float rounding in the rotation.
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 0, 1e-4f);
  EXPECT_NEAR(b.center.y, 3, 1e-4f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 2, 1e-4f);
}

TEST_F(Collider2DTest, BoxUnderAParentFollowsTheWholeChain) {
  GameObject* parent = make("Parent", {10, 0, 0});
  parent->transform().setLocalScale({3, 3, 1});
  GameObject* child = make("Child", {0, 0, 0}, parent);
  // Set in the parent's units: 10 + 3 * 1 gives world x 13 and 3 * 1 gives y 3. The unit box also
  // grows to 3 wide, so it covers x 11.5..14.5 and y 1.5..4.5.
  child->transform().setLocalPosition({1, 1, 0});
  auto* box = child->AddComponent<BoxCollider2D>();
  EXPECT_TRUE(box->OverlapPoint({13, 3}));
  EXPECT_TRUE(box->OverlapPoint({14.4f, 4.4f}));
  EXPECT_FALSE(box->OverlapPoint({14.6f, 3}));
  // This is the child's local position read as a world point, which would hit if the parent were
  // ignored.
  EXPECT_FALSE(box->OverlapPoint({1, 1}));
}

TEST_F(Collider2DTest, CircleStaysRoundUnderUnevenScale) {
  auto* circle = collider<CircleCollider2D>("Circle", {1, 1, 0});
  circle->radius = 1;
  circle->transform().setLocalScale({2, 0.5f, 1});
  EXPECT_NEAR(circle->worldRadius(), 2, 1e-5f);
  EXPECT_TRUE(circle->OverlapPoint({1, 2.9f}));  // the larger scale rules in every direction
  EXPECT_TRUE(circle->OverlapPoint({-0.9f, 1}));
  // 1.5 away on both axes is about 2.12 from the centre, outside radius 2 but still inside the
  // circle's bounding square, so a mere bounds check would fail here.
  EXPECT_FALSE(circle->OverlapPoint({2.5f, 2.5f}));
}

TEST_F(Collider2DTest, ConcavePolygon) {
  // An L: the notch at the top right is outside.
  auto* poly = collider<PolygonCollider2D>("L", {0, 0, 0});
  poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // Shifts the L to span -1..1 on both axes, which puts the inner corner of the notch at the
  // object's origin and the notch itself at 0..1 by 0..1.
  poly->offset = {-1, -1};
  const PointCase cases[] = {{"foot", {0.5f, -0.5f}, true},
                             {"stem", {-0.5f, 0.5f}, true},
                             {"notch", {0.5f, 0.5f}, false},
                             {"outside", {-1.5f, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(poly->OverlapPoint(c.point), c.inside) << c.what;
  poly->transform().setEulerAngles({0, 0, 180});  // the notch turns to the bottom left
  // A half turn maps (x, y) to (-x, -y), so this point now tests the old (-0.5, -0.5), where foot
  // and stem meet. The offset turns along with the points.
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({-0.5f, -0.5f}));
}

TEST_F(Collider2DTest, OnlyEnabledCollidersOnActiveObjectsAreFound) {
  auto* box = collider<BoxCollider2D>("Box");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
  box->setEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // The collider's own test also honours the enabled flag, not just the scene-wide query.
  EXPECT_FALSE(box->OverlapPoint({0, 0}));
  box->setEnabled(true);

  GameObject* parent = make("Parent");
  box->gameObject().SetParent(parent);
  // Only the parent is switched off; the box's own object is untouched, so the query must take the
  // ancestors' state into account.
  parent->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);

  // The box goes with its parent, so the pointer is not used again after this.
  Destroy(parent);
  engine.step();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Collider2DTest, ATouchOnAChildsColliderFindsTheChildNotTheParent) {
  GameObject* parent = make("Parent");
  auto* parentBox = parent->AddComponent<BoxCollider2D>();
  parentBox->size = {4, 4};
  // Neither object has a Renderer, so layer and order tie and z decides: -1 is nearer than the
  // parent's 0.
  GameObject* child = make("Child", {1.5f, 0, -1}, parent);
  auto* childBox = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(&Physics2D::OverlapPoint({1.5f, 0})->gameObject(), child);
  // The child's box covers only x 1..2, while the parent's covers -2..2, so here the parent is
  // alone under the point.
  EXPECT_EQ(&Physics2D::OverlapPoint({-1.5f, 0})->gameObject(), parent);
  // Both are listed, front one first, in the same order by which the single query picks its
  // winner.
  EXPECT_EQ(Physics2D::OverlapPointAll({1.5f, 0}), (std::vector<Collider2D*>{childBox, parentBox}));
}

struct FrontCase {
  const char* what;
  std::string layerA;
  int orderA;
  float zA;
  std::string layerB;
  int orderB;
  float zB;
  bool aInFront;
};

TEST_F(Collider2DTest, FrontMostByLayerThenOrderThenDepth) {
  // Where a higher-ranking key should decide, the lower ones mostly pull the other way: in the
  // first row A loses on both order and z, yet its layer puts it in front.
  const FrontCase cases[] = {
      {"higher layer wins over order", "Foreground", 0, 5, "Default", 10, 0, true},
      {"lower layer loses", "Background", 10, -5, "Default", 0, 0, false},
      {"same layer: higher order", "Default", 3, 5, "Default", 2, 0, true},
      {"same order: nearer z", "Middle", 1, -1, "Middle", 1, 0, true},
      {"same order: farther z", "Middle", 1, 2, "Middle", 1, 0, false},
      {"unknown layer counts as Default", "Nowhere", 1, 0, "Default", 0, 0, true},
  };
  for (const auto& c : cases) {
    auto* a = collider<BoxCollider2D>("A", {0, 0, c.zA});
    auto* ra = a->gameObject().AddComponent<Renderer>();
    ra->sortingLayerName = c.layerA;
    ra->sortingOrder = c.orderA;
    auto* b = collider<BoxCollider2D>("B", {0, 0, c.zB});
    auto* rb = b->gameObject().AddComponent<Renderer>();
    rb->sortingLayerName = c.layerB;
    rb->sortingOrder = c.orderB;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c.aInFront ? a : b) << c.what;
    // Every pair stands at the same x and y, so a finished one must leave the query. Otherwise the
    // first row's Foreground box would answer the second row too.
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
  }
}

TEST_F(Collider2DTest, AnObjectWithoutRendererStandsInTheDefaultLayerAtOrderZero) {
  auto* bare = collider<BoxCollider2D>("Bare", {0, 0, 0});
  auto* drawn = collider<BoxCollider2D>("Drawn", {0, 0, 3});
  auto* r = drawn->gameObject().AddComponent<Renderer>();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), bare);  // both Default/0: the nearer one
  r->sortingOrder = 1;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), drawn);
  r->sortingOrder = 0;
  r->sortingLayerName = "Background";
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), bare);
  // Now farther than the drawn box at z 3, yet still in front, because Default ranks above
  // Background before depth is looked at.
  bare->transform().setPosition({0, 0, 10});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), bare);
}

}  // namespace
}  // namespace tess
