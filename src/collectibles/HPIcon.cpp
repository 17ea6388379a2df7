/*
 * Writes the GlobalObject's heart count into the text and can fade text and picture out; refresh
 * sets only the string, so it does not undo a running fade.
 */
#include "collectibles/HPIcon.h"

#include <algorithm>
#include <string>

#include "core/GlobalObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tess {

void HPIcon::refresh() {
  if (_text) _text->text = "X " + std::to_string(GlobalObject::Instance()->hp);
}

void HPIcon::FadeOut(float duration) {
  StartCoroutine(coFadeOut(duration));
}

Routine HPIcon::coFadeOut(float duration) {
  const Color textFrom = _text ? _text->color : Color::clear();
  const Color imageFrom = _image ? _image->color : Color::clear();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (_text) _text->color = Color::lerp(textFrom, Color::clear(), t);
    if (_image) _image->color = Color::lerp(imageFrom, Color::clear(), t);
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  // The loop ends before t reaches 1, so the end colour is set here; a duration of 0 or less skips
  // the loop and clears at once.
  if (_text) _text->color = Color::clear();
  if (_image) _image->color = Color::clear();
}

}  // namespace tess
