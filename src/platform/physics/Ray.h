// A half-line in world space: the camera's screen rays and the 3D ray casts use it.
#pragma once

#include <glm/glm.hpp>

namespace tess {

struct Ray {
  glm::vec3 origin{0.0f};
  // Kept of length 1 by the camera; a ray cast normalises what it is given.
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tess
