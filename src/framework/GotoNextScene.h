// A state hook that ends the level: entering its state raises sceneEnding on the SceneFadeInOut of
// the animated object.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace tess {

class SceneFadeInOut;

class GotoNextScene : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const std::string& state) override;

  // The fader on the animated object; one log line names the object when it has none.
  static SceneFadeInOut* faderOf(Animator& animator, const std::string& state);
};

}  // namespace tess
