#include "platform/render/GameWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

namespace tess {

std::unique_ptr<GameWindow> GameWindow::open(std::string& error) {
  // Once this succeeds, each failing return below must quit the subsystem itself, because no
  // GameWindow exists yet whose destructor would do it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; unless asked for by name,
  // they mean there is no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver != nullptr &&
                         (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (SDL_GetNumVideoDisplays() < 1 || (invisible && chosen == nullptr)) {
    error = "no screen to show a window on";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) Screen::setDisplaySize(mode.w, mode.h);
  // Starts as the game's own screen size, so that there is still an area to fit into when both
  // display queries fail.
  SDL_Rect usable{0, 0, Screen::width(), Screen::height()};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0)
    usable = {0, 0, mode.w, mode.h};
  // The portrait screen at the largest size that fits nine tenths of the desktop.
  const Letterbox fit =
      Letterbox::fit(usable.w * 9 / 10, usable.h * 9 / 10, Screen::width(), Screen::height());
  // With a usable area of 1920 by 1040 the room is 1728 by 936, and a 1080 by 1920 game screen
  // then gets a window of about 526 by 936. The floors match the minimum size set below.
  const int w = std::max(fit.w, 90), h = std::max(fit.h, 160);
  SDL_Window* window = SDL_CreateWindow("Tessarine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    // The text is copied before the subsystem is shut down, as later SDL calls may replace it.
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
#ifndef __EMSCRIPTEN__
  // Links the game opens (already checked to be http or https) go to the desktop's browser; in
  // a page the web host opens them in a new tab.
  Application::setUrlHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
#endif
  return std::unique_ptr<GameWindow>(new GameWindow(window));
}

GameWindow::~GameWindow() {
#ifndef __EMSCRIPTEN__
  Application::setUrlHandler(nullptr);
#endif
  // The window has to go before the video subsystem it belongs to.
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::optional<InputEvent> GameWindow::translate(const SDL_Event& e, const Letterbox& box,
                                                int windowWidth, int windowHeight, int outputWidth,
                                                int outputHeight, int logicalHeight) {
  // Mouse positions come in window units while the letterbox works in output pixels, which differ
  // on high-density displays. A window 450 wide with an output of 900 gives a factor of 2, so x =
  // 100 becomes 200 before the letterbox turns it into logical pixels.
  const float sx = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(outputHeight) / windowHeight : 1.0f;
  auto fromWindow = [&](float x, float y) { return box.toLogical(x * sx, y * sy, logicalHeight); };
  // Finger positions come as shares of the window.
  auto fromShare = [&](float x, float y) {
    // Shares are scaled by the output size directly, without the window factor: 0.5 of an output
    // 900 wide is pixel 450.
    return box.toLogical(x * static_cast<float>(outputWidth), y * static_cast<float>(outputHeight),
                         logicalHeight);
  };
  // Left is 0, right is 1, and the middle button and any extra ones all become 2.
  auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; };
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL can also report a touch as a made-up mouse event. Those are dropped here and below, or
      // one tap would arrive both as a finger and as a mouse.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent{Kind::MouseMove, 0,
                        fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                        button(e.button.button),
                        fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))};
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // A "natural scrolling" desktop reports its turns flipped; the game wants the wheel's own.
      const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputEvent wheel{Kind::MouseWheel, 0, glm::vec2(0.0f)};
      // The precise values keep fractions of a notch: a flipped report of 1.5 becomes -1.5.
      wheel.scroll = sign * glm::vec2(e.wheel.preciseX, e.wheel.preciseY);
      return wheel;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Kind kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                        : e.type == SDL_FINGERUP ? Kind::FingerUp
                                                 : Kind::FingerMove;
      return InputEvent{kind, static_cast<int>(e.tfinger.fingerId),
                        fromShare(e.tfinger.x, e.tfinger.y)};
    }
    default:
      return std::nullopt;
  }
}

void GameWindow::pumpEvents(Engine& engine, const Letterbox& box) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &ow, &oh);
  if (ow <= 0) {
    ow = ww;
    oh = wh;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      engine.requestQuit();
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
#ifndef __EMSCRIPTEN__
        case SDL_WINDOWEVENT_SHOWN:
#endif
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // The window lost its picture or changed its shape: the next frame draws it again.
          if (RenderSystem* drawing = engine.findService<RenderSystem>()) drawing->invalidate();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Application::notifyFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Application::notifyFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          Application::notifyPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (RenderSystem* drawing = engine.findService<RenderSystem>()) drawing->invalidate();
          Application::notifyPause(false);
          break;
#ifdef __EMSCRIPTEN__
        // A page's tab comes back from the background: the page itself tells the game when it
        // is hidden and shown (app/WebPage), at once, since a hidden page gets no frames.
        case SDL_WINDOWEVENT_SHOWN:
          if (RenderSystem* drawing = engine.findService<RenderSystem>()) drawing->invalidate();
          break;
#endif
        default:
          break;
      }
      continue;
    }
    if (auto input = translate(e, box, ww, wh, ow, oh, Screen::height())) Input::pushEvent(*input);
  }
}

}  // namespace tess
