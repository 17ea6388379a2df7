#include "platform/ui/Selectable.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace tess {

void Selectable::OnEnable() {
  // Controls need the pointer step to run.
  Engine::current().service<EventSystem>();
}

Image* Selectable::image() const {
  return gameObject().GetComponent<Image>();
}

}  // namespace tess
