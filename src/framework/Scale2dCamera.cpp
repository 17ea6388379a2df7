#include "framework/Scale2dCamera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"

namespace tess {

void Scale2dCamera::Awake() {
  // A camera that is already set wins; if none is found either, the handle stays empty and Update
  // does nothing.
  if (!targetCamera) {
    if (Camera* own = GetComponent<Camera>()) targetCamera = own->handle<Camera>();
  }
}

void Scale2dCamera::Update() {
  Camera* camera = targetCamera.get();
  if (camera == nullptr) return;
  // The size set here is the whole fit: the camera's own design-area fit would widen it again.
  camera->fitDesignArea = false;
  camera->orthographicSize =
      orthographicSizeFor(targetWidth, pixelsToUnits, Screen::width(), Screen::height());
}

float Scale2dCamera::orthographicSizeFor(int targetWidth, float pixelsToUnits, int screenWidth,
                                         int screenHeight) {
  // The casts matter: as integers 640 / 1080 would be 0. The screen width must not be 0.
  const float height = static_cast<float>(targetWidth) / static_cast<float>(screenWidth) *
                       static_cast<float>(screenHeight);
  // nearbyint rounds in the default mode: to nearest, halves to even.
  return std::nearbyint(height) / pixelsToUnits * 0.5f;
}

}  // namespace tess
