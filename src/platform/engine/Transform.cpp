/*
 * Derives world values from local ones by walking up the parent chain on each call; nothing is
 * cached, so a moved parent shows at once. The world setters convert into the parent's space and
 * store only local values.
 */
#include "platform/engine/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace tess {
namespace {

// fmod keeps the sign, so -90 becomes 270. Results from 359.9995 up snap to 0, so that rounding
// noise such as -0.0001 does not read as 359.9999.
float wrapDegrees(float d) {
  float w = std::fmod(d, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 359.9995f) w = 0.0f;
  return w;
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  // A point is scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  for (Transform* p = parent(); p != nullptr; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

glm::vec3 Transform::position() const {
  Transform* p = parent();
  return p == nullptr ? localPosition_ : p->TransformPoint(localPosition_);
}

void Transform::setPosition(const glm::vec3& worldPosition) {
  Transform* p = parent();
  localPosition_ = p == nullptr ? worldPosition : p->InverseTransformPoint(worldPosition);
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (Transform* p = parent(); p != nullptr; p = p->parent()) q = p->localRotation_ * q;
  return q;
}

void Transform::setRotation(const glm::quat& worldRotation) {
  Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left: a world turn of 90
  // about y under a parent turned 30 stores 60.
  setLocalRotation(p == nullptr ? worldRotation : glm::inverse(p->rotation()) * worldRotation);
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (Transform* p = parent(); p != nullptr; p = p->parent()) s *= p->localScale_;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::quat Transform::quatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
  // The rotation is Ry * Rx * Rz; R(i, j) below is row i, column j (glm stores columns).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&m](int i, int j) { return m[j][i]; };
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sx = glm::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  // Near x = 90 or -90, y and z turn about the same axis and cannot be told apart. z stays 0 and y
  // takes the whole turn: (90, 50, 20) reads back as (90, 30, 0).
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    y = std::atan2(-R(2, 0), R(0, 0));
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace tess
