// The spawn loop and the one-shot mover: how the levels that send short-lived copies of a
// template across the picture (the silhouettes on the subway platform, the passengers, the
// birds, the trees along the road, the umbrellas in the rain) make and move them.
//
// The spawn loop runs for the whole level: it waits a while, starts one copy when the level
// allows another, and repeats. The one-shot mover carries one copy along a straight line,
// start + (end - start) x clamp(t / duration, 0, 1), once a frame with t growing by the frame's
// game time, and when the flight is over it takes the copy off the level's list of live copies,
// destroys it and lowers the level's counter. Levels whose copies move another way (trees pushed
// along the road every frame, umbrellas moved by their rigid body) use the loop with their own
// mover.
//
// Both are timed routines owned by the level controller, so they stand still with the game
// clock and end with the level:
//
//   StartCoroutine(spawn::spawnLoop({[] { return Random::Range(0.1f, 0.5f); },
//                                    [this] { return count < maxCount; }},
//                                   [this] { StartCoroutine(people()); }));
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class GameObject;

namespace spawn {

// How a spawn loop paces itself.
struct Pacing {
  // Seconds of game time to wait before each start.
  std::function<float()> delay;
  // Whether another copy may start now; empty: always (no limit).
  std::function<bool()> mayStart;
  // Start first and wait after (a stream that opens with a copy at once).
  bool startBeforeWaiting = false;
  // Wait one more frame after each start.
  bool frameAfterStart = false;
};

// Repeats for as long as its owner lives: wait pacing.delay(), then start() if mayStart allows.
Routine spawnLoop(Pacing pacing, std::function<void()> start);

// One copy's straight flight and the checks that can end it early.
struct Flight {
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};
  float duration = 1.0f;  // seconds of game time from start to end
  // Checked before each step: true ends the flight (a bird that was caught).
  std::function<bool(GameObject&)> stopBefore;
  // Run after each move (a scale that follows the depth).
  std::function<void(GameObject&)> afterMove;
  // Checked after each move: true ends the flight (a bird gone past a depth).
  std::function<bool(GameObject&)> stopAfter;
};

// What the level keeps of its live copies; either may be left out.
struct LiveCopies {
  std::vector<Handle<GameObject>>* list = nullptr;  // the copy is added, and taken off at the end
  int* count = nullptr;                             // raised for the flight, lowered at its end
};

// Flies the copy: raises the counter and adds the copy to the list at once, then moves it every
// frame until its time is up (t is checked before moving) or a check ends it; then takes it off
// the list, destroys it and lowers the counter. A copy destroyed by someone else ends the flight
// the same way.
Routine oneShotMover(Handle<GameObject> copy, Flight flight, LiveCopies live);

// Takes this object's entry off a list of copies (the first one that names it).
void removeCopy(std::vector<Handle<GameObject>>& list, const Handle<GameObject>& copy);

}  // namespace spawn
}  // namespace tess
