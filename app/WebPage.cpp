#include "WebPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/GlobalObject.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/input/AutomationScript.h"
#include "platform/ui/ComfortOptions.h"
#endif

namespace tess::WebPage {

#ifdef __EMSCRIPTEN__
namespace {

// The run the page's frames drive; it is never destroyed while the page lives.
GameRun* current = nullptr;
// The page is in the background (another tab, a phone's home screen): the game stands still.
bool pageHidden = false;

// SDL plays through one Web Audio context; suspending it silences every sound at once, and
// resuming plays on from the same place. The body is JavaScript, which the formatter leaves alone.
// clang-format off
EM_JS(void, setSoundRunning, (int running), {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (running) audio.resume();
  else audio.suspend();
});
// clang-format on

void onAnimationFrame() {
  if (current == nullptr || pageHidden) return;
  // Displays faster than 60 Hz give more animation frames than the game steps.
  if (!current->pacer().due(emscripten_get_now())) return;
  if (current->frame()) return;
  const int status = current->finish();
  emscripten_cancel_main_loop();
  log("The game has ended (status ", status, ")");
  current = nullptr;
  // The page says so instead of showing a still picture.
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}

}  // namespace

bool available() {
  return true;
}

void setPageHidden(bool hidden) {
  if (current == nullptr || hidden == pageHidden) return;
  pageHidden = hidden;
  setSoundRunning(hidden ? 0 : 1);
  if (hidden) {
    log("The page is hidden: the game pauses");
    Application::notifyPause(true);
    return;
  }
  log("The page is shown again: the game goes on");
  // The time spent hidden is not the game's: the run clock and the timers go on from here.
  if (Engine* engine = Engine::currentOrNull()) engine->forgetFrameClock();
  current->drawing().invalidate();
  Application::notifyPause(false);
}

void stop() {
  if (current == nullptr) return;
  if (!pageHidden) Application::notifyPause(true);
  setSoundRunning(0);
  emscripten_cancel_main_loop();
  log("The game stops here: it goes on in another tab");
  current = nullptr;
}

int run(std::unique_ptr<GameRun> run) {
  current = run.release();
  // 0 frames a second: the browser's own animation frames, which pause in a hidden tab.
  emscripten_set_main_loop(onAnimationFrame, 0, 0);
  return 0;
}

#else

bool available() {
  return false;
}

int run(std::unique_ptr<GameRun>) {
  return 2;
}

#endif

}  // namespace tess::WebPage

#ifdef __EMSCRIPTEN__
// The page's visibility (document.hidden), told by its visibilitychange handler at once: the
// game's own events wait for the next animation frame, which a hidden page does not get.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_page_hidden(int hidden) {
  tess::WebPage::setPageHidden(hidden != 0);
}

// The page hands the game to another tab: the frames stop for good and the sound with them.
// What the stores wrote is in the data folder already; the page copies it to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void tess_stop() {
  tess::WebPage::stop();
}

// How many frames the game has stepped, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE double tess_frame() {
  const tess::Engine* engine = tess::Engine::currentOrNull();
  return engine != nullptr ? static_cast<double>(engine->frameCount()) : -1.0;
}

// Whether the player chose larger text in the comfort settings: the page's own notes follow.
extern "C" EMSCRIPTEN_KEEPALIVE int tess_larger_text() {
  return tess::ComfortOptions::current().largerText ? 1 : 0;
}

// The language the game shows ("en", "zh-CN", "zh-TW"), for the page's own messages.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tess_language() {
  static std::string code;
  const tess::GlobalObject* global = tess::GlobalObject::existingInstance();
  code = global != nullptr ? global->getCurrentLanguage() : "";
  return code.c_str();
}

// Where a tap on a target lands on the canvas, in CSS pixels from its top-left corner, as the
// JSON text {"x": .., "y": ..} or {"error": ".."}. The target is what a script's tap names:
// "Canvas/Pause", "@SceneGetUp0._clock", "@GameButtons", or a list ("@SceneCity._birdList"). The
// browser test taps there with real touch events.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tess_locate(const char* target) {
  static std::string answer;
  using nlohmann::json;
  auto fail = [](const std::string& why) {
    answer = json{{"error", why}}.dump();
    return answer.c_str();
  };
  if (tess::WebPage::current == nullptr || tess::WebPage::current->window() == nullptr)
    return fail("the game is not running");
  std::string error;
  auto step = tess::AutomationScript::parseLine(json{{"tap", target}}.dump(), 1, error);
  if (!step) return fail(error);
  // What the player can see first (for a list: its newest entry on screen), as a script's
  // repeated tap aims.
  tess::GameObject* object = tess::AutomationScript::resolveSeenObject(*step);
  if (object == nullptr) object = tess::AutomationScript::resolveObject(*step, error);
  if (object == nullptr) return fail(error.empty() ? "nothing of it is on the screen" : error);
  auto point = tess::AutomationScript::screenPointOf(*object, error);
  if (!point) return fail(error);
  tess::GameRun& run = *tess::WebPage::current;
  const tess::Letterbox box = run.drawing().letterbox();
  SDL_Window* window = run.window()->sdl();
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(run.drawing().sdlRenderer(), &ow, &oh);
  const float ratio = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  const float outX = static_cast<float>(box.x) + point->x * box.scale;
  const float outY = static_cast<float>(box.y) +
                     (static_cast<float>(tess::Screen::height()) - point->y) * box.scale;
  answer = json{{"x", outX / ratio}, {"y", outY / ratio}}.dump();
  return answer.c_str();
}
#endif
