// A state hook of a button's animation: entering "Highlighted" plays the button's sound source,
// if it has one (its highlight sound).
#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace tess {

class UIAinamtionState : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const std::string& state) override;
};

}  // namespace tess
