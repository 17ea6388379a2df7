// Reveals a picture: every sprite under the object fades in from transparent while the game's
// time stands still (the time scale is 0 for the fade and one more second of real time), then
// OnFadeOutEnd fires. The levels whose answer comes from an earlier drawing show the drawing
// with it. Despite its name, FadeOut fades the sprites in.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

namespace tess {

class SpriteRenderer;

class FadeToSprite : public Behaviour {
 public:
  float duration = 1.0f;  // length of the fade, real seconds
  Event OnFadeOutEnd;     // raised with the object's path once the reveal is over

  // Starts the reveal of every sprite renderer on the object and its active descendants.
  void FadeOut();

 private:
  Routine coFade(Handle<SpriteRenderer> sprite);
  Routine coFreezeTime();
};

}  // namespace tess
