#include "play/LineShow.h"

#include <algorithm>

#include "framework/LevelTap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace tess::LineShow {

// Spaces around a comma are kept: "a,, b" gives "a", "" and " b".
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type from = 0;
  while (true) {
    const auto comma = text.find(',', from);
    if (comma == std::string::npos) {
      lines.push_back(text.substr(from));
      return lines;
    }
    lines.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
}

namespace {

// One fade of the text's alpha, out (from 1) or in (from 0), frame by frame.
Routine fade(Handle<Text> target, float duration, bool out) {
  // A duration of 0 skips the loop, so nothing is divided by zero and the colour stays as it is.
  float t = 0.0f;
  while (t < duration) {
    const float u = std::clamp(t / duration, 0.0f, 1.0f);
    if (Text* text = target.get()) text->color = Color(0.0f, 0.0f, 0.0f, out ? 1.0f - u : u);
    t += Time::deltaTime();
    co_await WaitForNextFrame();
  }
}

}  // namespace

Routine run(Handle<Text> target, std::vector<std::string> lines, Timing timing) {
  if (timing.delay > 0.0f) co_await WaitForSeconds(timing.delay);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) co_await fade(target, timing.fade, true);
    if (Text* text = target.get()) text->text = lines[i];
    if (i > 0) co_await fade(target, timing.fade, false);
    if (!timing.tapTurns) {
      co_await WaitForSeconds(timing.hold);
      continue;
    }
    // The same hold in game time, looked at frame by frame and cut short by a tap.
    const double until = Engine::current().time().gameTime + timing.hold;
    do {
      co_await WaitForNextFrame();
    } while (Engine::current().time().gameTime < until &&
             !(LevelTap::newTouch() && !LevelTap::overUi() && !LevelTap::shaking()));
  }
}

}  // namespace tess::LineShow
