// The loop every level controller shares. When the level first runs it turns the level's
// difficulty value into its time limit; every frame it advances the timer, feeds the display and
// the running score, reads one touch, ignores it over a display button or while the screen shakes,
// counts it, offers it to the monologue spots, the heart bonuses and the secret items, and only
// then to the level's own tap step. A tap that nothing accepts is a wrong tap.
//
// A level derives from it and overrides levelStart() (its own set-up), OnTap() (its own tap step)
// and, where it offers fewer collectibles or another order, collectibleOrder(). It decides the
// level with levelWon() or levelLost(). Reaching the time limit ends nothing: the running score
// just stays 0 from then on.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/TouchTaker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Animator;
class Difficulty;
class GameButtons;
class GameObject;

class LevelController : public Behaviour {
 public:
  float _timeElapsed = 0.0f;       // game time since the level began
  float gameDuration = 10.0f;      // the time limit, worked out when the level first runs
  float minGameDuration = 20.0f;   // the limit at difficulty 1
  float maxGameDuration = 240.0f;  // the limit at difficulty 0
  bool _gameover = false;          // the level is decided; the own tap step is closed
  Handle<GameObject> _canvas;      // the display object carrying GameButtons

  // The time limit at difficulty value v: max x (1 - v) + v x min.
  static float timeLimit(float minDuration, float maxDuration, float v);

  void Start() override;
  void Update() override;

  // The level's display, or nullptr when the scene wired none.
  GameButtons* buttons() const;
  // The level's animation controller and difficulty, on the controller's object.
  Animator* animator() const;
  Difficulty* difficulty() const;

 protected:
  // The shared start-up: the time limit from the difficulty, copied into the game state.
  void computeDuration();
  // The level's own set-up, after the shared start-up.
  virtual void levelStart() {}
  // Level work of every frame, after the timer and before the touch is read.
  virtual void levelUpdate() {}
  // False while the level takes no touch at all (an animation of its own runs): the frame ends
  // after the timer, and a touch is neither read nor counted.
  virtual bool touchesOpen() const { return true; }
  // Level work of a frame in which no touch was accepted (none, or over the display, or during
  // the wrong-tap shake).
  virtual void levelIdle() {}
  // Level work after the touch, in every frame the touch did not end early: frames without a
  // touch, and frames whose touch reached the level's own tap step.
  virtual void levelLateUpdate() {}
  // The level's own tap step, run only while the level is undecided; true when it accepted the
  // touch, false for a wrong tap.
  virtual bool OnTap(const glm::vec3& touchPos);
  // The collectible kinds a touch is offered to, in order.
  virtual std::vector<TouchTakerKind> collectibleOrder() const;
  // Whether the time limit is also copied into the game state (most levels share it).
  virtual bool sharesDuration() const { return true; }
  // Whether the timer, the display and the running score advance this frame (some levels stop
  // them once won).
  virtual bool clockRuns() const { return true; }
  // Whether the level writes the running score (a few leave it at its value at the start).
  virtual bool keepsRunningScore() const { return true; }

  // Offers the counted touch to the collectibles in collectibleOrder(); true when one took it.
  // A level that answers every counted touch first does so here, before the collectibles.
  virtual bool offerToCollectibles(const glm::vec3& touchPos);
  // The wrong-tap answer on the level's root object.
  void wrongTap();
  // Decides the level: won (its difficulty goes up) or lost (it goes down).
  void levelWon();
  void levelLost();
  // Sets a bool parameter of the level's animation controller, if there is one.
  void setAnimBool(const char* name, bool value);
};

}  // namespace tess
