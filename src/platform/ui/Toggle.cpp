/*
 * Clicks go through setIsOn, which stores the value and updates the graphic before listeners run,
 * and stops early when nothing changes.
 */
#include "platform/ui/Toggle.h"

namespace tess {

void Toggle::OnPointerClick() {
  if (IsInteractable()) setIsOn(!isOn);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  refreshGraphic();
}

void Toggle::refreshGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn);
}

}  // namespace tess
