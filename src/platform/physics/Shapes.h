// The world-space solids behind the 3D colliders (an oriented box, a sphere) and the exact tests
// between them: ray entry, overlap, and the axis-aligned box around each.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Bounds.h"
#include "platform/physics/Ray.h"

namespace tess {

struct WorldShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  // Box: the columns are the box's unit axes; half sizes along them.
  glm::mat3 axes{1.0f};
  glm::vec3 half{0.0f};
  // Sphere.
  float radius = 0.0f;
};

// Where a ray enters a solid.
struct RayEntry {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
};

namespace shapes {

// The ray (direction of length 1) enters the solid at a distance >= 0. A ray that starts inside
// the solid does not hit it, so a large collider around the camera cannot swallow every tap.
bool rayEntry(const WorldShape& shape, const Ray& ray, RayEntry& entry);
// The two solids share at least one point (touching counts).
bool overlap(const WorldShape& a, const WorldShape& b);
Bounds bounds(const WorldShape& shape);

}  // namespace shapes
}  // namespace tess
