// Small geometry helpers of the levels: a point flattened onto the screen plane, the signed area
// of three points, whether two segments meet, and the 3D touch test with a ray of limited length.
#pragma once

#include <glm/glm.hpp>

namespace tess {

class GameObject;

class Helper {
 public:
  // How far isTouched3D looks along the camera ray.
  static constexpr float TOUCH_DISTANCE = 1000.0f;

  // (v.x, v.y, 0).
  static glm::vec3 V3(const glm::vec3& v);
  // (a - c) x (b - c) in the x-y plane: twice the signed area of the triangle c, a, b.
  static double Mult(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // The segments aa-bb and cc-dd meet in the x-y plane (touching counts).
  static bool Intersect(const glm::vec3& aa, const glm::vec3& bb, const glm::vec3& cc,
                        const glm::vec3& dd);
  // The nearest 3D collider within TOUCH_DISTANCE on the main camera's ray through the touch is
  // obj's own.
  static bool isTouched3D(GameObject* obj, const glm::vec3& touchPos);
};

}  // namespace tess
