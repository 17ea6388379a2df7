// Caps the game at 60 frames a second. A window with vsync is paced by the display; without it
// the native loop sleeps until the next frame is due, and in the browser, whose animation frames
// come at the display's rate (often 90 or 120 a second on phones), the frames that come early
// are passed over. Due times move on by whole frame times, so a 90 Hz display still steps 60
// frames a second on average; after a long stall the count starts again from now.
#pragma once

namespace tess {

class FramePacer {
 public:
  static constexpr double FRAME_MS = 1000.0 / 60.0;
  // An animation frame this close before the due time still steps, so that a 60 Hz display,
  // whose frames jitter around the due time, never drops one.
  static constexpr double EARLY_MS = 2.0;

  // Whether a frame steps at nowMs; when it does, the next one is due a frame time later.
  bool due(double nowMs) {
    if (next_ < 0.0 || nowMs - next_ > FRAME_MS) next_ = nowMs;
    if (nowMs < next_ - EARLY_MS) return false;
    next_ += FRAME_MS;
    return true;
  }
  // How long to wait from nowMs until the next frame is due (0 when it is due already).
  double waitMs(double nowMs) const { return next_ > nowMs ? next_ - nowMs : 0.0; }

 private:
  double next_ = -1.0;
};

}  // namespace tess
