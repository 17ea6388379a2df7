// A state hook that acts on the name of the state entered: replay the level, go on to the next
// one, lose the level, return to the game-over screen, or open the achievements or the home menu.
// A state with none of these names does nothing.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace tess {

class GameState : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const std::string& state) override;
};

}  // namespace tess
