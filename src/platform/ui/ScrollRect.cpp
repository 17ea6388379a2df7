/*
 * Moves a content rectangle behind a view by changing its anchoredPosition. Drags, wheel turns,
 * page steps and Clamp all end in moveBy, which measures both rectangles in screen pixels, limits
 * the offset and converts the move back to reference units. Only the last drag point is
 * remembered; the scroll position is derived from the rectangles when needed.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace tess {

Rect ScrollRect::viewRect() const {
  if (const RectTransform* v = viewport.get()) return v->screenRect();
  return RectTransform::screenRectOf(gameObject());
}

// Taken from the content's parent, since that is the unit its anchoredPosition is multiplied by;
// the content's own scale plays no part.
glm::vec2 ScrollRect::contentUnit() const {
  const GameObject* parent = content.get() ? content->gameObject().parent() : nullptr;
  return parent != nullptr ? RectTransform::layoutOf(*parent).unit : glm::vec2(1.0f);
}

namespace {

// How far the content stands from its resting place, in screen pixels: x how far it moved left
// (its left edge past the view's), y how far it moved up (its top edge past the view's).
glm::vec2 offsetOf(const Rect& content, const Rect& view) {
  return {view.x - content.x, content.max().y - view.max().y};
}

// Zero along an axis where the content is no larger than the view, which pins it to the top or
// left there.
glm::vec2 rangeOf(const Rect& content, const Rect& view) {
  return glm::max(content.size() - view.size(), glm::vec2(0.0f));
}

}  // namespace

void ScrollRect::moveBy(const glm::vec2& screenDelta) {
  RectTransform* c = contentRect();
  if (c == nullptr) return;
  const Rect content = c->screenRect(), view = viewRect();
  const glm::vec2 from = offsetOf(content, view);
  // The offset grows to the left and upward, hence the flipped x. With 500-pixel content in a
  // 300-pixel view the range is 200: from 150, a drag of 80 up is cut at 200 and moves 50.
  glm::vec2 to = from + glm::vec2(-screenDelta.x, screenDelta.y);
  to = glm::clamp(to, glm::vec2(0.0f), rangeOf(content, view));
  // Restored after the clamp, so a locked axis is not even pulled back inside its range.
  if (!horizontal) to.x = from.x;
  if (!vertical) to.y = from.y;
  const glm::vec2 unit = contentUnit();
  const glm::vec2 move(-(to.x - from.x), to.y - from.y);
  if (unit.x != 0.0f) c->anchoredPosition.x += move.x / unit.x;
  if (unit.y != 0.0f) c->anchoredPosition.y += move.y / unit.y;
}

void ScrollRect::ScrollBy(const glm::vec2& delta) {
  const glm::vec2 unit = contentUnit();
  // x is negated because ScrollBy counts left as positive while moveBy takes a screen movement,
  // where right is positive.
  moveBy(glm::vec2(-delta.x * unit.x, delta.y * unit.y));
}

void ScrollRect::PageDown() {
  const float unit = contentUnit().y;
  // A 300-pixel view at unit 2 steps 0.9 * 300 / 2 = 135 units.
  if (unit != 0.0f) ScrollBy({0.0f, 0.9f * viewRect().height / unit});
}

void ScrollRect::PageUp() {
  const float unit = contentUnit().y;
  if (unit != 0.0f) ScrollBy({0.0f, -0.9f * viewRect().height / unit});
}

void ScrollRect::Clamp() {
  // A zero move still passes through the limits in moveBy, which brings content that stands too
  // far back in.
  moveBy(glm::vec2(0.0f));
}

glm::vec2 ScrollRect::scrollRange() const {
  const RectTransform* c = content.get();
  if (c == nullptr) return glm::vec2(0.0f);
  const glm::vec2 unit = contentUnit();
  const glm::vec2 range = rangeOf(c->screenRect(), viewRect());
  return {unit.x != 0.0f ? range.x / unit.x : 0.0f, unit.y != 0.0f ? range.y / unit.y : 0.0f};
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* c = content.get();
  if (c == nullptr) return glm::vec2(0.0f);
  const Rect content = c->screenRect(), view = viewRect();
  // Both are in pixels, so the ratio needs no unit conversion.
  const glm::vec2 range = rangeOf(content, view), at = offsetOf(content, view);
  return {range.x > 0.0f ? std::clamp(at.x / range.x, 0.0f, 1.0f) : 0.0f,
          range.y > 0.0f ? std::clamp(at.y / range.y, 0.0f, 1.0f) : 0.0f};
}

void ScrollRect::OnBeginDrag(const glm::vec2& screenPoint) {
  dragFrom_ = screenPoint;
}

void ScrollRect::OnDrag(const glm::vec2& screenPoint) {
  moveBy(screenPoint - dragFrom_);
  // Advances even when the move was cut at an end, so turning back moves the content at once.
  dragFrom_ = screenPoint;
}

void ScrollRect::OnScroll(const glm::vec2& wheel) {
  // Turning the wheel away from the player shows what is above: the content moves down.
  ScrollBy(glm::vec2(wheel.x, -wheel.y) * scrollSensitivity);
}

}  // namespace tess
