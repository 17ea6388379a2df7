// The ride home: the bicycle down the tree-lined road ("Bicycle", `Bicycle` with the collision
// watch `BicycleGirl`), the vehicle out of the tunnel the drawing showed ("Bicycle2", a memory
// pick of "DrawTunnel") and the bridge at night, where the boy is sent off, the street lamp
// switched on and the star of the drawing "DrawStars" picked once the stars are out ("Bridge").
// A wrong pick loses at once: the light shafts go out and the reveal brings the game-over screen.
#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"
#include "play/MemoryPick.h"

namespace tess {

class LightShafts;

// Every touch speeds the ride up, a touch on the bicycle turns its drift the other way; off the
// road or into a tree the ride is lost, past the end of the road (z below 0) it is won.
class Bicycle : public LevelController {
 public:
  enum class eTreeType { Left = 0, Right = 1 };

  Handle<GameObject> _bicycle;   // a 3D collider and a rigid body
  Handle<GameObject> _treeLeft;  // the tree templates; their x marks the road's edges
  Handle<GameObject> _treeRight;
  float _rotate = 4.0f;  // signed sideways speed
  int _tapCount = 0;     // counted touches in this level

  // Trees go this far along the road, one unit a frame, and are gone there.
  static constexpr float TREE_END_Z = 400.0f;
  // The ride is lost this far beyond a road edge.
  static constexpr float OFF_ROAD = 5.0f;
  // The bell rings this often.
  static constexpr float BELL_SECONDS = 5.0f;

  Bicycle();

  void Update() override;

  // The touch lies on the bicycle's whole picture (frame, wheels, handlebars, rider) as the
  // camera shows it, wider than its collider, which keeps to the frame for the collisions.
  bool onBicyclePicture(const glm::vec3& touchPos) const;

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  // Every counted touch is the ride's own first; no collectible is offered it.
  bool offerToCollectibles(const glm::vec3& touchPos) override;

 private:
  void ride();
  Routine tree(eTreeType type);
  Routine coBell();
};

// On the bicycle: a collision that begins ends the ride with a heart.
class BicycleGirl : public Behaviour {
 public:
  void OnCollisionEnter(const std::string& other);
};

// The vehicle the drawing "DrawTunnel" showed: the bicycle, the car or the second car.
class Bicycle2 : public MemoryPick {
 public:
  Handle<GameObject> _bicycle;
  Handle<GameObject> _Car;
  Handle<GameObject> _Car2;
  Handle<GameObject> ftsBicycle;  // shown when the bicycle was picked wrongly
  Handle<GameObject> ftsCar2;
  Handle<GameObject> ftsCar;
  Handle<LightShafts> ss;  // the light from the tunnel's mouth

  // The drawing's slot.
  static constexpr int DRAWING = 2;

  Bicycle2();

 protected:
  int drawSlot() const override { return DRAWING; }
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// The bridge at night: send the boy off and switch the lamp on, then pick the drawing's star.
class Bridge : public MemoryPick {
 public:
  Handle<GameObject> _boy;                    // the boy with his bicycle (2D box)
  Handle<GameObject> _light;                  // the street lamp (2D box)
  std::vector<Handle<GameObject>> _starList;  // the stars, hidden until they come out
  Handle<LightShafts> ss;
  bool _starShown = false;  // every star is out

  // The drawing's slot; the right star for variant v is FIRST_DRAWN_STAR + v.
  static constexpr int DRAWING = 3;
  static constexpr int FIRST_DRAWN_STAR = 2;
  static constexpr float STARS_WAIT = 2.0f;
  static constexpr float STAR_STEP = 0.25f;

  Bridge();

  // The animation reached "animStars": the stars come out one after another.
  void OnEnterStarsState();

 protected:
  int drawSlot() const override { return DRAWING; }
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }

 private:
  Routine StarBlink();
};

}  // namespace tess
