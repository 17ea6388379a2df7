// Overlap of the solids behind the 3D colliders, the test the collision step relies on.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"
#include "platform/physics/Shapes.h"

namespace tess {
namespace {

WorldShape cube(glm::vec3 center, glm::vec3 euler = {0, 0, 0}, float side = 1) {
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = center;
  s.axes = glm::mat3_cast(Transform::quatFromEuler(euler));
  s.half = glm::vec3(side * 0.5f);
  return s;
}

WorldShape ball(glm::vec3 center, float radius) {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

struct OverlapCase {
  const char* what;
  WorldShape a, b;
  bool overlap;
};

TEST(ShapesTest, OverlapOfBoxesAndSpheres) {
  const OverlapCase cases[] = {
      {"boxes apart", cube({0, 0, 0}), cube({1.2f, 0, 0}), false},
      {"boxes overlapping", cube({0, 0, 0}), cube({0.9f, 0.3f, -0.2f}), true},
      {"turned corner reaches in", cube({0, 0, 0}), cube({1.2f, 0, 0}, {0, 0, 45}), true},
      // Only the turned box's own face tells these apart.
      {"corner beside a turned face", cube({0, 0, 0}), cube({1, 1, 0}, {0, 0, 45}), false},
      // Crossed edges: only the axis across both edges tells these apart.
      {"crossed edges apart", cube({0, 0, 0}, {0, 0, 45}), cube({0, 1.464f, 0}, {45, 0, 0}), false},
      {"crossed edges touching", cube({0, 0, 0}, {0, 0, 45}), cube({0, 1.38f, 0}, {45, 0, 0}),
       true},
      {"spheres apart", ball({0, 0, 0}, 1), ball({2.1f, 0, 0}, 1), false},
      {"spheres touching", ball({0, 0, 0}, 1), ball({0, 1.9f, 0}, 1), true},
      {"sphere off a box corner", ball({1.1f, 1.1f, 0}, 0.8f), cube({0, 0, 0}), false},
      {"sphere on a box face", cube({0, 0, 0}), ball({0, 1.2f, 0}, 0.8f), true},
      {"sphere inside a box", ball({0, 0, 0}, 0.1f), cube({0, 0, 0}, {10, 20, 30}, 3), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shapes::overlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(shapes::overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

}  // namespace
}  // namespace tess
