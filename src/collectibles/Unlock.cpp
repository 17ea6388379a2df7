/*
 * Fades a sprite in and out once by writing its renderer's alpha. Start() makes the picture
 * transparent, then showOnce() guards the single run and hands over to coShow(), which switches
 * the object off at the end.
 */
#include "collectibles/Unlock.h"

#include "framework/TimedStep.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

void Unlock::Start() {
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color.a = 0.0f;
  if (startOnAwake) showOnce();
}

void Unlock::showOnce() {
  if (_showOnce) return;
  // Set before the renderer check, so a call that finds no SpriteRenderer uses up the one show as
  // well.
  _showOnce = true;
  if (GetComponent<SpriteRenderer>() == nullptr) {
    log("Unlock on \"", gameObject().path(), "\" has no SpriteRenderer to show");
    return;
  }
  // Shown from a hidden object: switched on first, so that it can run its show.
  gameObject().SetActive(true);
  StartCoroutine(coShow());
}

Routine Unlock::coShow() {
  // The steps hold a handle, not a pointer, so they can return false once the renderer is gone.
  const Handle<SpriteRenderer> sprite = GetComponent<SpriteRenderer>()->handle<SpriteRenderer>();
  const Color c = sprite->color;
  const Color shown(c.r, c.g, c.b, 1.0f), hidden(c.r, c.g, c.b, 0.0f);
  auto fade = [sprite](Color from, Color to) -> StepFunction {
    return [sprite, from, to](float t) {
      if (!sprite) return false;
      sprite->color = interpolate(from, to, t);
      return true;
    };
  };
  const StepFunction fadeIn = fade(hidden, shown), fadeOut = fade(shown, hidden);
  co_await coTimedStep(duration * 0.5f, {}, fadeIn);
  co_await coTimedStep(duration * 1.5f, {}, fadeOut);
  gameObject().SetActive(false);
}

}  // namespace tess
