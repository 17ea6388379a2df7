#include "platform/ui/Selectable.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"

namespace tess {

void Selectable::OnEnable() {
  // Controls need the pointer step to run.
  Engine::current().service<EventSystem>();
}

}  // namespace tess
