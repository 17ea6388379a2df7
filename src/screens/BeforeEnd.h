// The controller of the row "BeforeEnd" near the end of the level table: the music fades out
// and stops (which also stops the run clock), then a complete story goes on to the ending and an
// incomplete one opens the game-over screen's result panel.
//
// The scene provides an object with a BeforeEnd and, somewhere in the scene, the SceneFadeInOut
// every level scene carries (optional field `sceneFadeInOut`; without it the scene's first
// SceneFadeInOut is used).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class SceneFadeInOut;

class BeforeEnd : public Behaviour {
 public:
  // Seconds of the music's fade-out.
  static constexpr float MUSIC_FADE_SECONDS = 2.0f;

  Handle<SceneFadeInOut> sceneFadeInOut;  // the scene's fade

  void Start() override;

  Routine coFadeOutMusic();

 private:
  SceneFadeInOut* fade();
};

}  // namespace tess
