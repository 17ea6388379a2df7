#include "GameRun.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#if TESS_AUTOPLAY
#include "autoplay/Player.h"
#endif
#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Trace.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostSettings.h"
#include "platform/host/WebHost.h"
#include "platform/i18n/SystemLanguage.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataFolderSync.h"
#include "platform/render/ScreenFit.h"
#include "platform/web/Browser.h"
#include "screens/MoreScene.h"
#include "screens/PolicyPanel.h"
#include "screens/UprightCard.h"

namespace tess {

std::unique_ptr<GameRun> GameRun::start(const AppOptions& options, int& exitStatus) {
  exitStatus = 2;
  if (!options.logFile.empty()) Log::setFile(options.logFile);
  if (!options.dataDir.empty()) {
    Paths::setPersistentDataDir(options.dataDir);
  } else if (Browser::inBrowser()) {
    // The page mounts this folder on IndexedDB before the game starts.
    Paths::setPersistentDataDir(Browser::DATA_FOLDER);
  }
  if (Browser::inBrowser()) DataFolderSync::setListener(Browser::syncDataFolder);
  if (!options.trace.empty() && !Trace::open(options.trace)) return nullptr;
  if (!options.lang.empty()) {
    auto language = parseLanguage(options.lang);
    if (!language) {
      std::fprintf(stderr, "tessarine: --lang: unknown language \"%s\"\n", options.lang.c_str());
      return nullptr;
    }
    setSystemLanguageOverride(language);
  }
  DesktopHostOptions hostOptions;
  if (!options.hostFeatures.empty()) hostOptions.features = parseHostFeatures(options.hostFeatures);
  // Headless there is no panel to agree on: the built-in player's run starts agreed.
  hostOptions.autoConsent = options.autoConsent || (options.autoplay && options.headless);
  std::unique_ptr<DesktopHost> host = Browser::inBrowser()
                                          ? std::make_unique<WebHost>(hostOptions)
                                          : std::make_unique<DesktopHost>(hostOptions);
  host->setSimpleChinese([] { return systemLanguage() == SystemLanguage::ChineseSimplified; });
  // With a window the player agrees on the game's own panel; headless runs without
  // --auto-consent wait, and the host says so in the log.
  if (!options.headless) host->setPolicyPresenter(PolicyPanel::presenter());
  // The host owns the button for the studio's other games; on the desktop and in the browser it
  // shows the game's own More page.
  host->setMorePresenter(MoreScene::presenter());
  NativeHost::setCurrent(std::move(host));

  int screenWidth = 0, screenHeight = 0;
  if (parseScreenSize(options.screen, screenWidth, screenHeight))
    Screen::setSize(screenWidth, screenHeight);
  Screen::SafeAreaInsets insets;
  if (parseSafeArea(options.safeArea, insets.top, insets.right, insets.bottom, insets.left))
    Screen::setSafeAreaInsets(insets);
  RuntimePlatform platform = RuntimePlatform::Desktop;
  if (Input::platformFromName(options.platform, platform)) Input::setPlatform(platform);

  std::unique_ptr<GameRun> run(new GameRun());
  if (options.headless) {
    // No device is touched: SDL's dummy drivers, unless the caller chose others.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  } else {
    std::string why;
    run->window_ = GameWindow::open(why);
    if (!run->window_) {
      std::fprintf(stderr, "tessarine: no display available (%s); run with --headless\n",
                   why.c_str());
      return nullptr;
    }
  }

  EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.fixedStep = options.headless;
  engineOptions.seed = options.seed;
  run->engine_ = std::make_unique<Engine>(engineOptions);
  Engine& engine = *run->engine_;
  startPlatformServices(engine);
  // A phone held sideways is asked to turn upright, the game paused behind the card.
  engine.service<UprightCard>();
  run->drawing_ = &engine.service<RenderSystem>();
  // The window's size is known before its renderer opens: the first scene's pictures are
  // rasterised in the background while the scene loads and the renderer is made.
  if (run->window_) run->drawing_->prepareWindow(run->window_->sdl());

  if (!options.script.empty()) {
    run->script_ = &engine.service<AutomationScript>();
    std::string scriptError;
    if (!run->script_->loadFile(options.script, scriptError)) {
      log(scriptError);
      exitStatus = run->script_->failed() ? AutomationScript::failureExitStatus : 2;
      return nullptr;
    }
  }

  if (options.autoplay) {
#if TESS_AUTOPLAY
    run->player_ = &engine.service<autoplay::Player>();
#else
    log("--autoplay: this build has no built-in player (the browser build leaves it out)");
    return nullptr;
#endif
  }

  const std::filesystem::path& assets = Paths::assetsDir();
  std::error_code noFolder;
  if (!std::filesystem::is_directory(assets, noFolder)) {
    log("No assets folder at ", assets.string(),
        ": the game's scenes, pictures and texts are looked for there (TESS_ASSETS names "
        "another folder)");
    return nullptr;
  }
  const auto& list = SceneManager::buildList();
  const std::string first =
      !options.scene.empty() ? options.scene : (list.empty() ? std::string() : list.front());
  if (first.empty()) {
    log("No scene to start: the build list ", (assets / "scenes" / "build.json").string(),
        " names no scene and no --scene was given");
    return nullptr;
  }
  if (!SceneManager::sceneExists(first)) {
    log("Scene \"", first, "\" couldn't be loaded: there is no such scene");
    return nullptr;
  }
  SceneManager::LoadScene(first);
  if (SceneManager::activeSceneName() != first) return nullptr;
  if (run->window_ && !run->drawing_->attachWindow(run->window_->sdl())) return nullptr;
  // --screen fixes the logical screen; otherwise a window gives it its shape.
  run->followsWindow_ = run->window_ != nullptr && options.screen.empty();
  if (run->followsWindow_) run->followWindow();
  if (!options.scene.empty()) {
    // A level started by name plays as its row of the level table, so that winning it leads on
    // to the next row rather than to the table's first level.
    engine.addHook(FramePhase::FrameEnd, [first, done = false]() mutable {
      GlobalObject* game = GlobalObject::existingInstance();
      if (done || game == nullptr) return;
      done = true;
      const int row = game->levelIndexOf(first);
      if (row > 0 && game->currentLevelID() == 0) game->setCurrentLevelID(row);
    });
  }

  // A relative screenshot file is in the current folder, an absolute one as given.
  if (!options.screenshot.empty()) run->screenshot_ = std::filesystem::absolute(options.screenshot);
  // A script runs until its last step is done (or --frames runs out); without one a headless
  // run is --frames long, 600 frames by default, and a window runs until it is closed.
  const bool played = run->script_ != nullptr || run->player_ != nullptr;
  run->frames_ = options.frames >= 0 ? options.frames : (played || run->window_) ? -1 : 600;
  if (run->script_ != nullptr) run->script_->start();
#if TESS_AUTOPLAY
  if (run->player_ != nullptr) {
    autoplay::PlayerOptions playerOptions;
    if (!options.autoplayScreenshots.empty())
      playerOptions.screenshotDir = std::filesystem::absolute(options.autoplayScreenshots);
    run->player_->start(playerOptions);
  }
#endif
  exitStatus = 0;
  return run;
}

GameRun::~GameRun() = default;

void GameRun::captureNow() {
  drawing_->requestCapture(screenshot_, [this](bool ok) {
    screenshotTaken_ = true;
    screenshotWritten_ = ok;
    if (ok) log("Screenshot written to ", screenshot_.string());
  });
}

bool GameRun::needsPacing() const {
  // Vsync is not trusted to pace: software renderers claim it without waiting, and a frame that
  // changed nothing presents nothing to wait on.
  return window_ != nullptr;
}

void GameRun::followWindow() {
  const glm::ivec2 output = drawing_->outputSize();
  if (output.x <= 0 || output.y <= 0) return;
  const glm::ivec2 screen = ScreenFit::screenFor(output.x, output.y, Input::isPhone());
  const bool resized = screen.x != Screen::width() || screen.y != Screen::height();
  if (resized) Screen::setSize(screen.x, screen.y);
  // The page's insets change with the viewport; asked again now and then for a bar that comes
  // and goes without a resize.
  const bool ask = resized || frame_ % 30 == 0;
  Screen::SafeAreaInsets css;
  if (ask && Browser::safeAreaInsets(css.top, css.right, css.bottom, css.left)) {
    // CSS pixels to the canvas' pixels, then to the logical screen inside the letterbox.
    int cssWidth = 0, cssHeight = 0;
    SDL_GetWindowSize(window_->sdl(), &cssWidth, &cssHeight);
    const float density = cssWidth > 0 ? static_cast<float>(output.x) / cssWidth : 1.0f;
    const Screen::SafeAreaInsets inOutput{css.top * density, css.right * density,
                                          css.bottom * density, css.left * density};
    const float scale = Letterbox::fit(output.x, output.y, screen.x, screen.y).scale;
    const Screen::SafeAreaInsets insets =
        ScreenFit::insetsOnScreen(inOutput, output.x, output.y, screen, scale);
    if (!(insets == Screen::safeAreaInsets())) {
      Screen::setSafeAreaInsets(insets);
      drawing_->invalidate();
    }
  }
  if (resized) drawing_->invalidate();
}

bool GameRun::frame() {
  if (finished_) return false;
  if ((frames_ >= 0 && frame_ >= frames_) || engine_->quitRequested()) return false;
  if (followsWindow_) followWindow();
  if (window_) {
    window_->pumpEvents(*engine_, drawing_->letterbox());
    if (engine_->quitRequested()) return false;
  }
  if (!screenshot_.empty() && frame_ + 1 == frames_) captureNow();
  engine_->step();
  ++frame_;
  if (script_ != nullptr && script_->finished()) return false;
#if TESS_AUTOPLAY
  if (player_ != nullptr && player_->finished()) return false;
#endif
  // The last frame asked for ends the run now, without waiting out its frame time.
  return frames_ < 0 || frame_ < frames_;
}

int GameRun::finish() {
  finished_ = true;
  // The run ended before frame N (the script's last step, a quit, no frames at all): the
  // picture is of the frame it ended on.
  if (!screenshot_.empty() && !screenshotTaken_) {
    captureNow();
    drawing_->drawFrame();
  }
  Application::notifyQuit();
  log("Ran ", engine_->frameCount(), " frames of \"", SceneManager::activeSceneName(), "\"");
  // Frames in which nothing on the screen changed are not drawn.
  if (window_) log("Drew ", drawing_->framesDrawn(), " of ", drawing_->framesPlanned(), " frames");
  if (script_ != nullptr && !script_->finished()) {
    log("The script stopped after ", engine_->frameCount(), " frames, before its last step");
  }
  if (script_ != nullptr && script_->exitStatus() != 0) return script_->exitStatus();
#if TESS_AUTOPLAY
  if (player_ != nullptr && !player_->finished()) {
    log("Autoplay stopped after ", engine_->frameCount(), " frames, before the run ended");
  }
  if (player_ != nullptr && player_->exitStatus() != 0) return player_->exitStatus();
#endif
  return !screenshot_.empty() && !screenshotWritten_ ? 1 : 0;
}

}  // namespace tess
