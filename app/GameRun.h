// One run of the game from the command line's options: the host, the window (or none), the
// engine and its services, the automation script and the screenshot. The loop around it is the
// caller's: a blocking loop on the desktop, the browser's animation frames in a page.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FramePacer.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderSystem.h"

namespace tess {

class AutomationScript;
namespace autoplay {
class Player;
}

class GameRun {
 public:
  // Sets everything up and loads the first scene; nothing and the exit status when it cannot.
  static std::unique_ptr<GameRun> start(const AppOptions& options, int& exitStatus);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // One frame: the window's events, then Engine::step(). False once the run is over (the
  // frames are used up, the script or the built-in player is done, or the game or the window asked
  // to quit).
  bool frame();
  // Ends the run (the quit notification, the closing log lines); the exit status.
  int finish();

  // Whether the loop must wait for the next frame itself (a window, vsync or not).
  bool needsPacing() const;
  FramePacer& pacer() { return pacer_; }

  GameWindow* window() const { return window_.get(); }
  RenderSystem& drawing() { return *drawing_; }

 private:
  GameRun() = default;
  void captureNow();
  // A window without --screen: the logical screen takes the window's shape (and, in a page, its
  // safe area) before each frame.
  void followWindow();

  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<Engine> engine_;
  RenderSystem* drawing_ = nullptr;
  AutomationScript* script_ = nullptr;
  autoplay::Player* player_ = nullptr;
  std::filesystem::path screenshot_;
  bool screenshotTaken_ = false;
  bool screenshotWritten_ = false;
  int frames_ = -1;
  int frame_ = 0;
  bool finished_ = false;
  bool followsWindow_ = false;
  FramePacer pacer_;
};

}  // namespace tess
