// Makes a sprite pulse between two colours on a fixed rhythm: after delayDuration, each cycle
// fades from minColor to maxColor, holds, fades back and rests; loopCount cycles (0 or less: for
// ever), then it stays at minColor. The sprite is invisible (0, 0, 0, 0) until the first cycle.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace tess {

class FlashLight : public Behaviour {
 public:
  float fadeInDuration = 1.0f;
  float fadeOutDuration = 1.0f;
  int loopCount = 0;  // cycles; 0 or less repeats without end
  float delayDuration = 0.0f;
  float keepDuration = 0.0f;   // hold at maxColor
  float sleepDuration = 0.0f;  // rest after each cycle
  Color maxColor = Color::white();
  Color minColor = Color::clear();

  void Start() override;

 private:
  Routine coFlash();
};

}  // namespace tess
