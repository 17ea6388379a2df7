/*
 * Computes screen rectangles by recursing up to the top canvas or the root, then placing each
 * object inside its parent's result on the way back. Nothing is cached, so a changed anchor or
 * scale shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

namespace tess {
namespace {

RectLayout screenLayout(float unit) {
  return {{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
          glm::vec2(unit)};
}

// The unit already includes the object's own scale, so dividing cancels it and size() reports the
// unscaled size. A zero scale gives 0 instead of a division by zero.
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
    return screenLayout(canvas->scaleFactor());
  }
  // A canvas nested under another one arrives here and is placed like an ordinary element.
  return placeIn(parent != nullptr ? layoutOf(*parent) : screenLayout(1.0f), object);
}

RectLayout RectTransform::placeIn(const RectLayout& outer, const GameObject& object) {
  const auto* rt = object.GetComponent<RectTransform>();
  if (rt == nullptr) return outer;
  const glm::vec2 scale(object.transform().localScale());
  const glm::vec2 boxMin = outer.rect.min() + rt->anchorMin * outer.rect.size();
  const glm::vec2 boxMax = outer.rect.min() + rt->anchorMax * outer.rect.size();
  // Anchors give a box in the parent and sizeDelta is added to it. In an 800x600 parent at unit 2,
  // default anchors, pivot and sizeDelta give a 200x200 rectangle at (300, 200).
  const glm::vec2 size = ((boxMax - boxMin) + rt->sizeDelta * outer.unit) * scale;
  const glm::vec2 pivotPoint =
      glm::mix(boxMin, boxMax, rt->pivot) + rt->anchoredPosition * outer.unit;
  const glm::vec2 origin = pivotPoint - rt->pivot * size;
  return {{origin.x, origin.y, size.x, size.y}, outer.unit * scale};
}

glm::vec2 RectTransform::size() const {
  return inUnits(layoutOf(gameObject()));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const GameObject* parent = gameObject().parent();
  const glm::vec2 parentSize = inUnits(parent != nullptr ? layoutOf(*parent) : screenLayout(1.0f));
  // Solves placeIn's size formula for sizeDelta: with anchors 0 to 1 in a 400-unit parent, a size
  // of 300 stores -100.
  sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

}  // namespace tess
