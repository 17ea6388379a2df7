/*
 * Awake() settles which copy stays: a later one destroys its own object and returns before it can
 * replace the shared handle.
 */
#include "core/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace tess {

void AudioManager::Awake() {
  if (AudioManager* first = instance.get(); first != nullptr && first != this) {
    Destroy(&gameObject());
    return;
  }
  instance = handle<AudioManager>();
  SceneManager::DontDestroyOnLoad(&gameObject());
}

}  // namespace tess
