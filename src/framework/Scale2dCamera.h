// Keeps a 2D camera's view as wide as a fixed design width whatever the screen's shape: every
// frame the view height in pixels is targetWidth / screen width * screen height, rounded to the
// nearest whole pixel (halves to the even neighbour), and the orthographic size is half of it in
// world units. With the defaults a 1080 x 1920 screen gives 1138 pixels, size 5.69.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Camera;

class Scale2dCamera : public Behaviour {
 public:
  int targetWidth = 640;         // design width in pixels
  float pixelsToUnits = 100.0f;  // pixels per world unit
  Handle<Camera> targetCamera;   // the camera to fit; the one on this object when empty

  void Awake() override;
  void Update() override;

  // Half the view height in world units for a screen of that size.
  static float orthographicSizeFor(int targetWidth, float pixelsToUnits, int screenWidth,
                                   int screenHeight);
};

}  // namespace tess
