#include "framework/DefaultState.h"

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

namespace tess {

void DefaultState::OnStateEnter(Animator& animator, const std::string& state) {
  // The bridge level's controller answers this message by name.
  if (state == "animStars") animator.gameObject().SendMessage("OnEnterStarsState");
}

bool DefaultState::driftBird(Animator& animator, const std::string& state) {
  float dz = 0.0f;
  if (state == "animBirdFly") {
    dz = BIRD_FLY_STEP;
  } else if (state == "animBirdSlide") {
    dz = -BIRD_SLIDE_STEP;
  } else {
    return false;
  }
  // A step per animation frame; a paused level holds the bird where it is.
  if (GlobalObject::timeStandsStill()) return true;
  Transform& t = animator.gameObject().transform();
  t.setPosition(t.position() + glm::vec3(0.0f, 0.0f, dz));
  return true;
}

void DefaultState::OnStateUpdate(Animator& animator, const std::string& state) {
  driftBird(animator, state);
}

}  // namespace tess
