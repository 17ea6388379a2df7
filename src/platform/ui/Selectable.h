// The base of the controls a pointer works (buttons, toggles, sliders, drop-downs). A pointer
// reaches a control through the front-most shown graphic under it: the graphic's own object or
// the nearest one above it that carries a control. A control that is not interactable still
// stops the pointer from reaching what lies behind it.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace tess {

class Image;

class Selectable : public Behaviour {
 public:
  bool interactable = true;

  void OnEnable() override;
  void OnDisable() override;

  // The picture on the control's own object (the one pointers find), or nullptr.
  Image* image() const;

  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  // Pointer moments, called by the event system while the control is interactable.
  virtual void OnPointerDown(const glm::vec2& /*screenPoint*/) {}
  virtual void OnDrag(const glm::vec2& /*screenPoint*/) {}
  virtual void OnPointerUp(const glm::vec2& /*screenPoint*/) {}
  // Pressed and released over this same control.
  virtual void OnPointerClick() {}
  // A control that follows the pointer while held (a slider) keeps a press that moves; any other
  // gives it up to a scroll view around it, so dragging a list over its buttons scrolls it.
  virtual bool keepsDrag() const { return false; }
};

}  // namespace tess
