// tessarine: the game. It opens a portrait window and plays in real time; with --headless it runs
// without a window, audio device or real time, at a fixed step, for tests and automation.
// --screenshot FILE writes the picture of the run's last frame (headless: drawn in software):
// frame N of --frames N, or the frame in which the script ended or the game quit, if sooner.
// Built for the browser, the page's animation frames drive the same frame step.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameRun.h"
#include "WebPage.h"
#include "game_types.h"

namespace {

// The desktop's loop: 60 frames a second by the clock, whatever the renderer says of vsync; a
// frame in which nothing on the screen changed draws nothing and sleeps the rest of its time.
int runBlocking(tess::GameRun& run) {
  using clock = std::chrono::steady_clock;
  const auto origin = clock::now();
  auto nowMs = [origin] {
    return std::chrono::duration<double, std::milli>(clock::now() - origin).count();
  };
  while (run.frame()) {
    if (!run.needsPacing()) continue;
    const double now = nowMs();
    run.pacer().due(now);
    const double wait = run.pacer().waitMs(now);
    if (wait >= 1.0) SDL_Delay(static_cast<Uint32>(wait));
  }
  return run.finish();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = tess::parseCommandLine(args, error);
  if (!options) {
    std::cerr << "tessarine: " << error << "\n" << tess::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << tess::usageText();
    return 0;
  }
  tess::registerAllTypes();
  int status = 0;
  std::unique_ptr<tess::GameRun> run = tess::GameRun::start(*options, status);
  if (!run) return status;
  if (tess::WebPage::available()) return tess::WebPage::run(std::move(run));
  return runBlocking(*run);
}
