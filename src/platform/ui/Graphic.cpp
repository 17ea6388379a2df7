/*
 * Answers a graphic's questions about its surroundings by searching its object and those above it
 * on each call, so moving it to another parent needs no update here.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

namespace tess {

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::isShown() const {
  const Canvas* c = canvas();
  return isActiveAndEnabled() && c != nullptr && c->isShown();
}

Selectable* Graphic::controlOfFace() const {
  return faceOf_.get();
}

}  // namespace tess
