/*
 * Keeps one running due time that each finished frame moves on; the caller reports the frame first
 * and then asks how long is left.
 */
#include "platform/engine/FrameClock.h"

#include <thread>

namespace tess {

// A rate of zero or less falls back to 60, which also avoids dividing by zero.
FrameClock::FrameClock(double framesPerSecond)
    : period_(std::chrono::duration_cast<clock::duration>(
          std::chrono::duration<double>(1.0 / (framesPerSecond > 0.0 ? framesPerSecond : 60.0)))) {}

void FrameClock::frameDone() {
  const clock::time_point now = clock::now();
  if (!started_) {
    started_ = true;
    due_ = now + period_;
    return;
  }
  // Counted from the old due time, so lateness does not add up: at 60 frames a second, a frame
  // done 5 ms late leaves about 11.7 ms to wait.
  due_ += period_;
  if (due_ + period_ < now) due_ = now + period_;
}

FrameClock::clock::duration FrameClock::untilNextFrame() const {
  const clock::time_point now = clock::now();
  return started_ && due_ > now ? due_ - now : clock::duration::zero();
}

void FrameClock::sleepToNextFrame() {
  frameDone();
  const clock::duration left = untilNextFrame();
  if (left > clock::duration::zero()) std::this_thread::sleep_for(left);
}

}  // namespace tess
