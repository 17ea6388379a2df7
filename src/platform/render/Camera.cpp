/*
 * Finds the enabled cameras of the running world and converts between world space, screen pixels
 * and rays. The camera's position and rotation give the view matrix, while the lens settings and
 * the current screen shape give the projection. Projection, point conversion and picking rays
 * share one widening factor for narrow screens, so what is drawn and what is picked agree. Results
 * follow the current screen size, as nothing is cached here.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <functional>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace tess {
namespace {

// Every enabled camera on an active object of the world, in hierarchy order.
std::vector<Camera*> worldCameras() {
  std::vector<Camera*> out;
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return out;
  for (Scene* scene : engine->worldScenes()) {
    for (const auto& root : scene->roots()) {
      root->visit([&out](GameObject& o) {
        if (!o.activeSelf()) return false;
        for (Camera* c : o.GetComponents<Camera>()) {
          if (c->enabled()) out.push_back(c);
        }
        return true;
      });
    }
  }
  return out;
}

}  // namespace

Camera* Camera::main() {
  const std::vector<Camera*> cameras = worldCameras();
  for (Camera* c : cameras) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = worldCameras();
  // A stable sort keeps hierarchy order among cameras of equal depth.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

float Camera::aspect() {
  const int h = Screen::height();
  return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
  // The object's scale is left out, so view-space distances stay in world units.
  return glm::translate(glm::mat4(1.0f), transform().position()) *
         glm::mat4_cast(transform().rotation());
}

glm::mat4 Camera::viewMatrix() const {
  return glm::inverse(cameraToWorldMatrix());
}

float Camera::viewHeightScale() const {
  if (!fitDesignArea) return 1.0f;
  const float design =
      static_cast<float>(Screen::DesignWidth) / static_cast<float>(Screen::DesignHeight);
  // With a design ratio of 0.5 on a screen of ratio 0.4 this gives 1.25: the view grows taller
  // until its width is the designed one again. Wider screens keep 1.
  return std::max(1.0f, design / aspect());
}

float Camera::shownFieldOfView() const {
  const float halfAngle = glm::radians(fieldOfView) * 0.5f;
  // The scale applies to the tangent, not the angle: 90 degrees at scale 1.25 becomes about 102.7,
  // not 112.5.
  return glm::degrees(2.0f * std::atan(std::tan(halfAngle) * viewHeightScale()));
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const glm::vec2 half = viewHalfExtents(0.0f);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(shownFieldOfView()), aspect(), nearClipPlane,
                               farClipPlane);
}

glm::vec2 Camera::viewHalfExtents(float distance) const {
  // Uses the raw fieldOfView because the scale is multiplied in here; shownFieldOfView() would
  // apply it twice.
  const float halfHeight =
      (orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f)) *
      viewHeightScale();
  return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 view = glm::vec3(viewMatrix() * glm::vec4(world, 1.0f));
  const glm::vec2 half = viewHalfExtents(view.z);
  const glm::vec2 ndc(view.x / half.x, view.y / half.y);
  // The z returned is the depth along the view axis, which ScreenToWorldPoint needs to reverse the
  // conversion.
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
          (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 ndc(screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
                      screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f);
  const glm::vec2 half = viewHalfExtents(screen.z);
  const glm::vec4 view(ndc.x * half.x, ndc.y * half.y, screen.z, 1.0f);
  return glm::vec3(cameraToWorldMatrix() * view);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  Ray ray;
  ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) {
    ray.direction = transform().forward();
  } else {
    // Perspective rays fan out from the camera through the near-plane point, so nearClipPlane must
    // not be 0, or there is no direction to normalize.
    ray.direction = glm::normalize(ray.origin - transform().position());
  }
  return ray;
}

}  // namespace tess
