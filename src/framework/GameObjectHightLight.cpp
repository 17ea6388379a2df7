/*
 * Tests for a sprite renderer, then runs a single coroutine that waits, drives the material colour
 * through half a sine wave and leaves it clear.
 */
#include "framework/GameObjectHightLight.h"

#include <cmath>

#include "framework/TimedStep.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

void GameObjectHightLight::Start() {
  if (GetComponent<SpriteRenderer>() == nullptr) {
    log("GameObjectHightLight on \"", gameObject().path(), "\" has no SpriteRenderer to glow");
    return;
  }
  StartCoroutine(coPulse());
}

Routine GameObjectHightLight::coPulse() {
  co_await WaitForRealSeconds(delayTime);
  const Handle<SpriteRenderer> sprite = GetComponent<SpriteRenderer>()->handle<SpriteRenderer>();
  const StepFunction step = [sprite](float t) {
    if (!sprite) return false;
    // Half a sine wave: t 0 gives 0, t 0.5 gives 1, and t 1 returns to about 0.
    const float a = std::sin(3.14159265358979f * t);
    sprite->materialColor = Color(a, a, a, a);
    return true;
  };
  co_await coTimedStep(duration, {}, step);
  // Clears the small remainder that the rounded pi leaves at the end.
  if (sprite) sprite->materialColor = Color::clear();
}

}  // namespace tess
