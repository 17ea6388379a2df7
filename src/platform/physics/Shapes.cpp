/*
 * Exact geometry for oriented boxes and spheres. The public functions at the end pick a helper by
 * the shape's kind; overlap swaps its arguments so that a sphere, if there is one, comes first.
 * The box code relies on unit, mutually perpendicular axes, because it uses the transpose as the
 * inverse rotation. The ray code relies on a direction of length 1, so that its parameter is a
 * distance.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tess::shapes {
namespace {

constexpr float kParallel = 1e-8f;

// Cuts the ray against three pairs of faces and keeps the latest entry and the earliest exit. For
// half sizes of 1 and a ray from z = -5 along +z, the z faces give 4 and 6, so it enters at 4 with
// normal (0, 0, -1).
bool rayBox(const WorldShape& box, const Ray& ray, RayEntry& entry) {
  // In the box's own frame the box is axis-aligned; distances along the ray are unchanged.
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const glm::vec3 o = toLocal * (ray.origin - box.center);
  const glm::vec3 d = toLocal * ray.direction;
  float enter = -INFINITY, leave = INFINITY;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them: it misses if it runs outside them,
    // otherwise they set no limit. This also avoids dividing by almost zero.
    if (std::abs(d[i]) < kParallel) {
      if (std::abs(o[i]) > box.half[i]) return false;
      continue;
    }
    float t1 = (-box.half[i] - o[i]) / d[i];
    float t2 = (box.half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  // A negative entry means the ray starts inside the box or the box lies behind it. No entry axis
  // means the direction was practically zero.
  if (enterAxis < 0 || enter < 0.0f) return false;
  glm::vec3 localNormal(0.0f);
  localNormal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  entry.distance = enter;
  entry.normal = box.axes * localNormal;
  return true;
}

// Solves the quadratic for the nearer crossing. With radius 1 and a start 5 away aimed at the
// centre, c = 24, b = -5 and disc = 1, so t = 4.
bool raySphere(const WorldShape& sphere, const Ray& ray, RayEntry& entry) {
  const glm::vec3 m = ray.origin - sphere.center;
  const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
  if (c < 0.0f) return false;  // starts inside
  const float b = glm::dot(m, ray.direction);
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  const float t = -b - std::sqrt(disc);
  if (t < 0.0f) return false;
  entry.distance = t;
  entry.normal = glm::normalize(ray.GetPoint(t) - sphere.center);
  return true;
}

// Clamping in the box's frame leaves a point inside the box where it is, so a sphere centred
// inside has distance zero and touches.
glm::vec3 closestPointOnBox(const WorldShape& box, const glm::vec3& p) {
  const glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
  return box.center + box.axes * glm::clamp(local, -box.half, box.half);
}

// Half the length of a box's shadow on an axis.
float projectedRadius(const WorldShape& box, const glm::vec3& axis) {
  float r = 0.0f;
  for (int i = 0; i < 3; ++i) r += box.half[i] * std::abs(glm::dot(box.axes[i], axis));
  return r;
}

bool boxBox(const WorldShape& a, const WorldShape& b) {
  // Separating axes: the faces of both boxes and the cross products of their edges.
  const glm::vec3 between = b.center - a.center;
  auto separated = [&](const glm::vec3& axis) {
    if (glm::dot(axis, axis) < 1e-10f) return false;  // parallel edges: covered by the faces
    const glm::vec3 n = glm::normalize(axis);
    // The strict comparison makes boxes that just meet count as touching. One separating axis is
    // enough to prove them apart.
    return std::abs(glm::dot(between, n)) > projectedRadius(a, n) + projectedRadius(b, n);
  };
  for (int i = 0; i < 3; ++i) {
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
    }
  }
  return true;
}

bool sphereTouches(const WorldShape& sphere, const WorldShape& other) {
  const glm::vec3 nearest =
      other.kind == WorldShape::Kind::Box ? closestPointOnBox(other, sphere.center) : other.center;
  // For a box only the sphere's own radius counts, since nearest is already on or in the box. Two
  // spheres of radius 1 and 2 touch up to 3 apart.
  const float reach =
      sphere.radius + (other.kind == WorldShape::Kind::Sphere ? other.radius : 0.0f);
  const glm::vec3 d = nearest - sphere.center;
  return glm::dot(d, d) <= reach * reach;
}

}  // namespace

bool rayEntry(const WorldShape& shape, const Ray& ray, RayEntry& entry) {
  return shape.kind == WorldShape::Kind::Box ? rayBox(shape, ray, entry)
                                             : raySphere(shape, ray, entry);
}

bool overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == WorldShape::Kind::Sphere) return sphereTouches(a, b);
  if (b.kind == WorldShape::Kind::Sphere) return sphereTouches(b, a);
  return boxBox(a, b);
}

Bounds bounds(const WorldShape& shape) {
  Bounds out;
  out.center = shape.center;
  if (shape.kind == WorldShape::Kind::Sphere) {
    out.extents = glm::vec3(shape.radius);
  } else {
    // Each axis adds its absolute reach in x, y and z: a unit half-size box turned 45 degrees
    // about z reaches about 1.414 in x and y.
    for (int i = 0; i < 3; ++i) out.extents += glm::abs(shape.axes[i]) * shape.half[i];
  }
  return out;
}

}  // namespace tess::shapes
