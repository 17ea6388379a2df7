// Components of the drawing demo scene: a camera blur that swells and fades on a loop, and a
// sprite whose texture scrolls.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace tess {

// Swells the main camera's blur to peakSize and back once every period (real seconds), then
// leaves the picture sharp for another period.
class BlurPulse : public Behaviour {
 public:
  float period = 2.0f;
  float peakSize = 6.0f;
  int iterations = 2;
  void Update() override;
};

// Scrolls the texture of its object's sprite renderer; the offset starts over past 5.
class OffsetScroller : public Behaviour {
 public:
  glm::vec2 speed{0.5f, 0.0f};
  void Update() override;
};

void registerRenderDemoTypes();

}  // namespace tess
