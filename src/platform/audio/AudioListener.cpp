/*
 * Enters the listener in the engine's audio service on waking and takes it out again on
 * destruction.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace tess {

void AudioListener::Awake() {
  Engine::current().service<AudioSystem>().add(*this);
}

void AudioListener::OnDestroy() {
  // The engine or its service may be absent by now, and then there is no list to leave.
  if (Engine* e = Engine::currentOrNull()) {
    if (AudioSystem* audio = e->findService<AudioSystem>()) audio->remove(*this);
  }
}

}  // namespace tess
