// One soft glow pulse on a sprite a moment after the scene opens, to draw the eye to it: after
// delayTime seconds of real time the sprite material's colour rises as (a, a, a, a) with
// a = sin(pi * elapsed / duration) from 0 to 1 and back to 0, in game time; the drawing adds
// that colour over the sprite and around it as a glow.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class GameObjectHightLight : public Behaviour {
 public:
  float duration = 1.0f;   // length of the pulse, game seconds
  float delayTime = 1.0f;  // wait before the pulse, real seconds

  void Start() override;

 private:
  Routine coPulse();
};

}  // namespace tess
