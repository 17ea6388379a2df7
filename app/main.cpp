// tessarine: the game. It opens a portrait window and plays in real time; with --headless it runs
// without a window, audio device or real time, at a fixed step, for tests and automation.
// --screenshot FILE writes the picture of the run's last frame (headless: drawn in software):
// frame N of --frames N, or the frame in which the script ended or the game quit, if sooner.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "core/GlobalObject.h"
#include "game_types.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Trace.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostSettings.h"
#include "platform/i18n/SystemLanguage.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderSystem.h"
#include "screens/PolicyPanel.h"

namespace {

int run(const tess::AppOptions& options) {
  if (!options.logFile.empty()) tess::Log::setFile(options.logFile);
  if (!options.dataDir.empty()) tess::Paths::setPersistentDataDir(options.dataDir);
  if (!options.trace.empty() && !tess::Trace::open(options.trace)) return 2;
  if (!options.lang.empty()) {
    auto language = tess::parseLanguage(options.lang);
    if (!language) {
      std::fprintf(stderr, "tessarine: --lang: unknown language \"%s\"\n", options.lang.c_str());
      return 2;
    }
    tess::setSystemLanguageOverride(language);
  }
  tess::DesktopHostOptions hostOptions;
  if (!options.hostFeatures.empty())
    hostOptions.features = tess::parseHostFeatures(options.hostFeatures);
  hostOptions.autoConsent = options.autoConsent;
  auto host = std::make_unique<tess::DesktopHost>(hostOptions);
  host->setSimpleChinese(
      [] { return tess::systemLanguage() == tess::SystemLanguage::ChineseSimplified; });
  // With a window the player agrees on the game's own panel; headless runs without
  // --auto-consent wait, and the host says so in the log.
  if (!options.headless) host->setPolicyPresenter(tess::PolicyPanel::presenter());
  tess::NativeHost::setCurrent(std::move(host));

  int screenWidth = 0, screenHeight = 0;
  if (tess::parseScreenSize(options.screen, screenWidth, screenHeight)) {
    tess::Screen::setSize(screenWidth, screenHeight);
  }
  tess::RuntimePlatform platform = tess::RuntimePlatform::Desktop;
  if (tess::Input::platformFromName(options.platform, platform)) tess::Input::setPlatform(platform);

  std::unique_ptr<tess::GameWindow> window;
  if (options.headless) {
    // No device is touched: SDL's dummy drivers, unless the caller chose others.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  } else {
    std::string why;
    window = tess::GameWindow::open(why);
    if (!window) {
      std::fprintf(stderr, "tessarine: no display available (%s); run with --headless\n",
                   why.c_str());
      return 2;
    }
  }

  tess::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.fixedStep = options.headless;
  engineOptions.seed = options.seed;
  tess::Engine engine(engineOptions);
  tess::startPlatformServices(engine);
  auto& drawing = engine.service<tess::RenderSystem>();
  // The window's size is known before its renderer opens: the first scene's pictures are
  // rasterised in the background while the renderer is made, after the scene is loaded.
  if (window) drawing.prepareWindow(window->sdl());

  tess::AutomationScript* script = nullptr;
  if (!options.script.empty()) {
    script = &engine.service<tess::AutomationScript>();
    std::string scriptError;
    if (!script->loadFile(options.script, scriptError)) {
      tess::log(scriptError);
      return script->failed() ? tess::AutomationScript::failureExitStatus : 2;
    }
  }

  const std::filesystem::path& assets = tess::Paths::assetsDir();
  std::error_code noFolder;
  if (!std::filesystem::is_directory(assets, noFolder)) {
    tess::log("No assets folder at ", assets.string(),
              ": the game's scenes, pictures and texts are looked for there (TESS_ASSETS names "
              "another folder)");
    return 2;
  }
  const auto& list = tess::SceneManager::buildList();
  const std::string first =
      !options.scene.empty() ? options.scene : (list.empty() ? std::string() : list.front());
  if (first.empty()) {
    tess::log("No scene to start: the build list ", (assets / "scenes" / "build.json").string(),
              " names no scene and no --scene was given");
    return 2;
  }
  if (!tess::SceneManager::sceneExists(first)) {
    tess::log("Scene \"", first, "\" couldn't be loaded: there is no such scene");
    return 2;
  }
  tess::SceneManager::LoadScene(first);
  if (tess::SceneManager::activeSceneName() != first) return 2;
  if (window && !drawing.attachWindow(window->sdl())) return 2;
  if (!options.scene.empty()) {
    // A level started by name plays as its row of the level table, so that winning it leads on
    // to the next row rather than to the table's first level.
    engine.addHook(tess::FramePhase::FrameEnd, [first, done = false]() mutable {
      tess::GlobalObject* game = tess::GlobalObject::existingInstance();
      if (done || game == nullptr) return;
      done = true;
      const int row = game->levelIndexOf(first);
      if (row > 0 && game->currentLevelID() == 0) game->setCurrentLevelID(row);
    });
  }

  // A relative screenshot file is in the current folder, an absolute one as given.
  const std::filesystem::path screenshot = options.screenshot.empty()
                                               ? std::filesystem::path()
                                               : std::filesystem::absolute(options.screenshot);
  bool screenshotTaken = false;
  bool screenshotWritten = false;
  auto captureNow = [&] {
    drawing.requestCapture(screenshot, [&](bool ok) {
      screenshotTaken = true;
      screenshotWritten = ok;
      if (ok) tess::log("Screenshot written to ", screenshot.string());
    });
  };

  // A script runs until its last step is done (or --frames runs out); without one a headless
  // run is --frames long, 600 frames by default, and a window runs until it is closed.
  const int frames = options.frames >= 0             ? options.frames
                     : (script != nullptr || window) ? -1
                                                     : 600;
  if (script != nullptr) script->start();
  // Real time in a window: 60 frames a second by the clock, whatever the renderer says of vsync;
  // a frame in which nothing on the screen changed draws nothing and sleeps the rest of its time.
  tess::FrameClock clock;
  for (int i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) {
    if (window) {
      window->pumpEvents(engine, drawing.letterbox());
      if (engine.quitRequested()) break;
    }
    if (!screenshot.empty() && i + 1 == frames) captureNow();
    engine.step();
    if (script != nullptr && script->finished()) break;
    if (window && (frames < 0 || i + 1 < frames)) clock.sleepToNextFrame();
  }
  // The run ended before frame N (the script's last step, a quit, no frames at all): the
  // picture is of the frame it ended on.
  if (!screenshot.empty() && !screenshotTaken) {
    captureNow();
    drawing.drawFrame();
  }
  tess::Application::notifyQuit();
  tess::log("Ran ", engine.frameCount(), " frames of \"", tess::SceneManager::activeSceneName(),
            "\"");
  if (script != nullptr && !script->finished()) {
    tess::log("The script stopped after ", engine.frameCount(), " frames, before its last step");
  }
  if (script != nullptr && script->exitStatus() != 0) return script->exitStatus();
  return !screenshot.empty() && !screenshotWritten ? 1 : 0;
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
  return run(*options);
}
