// The wrong tap's answer with reduced motion: instead of the shake and the blur, a red outline
// around the screen's edge pulses in and out in the same time. It is one interface canvas under
// the GlobalObject's object (so it outlives scene loads), made on first use and active only
// while it shows.
#pragma once

#include "platform/engine/Color.h"

namespace tess {

class GameObject;
class Image;

class WrongTapOutline {
 public:
  static constexpr const char* NAME = "WrongTapOutline";
  static constexpr Color RED{0.85f, 0.2f, 0.18f, 1.0f};
  // In front of every screen's canvases.
  static constexpr int SORTING_ORDER = 1000;

  // Shows the outline at this strength, 0..1 (0 hides it), on the object that keeps it.
  static void show(GameObject& holder, float strength);
  // The outline's picture under the holder, or nullptr before its first showing.
  static Image* find(GameObject& holder);
};

}  // namespace tess
