// A slider: a value between minValue and maxValue, set in code or by pressing and dragging along
// the slider's rectangle. The value is always kept inside the range (a value that is not a number
// reads as minValue); onValueChanged hears the new value whenever it changes. The fill rectangle
// stretches from the start to the value (or, when its image is a filled one, shows that share of
// its picture and keeps its place), the handle stands at the value. A press or drag takes the
// value at the pointer along the handle's parent (the slide area, which may be inset so the knob
// stays on the track), or along the slider itself without a handle.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tess {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Event onValueChanged;  // argument: the new value

  // Awake for scene data, Start again for sliders set up in code after they were added.
  void Awake() override;
  void Start() override { Awake(); }

  void setValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a share of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void OnPointerDown(const glm::vec2& screenPoint) override;
  void OnDrag(const glm::vec2& screenPoint) override;
  bool keepsDrag() const override { return true; }

 private:
  float clampToRange(float v) const;
  void refreshVisuals();
  void setFromPointer(const glm::vec2& screenPoint);
};

}  // namespace tess
