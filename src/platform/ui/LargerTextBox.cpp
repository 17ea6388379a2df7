#include "platform/ui/LargerTextBox.h"

#include <algorithm>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComfortOptions.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tess {

void LargerTextBox::Awake() {
  ownScale_ = gameObject().transform().localScale();
  // Its labels grow with the box, not again by themselves on top of it.
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    if (auto* text = o.GetComponent<Text>()) text->grownWithItsBox = true;
    for (const auto& child : o.children()) mark(*child);
  };
  mark(gameObject());
}

// Once a frame a comparison; the scale changes only when the option or the room does.
void LargerTextBox::follow() {
  float wanted = ComfortOptions::current().textScale();
  if (wanted > 1.0f) {
    // Never wider than its canvas: a box as wide as the screen grows less.
    GameObject* top = &gameObject();
    while (top->parent() != nullptr && top->GetComponent<Canvas>() == nullptr) top = top->parent();
    const float room = RectTransform::layoutOf(*top).rect.width;
    const float width = RectTransform::layoutOf(gameObject()).rect.width / factor_;
    if (room > 0.0f && width > 0.0f) wanted = std::clamp(room / width, 1.0f, wanted);
  }
  if (wanted == factor_) return;
  factor_ = wanted;
  gameObject().transform().setLocalScale(
      {ownScale_.x * factor_, ownScale_.y * factor_, ownScale_.z});
}

}  // namespace tess
