// State hooks: small classes attached by data to states of an animator controller. The
// Animator tells a hook when its state is entered, every animation step while the state plays
// and when the state is left; the hook acts on the animator's object (animator.gameObject()).
//
// A hook type is registered like a component (TypeRegistry, with .base<StateMachineBehaviour>()
// and its fields), so a controller file names it and sets its fields the way a scene does. Hook
// instances belong to their Animator, one per state that lists it; they are never attached to
// an object, so a hook reaches the scene only through the Animator it is given.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tess {

class Animator;

class StateMachineBehaviour : public Component {
 public:
  virtual void OnStateEnter(Animator& animator, const std::string& state) {}
  virtual void OnStateUpdate(Animator& animator, const std::string& state) {}
  virtual void OnStateExit(Animator& animator, const std::string& state) {}
};

}  // namespace tess
