/*
 * Turns a click into onClick, but only while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace tess {

void Button::OnPointerClick() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace tess
