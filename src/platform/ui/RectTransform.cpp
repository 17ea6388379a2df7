/*
 * Works out where an element stands on screen from its anchors, pivot, size and offset. layoutOf
 * climbs the parents to a top canvas or the root, and placeIn then applies one element at a time
 * on the way back down. Nothing is cached, so a changed field or screen size counts from the next
 * call, at the cost of a walk per call.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

namespace tess {
namespace {

RectLayout screenLayout(float unit) {
  return {{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
          glm::vec2(unit)};
}

// The half pixel of slack absorbs float rounding from anchors and scales; an exact test could miss
// a full-screen layer and lose its children the safe area.
bool isWholeScreen(const Rect& r) {
  constexpr float slack = 0.5f;
  return std::abs(r.x) <= slack && std::abs(r.y) <= slack &&
         std::abs(r.width - static_cast<float>(Screen::width())) <= slack &&
         std::abs(r.height - static_cast<float>(Screen::height())) <= slack;
}

// A scale of zero makes the unit zero; the size then reads as 0 instead of dividing by it.
glm::vec2 inUnits(const RectLayout& l) {
  return {l.unit.x != 0.0f ? l.rect.width / l.unit.x : 0.0f,
          l.unit.y != 0.0f ? l.rect.height / l.unit.y : 0.0f};
}

}  // namespace

RectLayout RectTransform::layoutOf(const GameObject& object) {
  const GameObject* parent = object.parent();
  // A top canvas covers the screen.
  if (const auto* canvas = object.GetComponent<Canvas>();
      canvas != nullptr &&
      (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr)) {
    // The canvas' own RectTransform is not read here; a canvas nested in another is placed like an
    // ordinary element.
    return screenLayout(canvas->scaleFactor());
  }
  return placeIn(parent != nullptr ? layoutOf(*parent) : screenLayout(1.0f), object);
}

Rect RectTransform::safeArea() {
  const Screen::SafeAreaInsets in = Screen::safeAreaInsets();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Insets larger than the screen give an empty rectangle at its edge, not a negative size.
  const float left = std::min(in.left, w), bottom = std::min(in.bottom, h);
  return {left, bottom, std::max(w - left - in.right, 0.0f), std::max(h - bottom - in.top, 0.0f)};
}

Rect RectTransform::anchorFrame(const Rect& parent) const {
  const bool fullLayer =
      anchorMin == glm::vec2(0.0f) && anchorMax == glm::vec2(1.0f) && sizeDelta == glm::vec2(0.0f);
  if (bleed || fullLayer || !isWholeScreen(parent)) return parent;
  return safeArea();
}

RectLayout RectTransform::placeIn(const RectLayout& outer, const GameObject& object) {
  const auto* rt = object.GetComponent<RectTransform>();
  if (rt == nullptr) return outer;
  const glm::vec2 scale(object.transform().localScale());
  const Rect frame = rt->anchorFrame(outer.rect);
  const glm::vec2 boxMin = frame.min() + rt->anchorMin * frame.size();
  const glm::vec2 boxMax = frame.min() + rt->anchorMax * frame.size();
  // With a frame 1000 wide from 0, anchors 0.25 to 0.75, unit 2, sizeDelta 20 and scale 1, the box
  // runs 250 to 750 and the size is 540.
  const glm::vec2 size = ((boxMax - boxMin) + rt->sizeDelta * outer.unit) * scale;
  const glm::vec2 pivotPoint =
      glm::mix(boxMin, boxMax, rt->pivot) + rt->anchoredPosition * outer.unit;
  // Continuing, pivot 0.5 and offset 10 put the pivot at 520 and the left edge at 250. The offset
  // uses the parent's unit, so the element's own scale leaves the pivot in place.
  const glm::vec2 origin = pivotPoint - rt->pivot * size;
  return {{origin.x, origin.y, size.x, size.y}, outer.unit * scale};
}

glm::vec2 RectTransform::size() const {
  return inUnits(layoutOf(gameObject()));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const GameObject* parent = gameObject().parent();
  RectLayout outer = parent != nullptr ? layoutOf(*parent) : screenLayout(1.0f);
  outer.rect = anchorFrame(outer.rect);
  const glm::vec2 parentSize = inUnits(outer);
  // Anchors 0 to 1 in a parent 400 units wide with size 300 give sizeDelta -100. The element's own
  // scale is left out, as size() divides it away too.
  sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

}  // namespace tess
