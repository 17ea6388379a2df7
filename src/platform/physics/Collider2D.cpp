/*
 * Answers point and bounds queries for flat box, circle and polygon colliders. The object's world
 * matrix is reduced to a 2D affine map, which each shape uses in contains() to test a point and in
 * hull() to give the world points that bounds() encloses. Enabling and disabling add the collider
 * to the physics world and remove it.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace tess {
namespace {

float scaleOf(const glm::vec2& axis) {
  return glm::length(axis);
}

}  // namespace

bool Affine2::unapply(const glm::vec2& world, glm::vec2& local) const {
  const float det = glm::determinant(linear);
  // A transform squashed to a line or point has no inverse; callers then treat the point as
  // outside.
  if (std::abs(det) < 1e-12f) return false;
  local = glm::inverse(linear) * (world - translation);
  return true;
}

Affine2 Collider2D::worldAffine() const {
  const glm::mat4 m = transform().localToWorldMatrix();
  Affine2 a;
  // Keeps the x and y parts of the object's x and y axes, so depth is dropped and an object tilted
  // out of the plane is tested by its foreshortened outline.
  a.linear = glm::mat2(glm::vec2(m[0]), glm::vec2(m[1]));
  a.translation = glm::vec2(m[3]);
  return a;
}

bool Collider2D::OverlapPoint(const glm::vec2& world) const {
  if (!isActiveAndEnabled()) return false;
  return contains(worldAffine(), world);
}

Bounds Collider2D::bounds() const {
  const std::vector<glm::vec2> corners = hull(worldAffine());
  Bounds b;
  const float z = transform().position().z;
  // A polygon without points has no hull, so the box just sits at the object's position.
  if (corners.empty()) {
    b.center = transform().position();
    return b;
  }
  b.center = glm::vec3(corners.front(), z);
  for (const glm::vec2& c : corners) b.Encapsulate(glm::vec3(c, z));
  return b;
}

void Collider2D::OnEnable() {
  PhysicsWorld::get().add(this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::find()) world->remove(this);
}

bool BoxCollider2D::contains(const Affine2& toWorld, const glm::vec2& world) const {
  glm::vec2 local;
  if (!toWorld.unapply(world, local)) return false;
  // Measured in the box's own space, so rotation and scale need no further handling. Points on the
  // edge count as inside.
  const glm::vec2 d = glm::abs(local - offset);
  const glm::vec2 half = glm::abs(size) * 0.5f;
  return d.x <= half.x && d.y <= half.y;
}

std::vector<glm::vec2> BoxCollider2D::hull(const Affine2& toWorld) const {
  const glm::vec2 h = size * 0.5f;
  return {toWorld.apply(offset + glm::vec2(-h.x, -h.y)),
          toWorld.apply(offset + glm::vec2(h.x, -h.y)), toWorld.apply(offset + glm::vec2(h.x, h.y)),
          toWorld.apply(offset + glm::vec2(-h.x, h.y))};
}

glm::vec2 CircleCollider2D::worldCenter() const {
  return worldAffine().apply(offset);
}

float CircleCollider2D::worldRadius() const {
  const Affine2 a = worldAffine();
  // The larger axis scale wins and the circle stays round: radius 0.5 under scale (2, 3) gives
  // 1.5.
  return std::abs(radius) * std::max(scaleOf(a.linear[0]), scaleOf(a.linear[1]));
}

bool CircleCollider2D::contains(const Affine2& toWorld, const glm::vec2& world) const {
  const float r =
      std::abs(radius) * std::max(scaleOf(toWorld.linear[0]), scaleOf(toWorld.linear[1]));
  const glm::vec2 d = world - toWorld.apply(offset);
  return glm::dot(d, d) <= r * r;
}

std::vector<glm::vec2> CircleCollider2D::hull(const Affine2& toWorld) const {
  const float r =
      std::abs(radius) * std::max(scaleOf(toWorld.linear[0]), scaleOf(toWorld.linear[1]));
  const glm::vec2 c = toWorld.apply(offset);
  // Two opposite corners of the surrounding square are enough for bounds(); they are not an
  // outline of the circle.
  return {c - glm::vec2(r), c + glm::vec2(r)};
}

bool PolygonCollider2D::contains(const Affine2& toWorld, const glm::vec2& world) const {
  // Also keeps size() - 1 below from wrapping around on an empty list.
  if (points.size() < 3) return false;
  glm::vec2 p;
  if (!toWorld.unapply(world, p)) return false;
  p -= offset;
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const glm::vec2& a = points[i];
    const glm::vec2& b = points[j];
    // Counts the edges crossed going right from the point; an odd count means inside. For a square
    // from 0 to 2 and the point (1, 1), only the edge at x = 2 passes 1 < x, so it is inside. The
    // first test skips horizontal edges, so the division never meets b.y equal to a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

std::vector<glm::vec2> PolygonCollider2D::hull(const Affine2& toWorld) const {
  std::vector<glm::vec2> out;
  out.reserve(points.size());
  // The offset is added before the transform, matching contains(), which subtracts it after the
  // inverse.
  for (const glm::vec2& p : points) out.push_back(toWorld.apply(p + offset));
  return out;
}

}  // namespace tess
