/*
 * Places box and sphere colliders in world space and answers ray and bounds queries on the result.
 * Each query calls worldShape() afresh, so it follows the object's current transform, while
 * enabling and disabling add the collider to the physics world and remove it.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tess {

Bounds Collider::bounds() const {
  return shapes::bounds(worldShape());
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!isActiveAndEnabled() || glm::dot(ray.direction, ray.direction) <= 0.0f) return false;
  // With unit length, distances are in world units however long the caller's direction is; a zero
  // direction was turned away above because it cannot be normalized. hit is written only on
  // success.
  const Ray unit{ray.origin, glm::normalize(ray.direction)};
  RayEntry entry;
  if (!shapes::rayEntry(worldShape(), unit, entry) || entry.distance > maxDistance) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = entry.distance;
  hit.point = unit.GetPoint(entry.distance);
  hit.normal = entry.normal;
  return true;
}

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
  PhysicsWorld::get().add(this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::find()) world->remove(this);
}

WorldShape BoxCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  s.center = transform().TransformPoint(center);
  s.axes = glm::mat3_cast(transform().rotation());
  s.half = glm::abs(transform().lossyScale() * size) * 0.5f;
  return s;
}

WorldShape SphereCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  s.center = transform().TransformPoint(center);
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  // Scale (1, -3, 2) with radius 0.5 gives 1.5.
  s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  return s;
}

}  // namespace tess
