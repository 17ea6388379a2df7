// The flight into the sun (SceneFly), the last level of the story. A bird circles in the sky;
// each tap on it sends it on a one-second stretch forward and up into the sky, so the player
// steers it by choosing when to tap, until it reaches the sun. The camera follows the bird, and
// the bird and the clouds are scaled by their depth. There is no way to lose.
//
// Fly is the level controller; FlyState is the depth drift of the bird's fly and slide states;
// FlyGuide shows the player where the sun lies and where the bird is heading.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"

namespace tess {

class SpriteRenderer;

class Fly : public LevelController {
 public:
  // Distance of the bird from the sun as the level opens.
  static constexpr float START_RADIUS = 10.0f;
  // Per-frame steps (not scaled by the frame time): the circling turn in degrees and move, the
  // flight's move and climb.
  static constexpr float SLIDE_TURN = 0.75f;
  static constexpr float SLIDE_STEP = 0.02f;
  static constexpr float FLY_STEP = 0.045f;
  static constexpr float FLY_CLIMB = 0.125f;
  static constexpr float MAX_HEIGHT = 20.0f;
  static constexpr float FLY_SECONDS = 1.0f;
  // The bird is inside the sun when its squared distance is below this share of the sun's
  // half-width.
  static constexpr float ARRIVAL_SHARE = 0.45f;
  static constexpr float CLOSING_SECONDS = 3.0f;
  static constexpr float CLOSING_SCALE = 5.0f;

  Handle<GameObject> _bird;   // sprite, 2D collider, animation controller with the bool "Fly"
  Handle<GameObject> _cloud;  // not used
  Handle<GameObject> _clouds;
  Handle<GameObject> _sun;
  Handle<SpriteRenderer> _spriteBorder;  // its bounds are the edges of the sky
  bool _Flying = false;                  // a flight stretch is running or requested
  float _rotDir = 1.0f;                  // flipped by every accepted tap on the bird

  Fly();

  void Update() override;

  // Whether the bird's centre is inside the sun.
  bool birdInSun() const;

 protected:
  void levelStart() override;
  void levelUpdate() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override;

 private:
  Routine coSlide();
  Routine coFly();
  Routine coGameOver();
  // Moves the bird one step along its up direction.
  void stepForward(float distance);
  // Brings the bird back into the sky at the opposite edge once it left it.
  void wrapInSky();
};

// Every frame of the bird's "animBirdFly" state it climbs 0.025 in depth, in "animBirdSlide" it
// sinks 0.005.
class FlyState : public StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator& animator, const std::string& state) override;
};

// What a first-time player needs to steer: the bird's heading (an arrow ahead of it that lights
// up while a tap would send the bird towards the sun) and, while the sun is outside the part of
// the view that the display and the caption leave free, a pointer at that part's edge towards
// it. It only shows; the rules are the level's.
class FlyGuide : public Behaviour {
 public:
  Handle<Fly> _fly;
  Handle<GameObject> _heading;     // the arrow ahead of the bird
  Handle<GameObject> _aim;         // the lit arrow, shown while the bird points at the sun
  Handle<GameObject> _sunPointer;  // at the view's edge, turned towards the sun
  Handle<GameObject> _caption;     // the line telling what to do, put away once the bird arrives
  float aimAngle = 6.0f;           // degrees between heading and sun that count as pointing at it
  float edgeMargin = 0.9f;         // distance of the pointer from the view's side edges
  float topMargin = 2.6f;          // room kept for the in-level display at the top
  float bottomMargin = 3.0f;       // room kept for the caption at the bottom

  // Whether the bird heads at the sun within aimAngle.
  bool aimsAtSun() const;

  void LateUpdate() override;
};

}  // namespace tess
