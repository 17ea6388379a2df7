// The city street: two bird-catching levels and the street's decorations. In "SceneCity" birds
// fly from just in front of the viewer away into the distance and three must be caught before
// they pass the street; in "City2" birds cross from the right edge of the screen up to its top
// and a random three to seven must be caught. Both send their birds with the spawn loop and the
// one-shot mover and catch them with the 3D ray of the touch. `Traffic` lets the street's cars
// set off after a random wait in random shades of grey; `TrafficUV` scrolls a street strip.
#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"

namespace tess {

class Collider;

// A bird of "SceneCity": set once it has been caught; its flight then ends at its next step.
class Bird : public Behaviour {
 public:
  bool isTouched = false;
};

// Three birds flying away from the viewer. A touch whose ray meets nothing is wrong; one that
// meets the scenery is nothing at all.
class SceneCity : public LevelController {
 public:
  Handle<GameObject> _progress;               // the step bar
  int _birdNum = 0;                           // birds to catch
  int _currentBirdNum = 0;                    // birds caught
  Handle<GameObject> _bird;                   // the bird template: a 3D collider and a Bird
  std::vector<Handle<GameObject>> _birdList;  // birds in flight

  // The birds to catch.
  static constexpr int BIRDS = 3;
  // The spawn loop's longest wait is this many seconds shared out over twice the birds.
  static constexpr float SPAWN_SECONDS = 30.0f;

  SceneCity();

  void Update() override;

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override;

 private:
  void generateBird();
};

// A random three to seven birds crossing from the right edge to the top edge. A caught bird
// flies on unseen; a touch on it, or on nothing, is wrong.
class City2 : public LevelController {
 public:
  Handle<GameObject> _bird;                   // the bird template: a 3D collider and a sprite
  Handle<GameObject> _progress;               // the step bar
  std::vector<Handle<GameObject>> _birdList;  // birds in flight
  int _birdNum = 0;
  int _currentBirdNum = 0;

  // A bird flies at this depth in front of the camera, and ends once it is beyond MAX_Z.
  static constexpr float FLIGHT_DEPTH = 10.0f;
  static constexpr float MAX_Z = 50.0f;

  City2();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }

 private:
  void generateBird();
};

// Two cars in random shades of grey whose drive (the object's animation) starts after a random
// wait of 0.1 to 9 seconds.
class Traffic : public Behaviour {
 public:
  Handle<GameObject> _car0;
  Handle<GameObject> _car1;

  void Start() override;

  Routine CoTraffic();
};

// A street strip whose picture scrolls sideways at `speed` texture units per second, half
// transparent, wrapping once it has moved five pictures.
class TrafficUV : public Behaviour {
 public:
  float speed = 1.0f;

  // The offset goes back to zero beyond this.
  static constexpr float WRAP = 5.0f;

  void Start() override;
  void Update() override;
};

}  // namespace tess
