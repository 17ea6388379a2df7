// 3D ray casts and bounds: nearest and every hit, the length limit, turned and scaled boxes,
// spheres, and which colliders take part.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/ExpectNear.h"

namespace tess {
namespace {

using test::expectNear;

class RaycastTest : public ::testing::Test {
 protected:
  template <class C>
  C* collider(const std::string& name, glm::vec3 position) {
    GameObject* o = GameObject::Create(name).get();
    o->transform().setPosition(position);
    return o->AddComponent<C>();
  }
  // Looking down +z from z = -10, as a 2D scene's camera does.
  Ray down(float x = 0, float y = 0) { return Ray{{x, y, -10}, {0, 0, 1}}; }

  Engine engine;
};

TEST_F(RaycastTest, NearestHitAndEveryHitInOrder) {
  auto* far = collider<BoxCollider>("Far", {0, 0, 5});
  auto* near = collider<SphereCollider>("Near", {0, 0, -2});
  auto* middle = collider<BoxCollider>("Middle", {0, 0, 1});
  collider<BoxCollider>("Aside", {3, 0, 0});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down(), hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
  expectNear(hit.point, {0, 0, -2.5f});
  expectNear(hit.normal, {0, 0, -1});

  const std::vector<RaycastHit> all = Physics::RaycastAll(down());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, middle);
  EXPECT_EQ(all[2].collider, far);
  EXPECT_NEAR(all[2].distance, 14.5f, 1e-5f);

  EXPECT_FALSE(Physics::Raycast(down(10, 10), hit));
  EXPECT_TRUE(Physics::RaycastAll(down(10, 10)).empty());
}

TEST_F(RaycastTest, LengthLimitStopsTheRay) {
  collider<BoxCollider>("Box", {0, 0, 990});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(down(), hit, 999.0f));  // its face is at 999.5 along the ray
  EXPECT_TRUE(Physics::Raycast(down(), hit, 1000.0f));
  EXPECT_TRUE(Physics::Raycast(down(), hit));
  EXPECT_EQ(Physics::RaycastAll(down(), 999.0f).size(), 0u);
  EXPECT_EQ(Physics::RaycastAll(down(), 1000.0f).size(), 1u);
}

TEST_F(RaycastTest, TurnedAndScaledBoxIsHitExactly) {
  // A unit box scaled to 4 wide and turned 45 degrees about y: its edge points at the ray.
  auto* box = collider<BoxCollider>("Box", {0, 0, 0});
  box->transform().setLocalScale({4, 1, 4});
  box->transform().setEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(box->Raycast(down(), hit));
  EXPECT_NEAR(hit.distance, 10 - 2 * std::sqrt(2.0f), 1e-4f);  // the edge of the turned box
  ASSERT_TRUE(box->Raycast(down(1, 0), hit));
  EXPECT_NEAR(hit.distance, 10 - (2 * std::sqrt(2.0f) - 1), 1e-4f);
  expectNear(hit.normal, glm::normalize(glm::vec3(1, 0, -1)));
  EXPECT_FALSE(box->Raycast(down(3, 0), hit));  // beyond the widest point (2.83)
  EXPECT_TRUE(box->Raycast(down(2.8f, 0), hit));
  EXPECT_FALSE(box->Raycast(down(0, 0.6f), hit));  // only one unit tall

  // The centre and size fields move and grow the box in the object's units.
  box->transform().setEulerAngles({0, 0, 0});
  box->center = {0, 2, 0};
  box->size = {1, 2, 1};
  EXPECT_FALSE(box->Raycast(down(0, 0.5f), hit));
  ASSERT_TRUE(box->Raycast(down(0, 2.9f), hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
}

TEST_F(RaycastTest, RayInAnyDirectionAndFromInside) {
  auto* sphere = collider<SphereCollider>("Sphere", {5, 5, 5});
  sphere->radius = 1;
  sphere->transform().setLocalScale({1, 3, 2});  // radius 3: the largest scale
  RaycastHit hit;
  const Ray diagonal{{0, 0, 0}, {2, 2, 2}};  // not of length 1: normalised by the cast
  ASSERT_TRUE(Physics::Raycast(diagonal, hit));
  EXPECT_NEAR(hit.distance, std::sqrt(75.0f) - 3, 1e-4f);
  // A ray that starts inside a collider does not hit it.
  EXPECT_FALSE(Physics::Raycast(Ray{{5, 5, 5}, {1, 0, 0}}, hit));
  // Pointing away.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {-1, -1, -1}}, hit));

  auto* room = collider<BoxCollider>("Room", {0, 0, 0});
  room->size = {4, 4, 4};
  EXPECT_FALSE(room->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_TRUE(room->Raycast(Ray{{0, 0, -3}, {0, 0, 1}}, hit));
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  auto* front = collider<BoxCollider>("Front", {0, 0, 0});
  auto* back = collider<BoxCollider>("Back", {0, 0, 5});
  RaycastHit hit;
  front->setEnabled(false);
  ASSERT_TRUE(Physics::Raycast(down(), hit));
  EXPECT_EQ(hit.collider, back);
  back->gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(down(), hit));
  front->setEnabled(true);
  ASSERT_TRUE(Physics::Raycast(down(), hit));
  EXPECT_EQ(hit.collider, front);
  EXPECT_EQ(Physics::RaycastAll(down()).size(), 1u);
}

TEST_F(RaycastTest, BoundsCoverTheTurnedShapeInWorldSpace) {
  auto* box = collider<BoxCollider>("Box", {1, 2, 3});
  box->size = {2, 2, 2};
  box->center = {1, 0, 0};
  box->transform().setEulerAngles({0, 0, 45});
  Bounds b = box->bounds();
  expectNear(b.center, {1 + std::sqrt(0.5f), 2 + std::sqrt(0.5f), 3});
  expectNear(b.extents, {std::sqrt(2.0f), std::sqrt(2.0f), 1});
  EXPECT_TRUE(b.Contains({1.8f, 2.6f, 3.5f}));
  EXPECT_FALSE(b.Contains({1.8f, 2.6f, 4.1f}));

  auto* sphere = collider<SphereCollider>("Sphere", {0, 0, 0});
  sphere->center = {0, 1, 0};
  sphere->transform().setLocalScale({2, 2, 2});
  b = sphere->bounds();
  expectNear(b.center, {0, 2, 0});
  expectNear(b.extents, {1, 1, 1});
}

}  // namespace
}  // namespace tess
