#include "collectibles/FlashLight.h"

#include "framework/TimedStep.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

void FlashLight::Start() {
  auto* sprite = GetComponent<SpriteRenderer>();
  if (sprite == nullptr) {
    log("FlashLight on \"", gameObject().path(), "\" has no SpriteRenderer to flash");
    return;
  }
  sprite->color = Color::clear();
  StartCoroutine(coFlash());
}

Routine FlashLight::coFlash() {
  const Handle<SpriteRenderer> sprite = GetComponent<SpriteRenderer>()->handle<SpriteRenderer>();
  // The colours are read at every step, so a scene may change them while the light runs.
  const StepFunction rise = [this, sprite](float t) {
    if (!sprite) return false;
    sprite->color = interpolate(minColor, maxColor, t);
    return true;
  };
  const StepFunction fall = [this, sprite](float t) {
    if (!sprite) return false;
    sprite->color = interpolate(maxColor, minColor, t);
    return true;
  };
  // The time is added before the colour is set, so each fade lands exactly on its end colour.
  const StepTiming timing{StepTiming::Clock::Game, StepTiming::Resume::NextFrame, true};
  co_await WaitForSeconds(delayDuration);
  for (int cycle = 0; loopCount <= 0 || cycle < loopCount; ++cycle) {
    co_await coTimedStep(fadeInDuration, timing, rise);
    co_await WaitForSeconds(keepDuration);
    co_await coTimedStep(fadeOutDuration, timing, fall);
    co_await WaitForSeconds(sleepDuration);
    co_await WaitForNextFrame();
    if (!sprite) co_return;
  }
}

}  // namespace tess
