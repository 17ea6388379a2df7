// The one rule of every timed step in the scenes (the action runner's moves, jumps, turns and
// tints, the reveals, the glow pulse, the flashing light): once a frame, while the elapsed time
// is below the duration, a value is applied at t = clamp(elapsed / duration, 0, 1), with
// value = start + (end - start) * t; the "to" forms are the "by" forms with a computed delta.
// The variations are in when the frame's time is added (before or after the value is applied),
// which clock it is (game or real time) and where the step waits (the next frame or the end of
// this one). What happens once the time is up is the caller's: the runner lands exactly on the
// end value, a reveal stops just short of it.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Routine.h"

namespace tess {

struct StepTiming {
  enum class Clock { Game, Real };
  enum class Resume { NextFrame, EndOfFrame };
  Clock clock = Clock::Game;
  Resume resume = Resume::NextFrame;
  // Adds the frame's time before applying the value, so the last step lands on t = 1.
  bool addFirst = false;
};

// Applies a value at t; answers false when what it changes is gone.
using StepFunction = std::function<bool(float t)>;

// Calls apply(t) once a frame until the elapsed time reaches the duration; a false answer ends
// the steps at once. Nothing is applied when the duration is 0 or less. Run it with co_await
// from a routine of the component that owns it; the step is copied when it starts.
Routine coTimedStep(float duration, StepTiming timing, const StepFunction& apply);
// Pass a named step: GCC 12 destroys a temporary made inside a co_await expression twice (a
// lambda turned into a StepFunction there releases what it captured one time too many).
Routine coTimedStep(float duration, StepTiming timing, StepFunction&& apply) = delete;

// value = start + (end - start) * t, landing exactly on end at t = 1.
inline float interpolate(float start, float end, float t) {
  return t >= 1.0f ? end : start + (end - start) * t;
}
inline glm::vec3 interpolate(const glm::vec3& start, const glm::vec3& end, float t) {
  return t >= 1.0f ? end : start + (end - start) * t;
}
inline Color interpolate(const Color& start, const Color& end, float t) {
  return t >= 1.0f ? end : Color::lerp(start, end, t);
}

}  // namespace tess
