// A scroll view: a viewport (this object's rectangle unless another is named) through which a
// larger content rectangle is seen and moved. The content follows a pointer dragged anywhere
// over the view (a press that starts on a button inside it and then moves is a drag, not a
// click), the mouse wheel turned over it, and the page steps its buttons call. It never leaves
// its ends: a content taller than the viewport keeps its top at or above the viewport's top and
// its bottom at or below the viewport's bottom; a shorter one stays at the top (and, across,
// at the left). The pointer finds the view through a raycast-target graphic on it or inside
// it: give the viewport a clear image.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"

namespace tess {

class ScrollRect : public Behaviour {
 public:
  Handle<RectTransform> content;
  // Empty: this object's own rectangle.
  Handle<RectTransform> viewport;
  bool vertical = true;
  bool horizontal = false;
  // Reference units the content moves per notch of the wheel.
  float scrollSensitivity = 120.0f;

  // Moves the content by this much in reference units (y > 0 up, to show what lies below; x > 0
  // left, to show what lies to the right), then keeps it inside its ends.
  void ScrollBy(const glm::vec2& delta);
  // A viewport's height less a tenth, so the last line seen stays in sight (down / up).
  void PageDown();
  void PageUp();
  // Keeps the content inside its ends (after its size changed).
  void Clamp();

  // How far the content can move, in reference units, and where it stands in that range (0 at
  // the top or left, 1 at the bottom or right; 0 when it cannot move).
  glm::vec2 scrollRange() const;
  glm::vec2 normalizedPosition() const;

  // Pointer moments, from the event system.
  void OnBeginDrag(const glm::vec2& screenPoint);
  void OnDrag(const glm::vec2& screenPoint);
  void OnScroll(const glm::vec2& wheel);

 private:
  RectTransform* contentRect() const { return content.get(); }
  Rect viewRect() const;
  // Screen pixels per reference unit of the content's position.
  glm::vec2 contentUnit() const;
  // The content's offset from its resting place (top-left in the viewport), in reference units.
  glm::vec2 offset() const;
  void moveBy(const glm::vec2& screenDelta);

  glm::vec2 dragFrom_{0.0f};
};

}  // namespace tess
