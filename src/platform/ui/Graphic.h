// The base of every visible user-interface element (texts, images): its colour, and whether
// pointers find it (raycastTarget). It is shown while it is enabled, its object is active and it
// sits on a shown canvas.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"

namespace tess {

class Canvas;
class Selectable;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Rect screenRect() const { return RectTransform::screenRectOf(gameObject()); }
  // The canvas it is drawn on, or nullptr when there is none above it.
  Canvas* canvas() const;
  bool isShown() const;
  // The control this graphic is the picture of (the one pointers find), or nullptr.
  Selectable* controlOfFace() const;

 private:
  friend class Selectable;
  Handle<Selectable> faceOf_;  // set by the control while it is enabled
};

}  // namespace tess
