/*
 * Finds the fader on the animated object and raises its sceneEnding flag when the state is
 * entered; GameState shares the lookup.
 */
#include "framework/GotoNextScene.h"

#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace tess {

// Returns nullptr after logging, so a caller must test the result before it sets a flag.
SceneFadeInOut* GotoNextScene::faderOf(Animator& animator, const std::string& state) {
  auto* fader = animator.gameObject().GetComponent<SceneFadeInOut>();
  if (fader == nullptr) {
    log("State \"", state, "\" of ", animator.gameObject().path(),
        ": the object has no SceneFadeInOut to end the scene with");
  }
  return fader;
}

void GotoNextScene::OnStateEnter(Animator& animator, const std::string& state) {
  if (SceneFadeInOut* fader = faderOf(animator, state)) fader->sceneEnding = true;
}

}  // namespace tess
