// A state hook for a few scene moves without level code: entering "animStars" tells the bridge
// level its stars are showing, and the bird states move the animated object in depth every frame.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace tess {

class DefaultState : public StateMachineBehaviour {
 public:
  // Depth steps per frame (not scaled by the frame time).
  static constexpr float BIRD_FLY_STEP = 0.025f;
  static constexpr float BIRD_SLIDE_STEP = 0.005f;

  // The bird states' depth drift of the animated object ("animBirdFly" up, "animBirdSlide"
  // down); the flight level's own hook shares it. False for any other state.
  static bool driftBird(Animator& animator, const std::string& state);

  void OnStateEnter(Animator& animator, const std::string& state) override;
  void OnStateUpdate(Animator& animator, const std::string& state) override;
};

}  // namespace tess
