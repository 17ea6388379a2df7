// An axis-aligned box in world space: centre and half extents.
#pragma once

#include <glm/glm.hpp>

namespace tess {

// Derives its corners from the stored pair on demand; a default box is the single point at the
// origin, and Encapsulate grows it from there.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  bool Contains(const glm::vec3& p) const {
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // On x, centre 0 and extent 1 joined with 3 span -1 to 3, giving centre 1 and extent 2.
  void Encapsulate(const glm::vec3& p) {
    const glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

}  // namespace tess
