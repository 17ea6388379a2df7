#include "framework/FadeToSprite.h"

#include "framework/TimedStep.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {
namespace {

// Holds game time still while it lives: a reveal that is cut short (its object hidden or
// destroyed, the scene left) gives the time back instead of leaving the game frozen.
class TimeFreeze {
 public:
  TimeFreeze() { Time::setTimeScale(0.0f); }
  TimeFreeze(const TimeFreeze&) = delete;
  TimeFreeze& operator=(const TimeFreeze&) = delete;
  ~TimeFreeze() { Time::setTimeScale(1.0f); }
};

}  // namespace

void FadeToSprite::FadeOut() {
  for (SpriteRenderer* sprite : gameObject().GetComponentsInChildren<SpriteRenderer>())
    StartCoroutine(coFade(sprite->handle<SpriteRenderer>()));
  StartCoroutine(coFreezeTime());
}

Routine FadeToSprite::coFade(Handle<SpriteRenderer> sprite) {
  const Color target = sprite->color;
  const Color clear(target.r, target.g, target.b, 0.0f);
  sprite->color = clear;
  sprite->setEnabled(true);
  // Real time, since game time stands still; the last frame stops just short of the target.
  const StepFunction step = [sprite, clear, target](float t) {
    if (!sprite) return false;
    sprite->color = interpolate(clear, target, t);
    return true;
  };
  co_await coTimedStep(duration, {StepTiming::Clock::Real}, step);
  co_await WaitForRealSeconds(1.0f);
}

Routine FadeToSprite::coFreezeTime() {
  {
    const TimeFreeze freeze;
    co_await WaitForRealSeconds(duration + 1.0f);
  }
  OnFadeOutEnd.Invoke(gameObject().path());
}

}  // namespace tess
