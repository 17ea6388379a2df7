// The rectangle of a user-interface element: anchors into its parent's rectangle, a pivot, a size
// and an offset, all in the reference units of its canvas. The rectangle on screen (pixels, origin
// bottom-left) is worked out through the parents' rectangles up to the canvas, which covers the
// screen. An object between two elements that has no RectTransform passes its parent's rectangle
// through unchanged; the object's own transform scale (x, y) scales its rectangle about the
// pivot, and everything below it. Rotation is not taken into account.
//
// The screen's safe area (Screen::safeAreaInsets: notches, rounded corners): an element whose
// parent's rectangle is the whole screen (a canvas' own elements, and those of a full-screen
// layer) anchors to the safe area instead, unless it is a full-screen layer itself (stretched over
// its parent with no size change: a backdrop, an overlay) or marked `bleed` (a picture that runs
// under the notches). So buttons, labels and panels keep clear of the notches while backdrops
// cover the whole screen.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace tess {

class Canvas;

// A rectangle on screen in pixels, origin bottom-left.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const glm::vec2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // The part both rectangles cover (zero size when they do not meet).
  Rect intersection(const Rect& o) const {
    const glm::vec2 lo = glm::max(min(), o.min()), hi = glm::max(lo, glm::min(max(), o.max()));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle on screen and the screen pixels per reference unit at it (the canvas scale times
// the scales above).
struct RectLayout {
  Rect rect;
  glm::vec2 unit{1.0f};
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  // Anchors to the whole screen even where it would anchor to the safe area.
  bool bleed = false;

  // Where this element stands on screen.
  Rect screenRect() const { return screenRectOf(gameObject()); }
  // The element's size in its canvas' reference units.
  glm::vec2 size() const;
  // Sets the size along one axis (reference units) keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle of any object: its RectTransform's, or the one it passes through.
  static Rect screenRectOf(const GameObject& object) { return layoutOf(object).rect; }
  static RectLayout layoutOf(const GameObject& object);
  // Screen pixels per reference unit at this object (the canvas scale times the scales above).
  static glm::vec2 unitOf(const GameObject& object) { return layoutOf(object).unit; }
  // The layout of an object inside its parent's layout (walks down a tree without going back up
  // for every object).
  static RectLayout placeIn(const RectLayout& parent, const GameObject& object);
  // The screen less its safe-area insets.
  static Rect safeArea();

 private:
  // The rectangle this element's anchors are shares of, inside its parent's rectangle.
  Rect anchorFrame(const Rect& parent) const;
};

}  // namespace tess
