// Small components that show the engine at work in the demo scene: a spinner, a blinking light
// driven by a routine, and a spawner that copies a prefab and lets the copies fall away.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

namespace tess {

// Turns its object around z at a steady speed.
class Spinner : public Behaviour {
 public:
  float degreesPerSecond = 90.0f;
  void Update() override;
};

// Switches its target on and off every interval of game time.
class Blinker : public Behaviour {
 public:
  Handle<GameObject> target;
  float interval = 0.5f;
  int blinks = 0;  // how many times the target has changed
  void Start() override;

 private:
  Routine coBlink();
};

// Makes a copy of a prefab every interval, up to a number of copies; each copy drifts down and
// is destroyed after its lifetime.
class Spawner : public Behaviour {
 public:
  std::shared_ptr<Prefab> prefab;
  float interval = 1.0f;
  int maxCopies = 3;
  float lifetime = 1.5f;
  int spawned = 0;
  void Start() override;
  void OnSpawnRequested();

 private:
  Routine coSpawn();
};

// Moves its object down steadily.
class Drifter : public Behaviour {
 public:
  float speed = 1.0f;
  void Update() override;
};

void registerDemoTypes();

}  // namespace tess
