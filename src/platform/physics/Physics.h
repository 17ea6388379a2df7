// 3D queries of the current engine's physics world: rays against the enabled colliders of
// active objects, and the world's gravity.
#pragma once

#include <limits>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Ray.h"

namespace tess::Physics {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The nearest collider the ray enters within maxDistance (the first switched on wins a tie).
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity);
// Every collider the ray enters within maxDistance, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity);

glm::vec3 gravity();
void setGravity(const glm::vec3& g);

}  // namespace tess::Physics
