// The ear of the scene, on its camera. While listeners exist and none of them is enabled on an
// active object, everything is muted (the pause screen switches the camera's listener off); a
// scene with no listener at all is heard, so that plain test and placeholder scenes need none.
// The two switches for everything at once are static, as game code expects.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class AudioListener : public Behaviour {
 public:
  // Every source holds where it is while set.
  inline static bool pause = false;
  // The volume of everything heard, 0..1.
  inline static float volume = 1.0f;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace tess
