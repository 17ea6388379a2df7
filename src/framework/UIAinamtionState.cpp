/*
 * Starts a sound from an animation callback, finding the AudioSource through the animator passed
 * in, so the hook holds no fields.
 */
#include "framework/UIAinamtionState.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace tess {

void UIAinamtionState::OnStateEnter(Animator& animator, const std::string& state) {
  if (state != "Highlighted") return;
  if (auto* sound = animator.gameObject().GetComponent<AudioSource>()) sound->Play();
}

}  // namespace tess
