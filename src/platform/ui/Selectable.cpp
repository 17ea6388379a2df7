#include "platform/ui/Selectable.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace tess {

void Selectable::OnEnable() {
  // Controls need the pointer step to run.
  Engine::current().service<EventSystem>();
  // The drawing finds the control of a picture without a search (the controls' highlight).
  if (Image* face = image()) face->faceOf_ = handle<Selectable>();
}

void Selectable::OnDisable() {
  if (Image* face = image(); face != nullptr && face->faceOf_ == this) face->faceOf_.reset();
}

Image* Selectable::image() const {
  return gameObject().GetComponent<Image>();
}

}  // namespace tess
