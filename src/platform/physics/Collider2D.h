// Flat colliders for 2D hit tests: a box, a circle and a polygon in the x-y plane of their
// object, placed by the object's world transform (position, rotation and scale; a tilted object
// covers the outline a front view sees). Only an enabled collider on an object active in the
// hierarchy is found by the point queries (Physics2D.h).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"

namespace tess {

// A transform restricted to the x-y plane: world = linear * local + translation.
struct Affine2 {
  glm::mat2 linear{1.0f};
  glm::vec2 translation{0.0f};

  glm::vec2 apply(const glm::vec2& local) const { return linear * local + translation; }
  // The local point of a world point; false when the transform squashes the plane flat.
  bool unapply(const glm::vec2& world, glm::vec2& local) const;
};

class Collider2D : public Behaviour {
 public:
  // The shape's centre in the object's local units.
  glm::vec2 offset{0.0f};

  // The world point lies in (or on the edge of) the shape; false while the collider is disabled
  // or its object inactive.
  bool OverlapPoint(const glm::vec2& world) const;
  // The world box around the shape, at the object's z with no depth: a containment test of a
  // touch's world point should compare x and y (or set the point's z to the box's).
  Bounds bounds() const;
  // The object's transform in the x-y plane.
  Affine2 worldAffine() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual bool contains(const Affine2& toWorld, const glm::vec2& world) const = 0;
  // The outline's world corners (a circle gives its bounding square).
  virtual std::vector<glm::vec2> hull(const Affine2& toWorld) const = 0;

 private:
  friend class PhysicsWorld;
  uint64_t worldId_ = 0;  // set while registered with the physics world
};

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f};

 protected:
  bool contains(const Affine2& toWorld, const glm::vec2& world) const override;
  std::vector<glm::vec2> hull(const Affine2& toWorld) const override;
};

// A circle stays round: its radius grows with the larger of the object's two scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  glm::vec2 worldCenter() const;
  float worldRadius() const;

 protected:
  bool contains(const Affine2& toWorld, const glm::vec2& world) const override;
  std::vector<glm::vec2> hull(const Affine2& toWorld) const override;
};

// A closed outline through its points (local units, offset added), simple or not: a point is
// inside when a line from it crosses the outline an odd number of times.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  bool contains(const Affine2& toWorld, const glm::vec2& world) const override;
  std::vector<glm::vec2> hull(const Affine2& toWorld) const override;
};

}  // namespace tess
