// A push button: a press and a release over it call its onClick listeners.
#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace tess {

class Button : public Selectable {
 public:
  Event onClick;

  void OnPointerClick() override;
};

}  // namespace tess
