/*
 * Runs the endless start-and-wait loop and flies single copies from one point to another. The two
 * meet only through the level: the loop's start callback can launch a mover, and the mover's
 * changes to the shared count can make mayStart hold back the next start. Both give up control at
 * each co_await, so level state may differ when they resume.
 */
#include "play/SpawnLoop.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace tess::spawn {

namespace {

// The same object, also when it is already destroyed (a handle's get() is then empty).
bool sameObject(const Handle<GameObject>& a, const Handle<GameObject>& b) {
  // Neither handle ordering before the other means both share one owner, a test that needs no live
  // object.
  return !a.weak().owner_before(b.weak()) && !b.weak().owner_before(a.weak());
}

}  // namespace

Routine spawnLoop(Pacing pacing, std::function<void()> start) {
  while (true) {
    if (pacing.startBeforeWaiting && (!pacing.mayStart || pacing.mayStart())) start();
    co_await WaitForSeconds(pacing.delay ? pacing.delay() : 0.0f);
    if (!pacing.startBeforeWaiting && (!pacing.mayStart || pacing.mayStart())) start();
    if (pacing.frameAfterStart) co_await WaitForNextFrame();
  }
}

Routine oneShotMover(Handle<GameObject> copy, Flight flight, LiveCopies live) {
  if (live.count != nullptr) ++*live.count;
  if (live.list != nullptr) live.list->push_back(copy);
  float t = 0.0f;
  while (GameObject* object = copy.get()) {
    // With duration 1 and frames of 0.25 the copy is placed at k = 0, 0.25, 0.5 and 0.75; at t = 1
    // the flight ends without another move.
    if (t >= flight.duration) break;
    if (flight.stopBefore && flight.stopBefore(*object)) break;
    const float k = flight.duration > 0.0f ? std::clamp(t / flight.duration, 0.0f, 1.0f) : 1.0f;
    object->transform().setPosition(flight.start + (flight.end - flight.start) * k);
    if (flight.afterMove) flight.afterMove(*object);
    t += Time::deltaTime();
    if (flight.stopAfter && flight.stopAfter(*object)) break;
    co_await WaitForNextFrame();
  }
  if (live.list != nullptr) removeCopy(*live.list, copy);
  Destroy(copy);
  if (live.count != nullptr) --*live.count;
}

void removeCopy(std::vector<Handle<GameObject>>& list, const Handle<GameObject>& copy) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&copy](const Handle<GameObject>& h) { return sameObject(h, copy); });
  if (it != list.end()) list.erase(it);
}

}  // namespace tess::spawn
