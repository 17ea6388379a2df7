// The game's window on a desktop: portrait, the logical screen scaled to fit the desktop, and
// resizable (the run gives the logical screen the window's shape, ScreenFit.h, unless --screen
// fixes it; black bars fill what the picture leaves). It turns the window's mouse and
// finger events into the game's input (logical pixels, origin bottom-left) and closing it into
// a request to quit.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"

namespace tess {

class Engine;

class GameWindow {
 public:
  // Opens the window; nullptr, with the reason in `error`, when there is no display.
  static std::unique_ptr<GameWindow> open(std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* sdl() const { return window_; }

  // Takes the waiting events: pointer and finger events go to the input, closing the window asks
  // the engine to quit.
  void pumpEvents(Engine& engine, const Letterbox& box);

  // A window event as game input, or nothing for events the game does not read (and for the
  // mouse events SDL makes up from touches, which arrive as fingers too). Window coordinates
  // are scaled to the output's pixels (they differ on high-density displays).
  static std::optional<InputEvent> translate(const SDL_Event& e, const Letterbox& box,
                                             int windowWidth, int windowHeight, int outputWidth,
                                             int outputHeight, int logicalHeight);

 private:
  explicit GameWindow(SDL_Window* window) : window_(window) {}
  SDL_Window* window_ = nullptr;
};

}  // namespace tess
