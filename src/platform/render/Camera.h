// The scene's cameras: where the view stands, what it shows (an orthographic box or a perspective
// frustum), and the conversions between world points, screen pixels and screen rays that touch
// handling and placement code use. A camera looks along its object's forward (+z) from the
// object's position; the object's scale does not change the view. Screen points are in logical
// pixels from the bottom-left corner (Screen.h); a screen point's z is the distance in front of
// the camera along its forward.
//
// View space is left-handed: +x right, +y up, +z forward. The projection maps the visible range
// to normalised device coordinates -1..1 on every axis (near plane at -1).
//
// Scenes are laid out on the design area (Screen::DesignWidth x DesignHeight, portrait). A camera
// that fits the design area (the default) reads its orthographicSize and fieldOfView as its view
// on a screen of the design area's shape; on a narrower screen its view grows taller, so that the
// design area's width stays whole and the longer side shows more of the scene, and on a wider one
// it keeps its height and shows more at the sides. Either way the design area is all on screen.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/physics/Ray.h"

namespace tess {

class Camera : public Behaviour {
 public:
  bool orthographic = true;
  // Half the view height in world units (orthographic cameras).
  float orthographicSize = 5.0f;
  // Vertical opening angle in degrees (perspective cameras).
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // What the picture is cleared to before the scene is drawn.
  Color backgroundColor = Color::black();
  // Cameras draw in rising depth order; the higher one draws over the lower.
  float depth = 0.0f;
  // Keeps the design area whole on every screen shape (off: the view height is the size as set,
  // whatever the screen's width; Scale2dCamera fits its camera itself).
  bool fitDesignArea = true;

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled
  // camera on an active object (hierarchy order of the loaded scenes); nullptr when there is none.
  static Camera* main();
  // Every enabled camera on an active object, in drawing order (rising depth, then hierarchy).
  static std::vector<Camera*> allCameras();

  // Width over height of the screen.
  static float aspect();

  // How much taller than its set size the view is on this screen: 1 on the design area's shape
  // and wider screens, more on narrower ones (fitting cameras only).
  float viewHeightScale() const;
  // Half the view's width and height at a distance in front of the camera (any distance for an
  // orthographic camera), as this screen shows it.
  glm::vec2 viewHalfExtents(float distance) const;
  // The vertical opening angle in degrees this screen shows (perspective cameras).
  float shownFieldOfView() const;

  glm::mat4 viewMatrix() const;
  glm::mat4 cameraToWorldMatrix() const;
  glm::mat4 projectionMatrix() const;

  // World point -> (x, y) in screen pixels from the bottom-left, z = distance in front.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Screen point (x, y pixels, z = distance in front) -> world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // The ray from the near plane through a screen point (its z is not used), direction of length 1.
  Ray ScreenPointToRay(const glm::vec3& screen) const;
};

}  // namespace tess
