/*
 * Runs a step function as a coroutine, once per pass with a wait after it, until the time is used
 * up or the step answers false.
 */
#include "framework/TimedStep.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace tess {

Routine coTimedStep(float duration, StepTiming timing, const StepFunction& step) {
  const StepFunction apply = step;  // before the first wait: the caller's copy may go first
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float frame =
        timing.clock == StepTiming::Clock::Game ? Time::deltaTime() : Time::unscaledDeltaTime();
    // With duration 1 and frames of 0.4, adding first applies t = 0.4, 0.8, 1; adding afterwards
    // applies 0, 0.4, 0.8. The loop condition keeps a zero duration away from the division.
    if (timing.addFirst) elapsed += frame;
    if (!apply(std::clamp(elapsed / duration, 0.0f, 1.0f))) co_return;
    if (!timing.addFirst) elapsed += frame;
    co_await detail::FrameWait{timing.resume == StepTiming::Resume::EndOfFrame
                                   ? detail::WaitKind::EndOfFrame
                                   : detail::WaitKind::NextFrame};
  }
}

}  // namespace tess
