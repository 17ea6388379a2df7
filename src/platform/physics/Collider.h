// Solid colliders for 3D ray casts, bounds tests and collisions: a box and a sphere, placed by
// their object's world position, rotation and scale. Only an enabled collider on an object
// active in the hierarchy takes part (Physics.h).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Shapes.h"

namespace tess {

class Collider;
class Rigidbody;

// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  // The outward face direction at the point, of length 1.
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class Collider : public Behaviour {
 public:
  // A trigger reports overlaps as "OnTriggerEnter" instead of "OnCollisionEnter".
  bool isTrigger = false;

  // The world-space axis-aligned box around the collider.
  Bounds bounds() const;
  // The ray meets this collider within maxDistance (the ray starting outside it); false while the
  // collider is disabled or its object inactive.
  bool Raycast(const Ray& ray, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity()) const;
  // The rigid body that carries this collider: one on its object or a parent.
  Rigidbody* attachedRigidbody() const;
  // The collider's solid in world space.
  virtual WorldShape worldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  uint64_t worldId_ = 0;  // set while registered with the physics world
};

// A box turned with its object; its sides scale with the object's world scale.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  WorldShape worldShape() const override;
};

// A sphere stays round: its radius grows with the largest of the object's world scales.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  WorldShape worldShape() const override;
};

}  // namespace tess
