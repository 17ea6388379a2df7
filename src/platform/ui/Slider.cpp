/*
 * Keeps a number within a range and shows it through a fill and a handle. Pointer input becomes a
 * share from 0 to 1, then a value, which is limited, drawn and finally announced if it changed.
 * The visuals are derived from the value and never read back.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace tess {

void Slider::Awake() {
  // Brings a starting value into range without raising onValueChanged.
  value = clampToRange(value);
  refreshVisuals();
}

float Slider::clampToRange(float v) const {
  // The ends may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (std::isnan(v)) return lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  const float old = value;
  SetValueWithoutNotify(v);
  // Compared after limiting, so pushing past an end already reached raises no event. Listeners run
  // once the visuals match the new value.
  if (value != old) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = clampToRange(v);
  refreshVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also holds for a reversed range: with minValue 10 and maxValue 0, a value of 2.5 gives 0.75.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  if (std::isnan(t)) t = 0.0f;
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const glm::vec2& screenPoint) {
  setFromPointer(screenPoint);
}

void Slider::OnDrag(const glm::vec2& screenPoint) {
  setFromPointer(screenPoint);
}

void Slider::setFromPointer(const glm::vec2& screenPoint) {
  // Along the way the handle travels (its parent), so the knob stays under the pointer.
  const RectTransform* handle = handleRect.get();
  // Without a handle, or with one that has no parent, the slider's own rectangle serves as the
  // track.
  const GameObject* track =
      handle != nullptr && handle->gameObject().parent() ? handle->gameObject().parent() : nullptr;
  const Rect r = RectTransform::screenRectOf(track != nullptr ? *track : gameObject());
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const float length = vertical ? r.height : r.width;
  if (length <= 0.0f) return;
  // On a track starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 from right to
  // left. Points beyond the ends are limited in setNormalizedValue.
  float t = vertical ? (screenPoint.y - r.y) / length : (screenPoint.x - r.x) / length;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
    t = 1.0f - t;
  }
  setNormalizedValue(t);
}

void Slider::refreshVisuals() {
  const int axis =
      (direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom) ? 1
                                                                                               : 0;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    auto* image = fill->gameObject().GetComponent<Image>();
    // A filled image is cut by its amount and its anchors stay untouched; other fills are
    // stretched through their anchors. At 0.25 reversed, these run from 0.75 to 1.
    if (image != nullptr && image->imageType == ImageType::Filled) {
      image->fillMethod = axis == 1 ? FillMethod::Vertical : FillMethod::Horizontal;
      image->fillOrigin = reversed ? 1 : 0;
      image->fillAmount = t;
    } else {
      fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
      fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    // Equal anchors make a point, so the handle moves along the axis without being stretched.
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
  }
}

}  // namespace tess
