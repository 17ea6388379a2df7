// Paces a real-time frame loop at a fixed rate by the clock: 60 frames a second whatever the
// display's vsync does (a software renderer that claims vsync and does not wait, a frame that
// draws nothing because nothing changed). The loop asks how long is left and sleeps itself, or
// lets a host's own loop (a browser's) do the waiting.
#pragma once

#include <chrono>

namespace tess {

class FrameClock {
 public:
  using clock = std::chrono::steady_clock;

  explicit FrameClock(double framesPerSecond = 60.0);

  // Marks a frame as done: the next one is due one period after the last was due, or a period
  // from now when the loop has fallen more than a frame behind (a stall is not caught up).
  void frameDone();
  // The time until the next frame is due (zero when it is due already).
  clock::duration untilNextFrame() const;
  // frameDone(), then sleeps until the next frame is due.
  void sleepToNextFrame();

  clock::duration period() const { return period_; }

 private:
  clock::duration period_;
  clock::time_point due_;
  bool started_ = false;
};

}  // namespace tess
