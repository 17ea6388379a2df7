/*
 * Moves, blinks and spawns objects for a demo scene. Spinner and Drifter act in each Update,
 * scaled by the frame time, while Blinker and Spawner start a coroutine in Start that waits
 * between steps. registerDemoTypes makes the types and their settings available by name.
 */
#include "demo/DemoComponents.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

void Spinner::Update() {
  transform().Rotate({0.0f, 0.0f, degreesPerSecond * Time::deltaTime()});
}

void Blinker::Start() {
  StartCoroutine(coBlink());
}

Routine Blinker::coBlink() {
  while (true) {
    co_await WaitForSeconds(interval);
    // Looked up again after each wait, since the target may be gone by then; such a turn is not
    // counted in blinks.
    if (GameObject* t = target.get()) {
      t->SetActive(!t->activeSelf());
      ++blinks;
    }
  }
}

void Spawner::Start() {
  StartCoroutine(coSpawn());
}

void Spawner::OnSpawnRequested() {
  if (!prefab) return;
  Handle<GameObject> copy = Instantiate(*prefab, &gameObject());
  ++spawned;
  log("Spawned ", copy->name(), " number ", spawned);
  Destroy(copy.get());
}

Routine Spawner::coSpawn() {
  // OnSpawnRequested raises the same counter, so requested copies use up maxCopies too.
  while (spawned < maxCopies && prefab) {
    co_await WaitForSeconds(interval);
    Handle<GameObject> copy = Instantiate(*prefab, &gameObject());
    ++spawned;
    log("Spawned ", copy->name(), " number ", spawned);
    // The next interval starts only after this wait: with 1 s and 1.5 s, copies appear at about 1,
    // 3.5 and 6 s.
    co_await WaitForSeconds(lifetime);
    if (copy) Destroy(copy.get());
  }
}

void Drifter::Update() {
  transform().Translate({0.0f, -speed * Time::deltaTime(), 0.0f});
}

void registerDemoTypes() {
  auto& r = TypeRegistry::global();
  r.add<Spinner>("Spinner").field("degreesPerSecond", &Spinner::degreesPerSecond);
  r.add<Blinker>("Blinker").field("target", &Blinker::target).field("interval", &Blinker::interval);
  r.add<Spawner>("Spawner")
      .field("prefab", &Spawner::prefab)
      .field("interval", &Spawner::interval)
      .field("maxCopies", &Spawner::maxCopies)
      .field("lifetime", &Spawner::lifetime)
      .method("OnSpawnRequested", &Spawner::OnSpawnRequested);
  r.add<Drifter>("Drifter").field("speed", &Drifter::speed);
}

}  // namespace tess
