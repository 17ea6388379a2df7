// A second keeper of a pair of sound sources, with a single instance that survives scene loads
// (a second copy, in a scene loaded later, removes its own object). Nothing plays through it:
// the game's music and effects use the sources of GlobalObject.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class AudioSource;

class AudioManager : public Behaviour {
 public:
  Handle<AudioSource> audioBGM;           // music source, set in the scene
  Handle<AudioSource> effectAudioSource;  // effect source, set in the scene

  // The first AudioManager made, or nullptr.
  static AudioManager* Instance() { return instance.get(); }

  void Awake() override;

 private:
  static inline Handle<AudioManager> instance;
};

}  // namespace tess
