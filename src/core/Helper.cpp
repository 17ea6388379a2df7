/*
 * Answers geometric questions in the x-y plane and decides whether a screen touch meets a given 3D
 * object. The functions keep no state and do not call one another, so their order is free. Only
 * the touch test depends on the scene, through its main camera and colliders.
 */
#include "core/Helper.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace tess {

glm::vec3 Helper::V3(const glm::vec3& v) {
  return {v.x, v.y, 0.0f};
}

// Widened to double before subtracting, which keeps float rounding out of the sign. With c at the
// origin, a (1,0) and b (0,1) give 1; swapped they give -1.
double Helper::Mult(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return (static_cast<double>(a.x) - c.x) * (static_cast<double>(b.y) - c.y) -
         (static_cast<double>(b.x) - c.x) * (static_cast<double>(a.y) - c.y);
}

bool Helper::Intersect(const glm::vec3& aa, const glm::vec3& bb, const glm::vec3& cc,
                       const glm::vec3& dd) {
  // Boxes apart: the segments cannot meet.
  if (std::max(aa.x, bb.x) < std::min(cc.x, dd.x)) return false;
  // The box tests are needed for segments on one line: (0,0)-(1,0) and (2,0)-(3,0) make both
  // products below 0, which rejects nothing.
  if (std::max(aa.y, bb.y) < std::min(cc.y, dd.y)) return false;
  if (std::max(cc.x, dd.x) < std::min(aa.x, bb.x)) return false;
  if (std::max(cc.y, dd.y) < std::min(aa.y, bb.y)) return false;
  const double ax = aa.x, ay = aa.y, bx = bb.x, by = bb.y;
  const double cx = cc.x, cy = cc.y, dx = dd.x, dy = dd.y;
  // c and d strictly on the same side of aa-bb.
  if (((by - ay) * (cx - ax) - (bx - ax) * (cy - ay)) *
          ((bx - ax) * (dy - ay) - (by - ay) * (dx - ax)) <
      0.0)
    return false;
  // aa and bb strictly on the same side of cc-dd.
  if (((ax - cx) * (dy - cy) - (ay - cy) * (dx - cx)) *
          ((by - cy) * (dx - cx) - (bx - cx) * (dy - cy)) <
      0.0)
    return false;
  return true;
}

bool Helper::isTouched3D(GameObject* obj, const glm::vec3& touchPos) {
  if (obj == nullptr) return false;
  Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(touchPos), hit, TOUCH_DISTANCE)) return false;
  return hit.collider != nullptr && &hit.collider->gameObject() == obj;
}

}  // namespace tess
