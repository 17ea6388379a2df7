// The way to and from work: braking the subway train so that a carriage door stops at a
// platform door ("Tube", `SceneTube`), the vending machine's selection, coin and drink ("Vendor",
// `SceneVendor`), birds flying up past the utility pole ("ScenePole", `Pole`) and the girl in the
// moving crowd who comes nearer with every hit ("ScenePassenger", `Passenger`). The silhouettes
// on the platform, the birds and the passengers are sent with the spawn loop and the one-shot
// mover.
#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"

namespace tess {

// The train comes in at one unit a frame; each brake tap halves its speed, and once it is
// stopped the doors decide.
class SceneTube : public LevelController {
 public:
  std::vector<Handle<GameObject>> _peopleList;  // six silhouette templates, then live copies
  std::vector<glm::vec3> _directionList;        // one direction per template
  Handle<GameObject> _head;                     // the train's front; the train moves with it
  Handle<GameObject> _carriage;  // the carriage template: its 2D box's centre marks its door
  Handle<GameObject> _tail;
  Handle<GameObject> _gateLeft;  // the two platform doors
  Handle<GameObject> _gateRight;
  Handle<GameObject> _touchArea;  // the brake
  Handle<GameObject> _hpBonus;    // the heart, there only before the train comes
  float speed = 1.0f;             // world units per frame
  int _carriageCount = 40;
  std::vector<Handle<GameObject>> _carriageList;  // built carriages, from the head
  bool _canStopTube = false;                      // the brake takes taps
  int count = 0;                                  // live silhouettes
  int maxCount = 10;

  // The train is stopped at or below this speed.
  static constexpr float STOPPED = 0.01f;
  // A carriage door closer than this to a platform door lets the heroine in.
  static constexpr float DOOR_TOLERANCE = 0.3f;
  // Past this local x the head comes round again at WRAP_TO, at full speed.
  static constexpr float WRAP_BELOW = -300.0f;
  static constexpr float WRAP_TO = 200.0f;
  static constexpr float LEAD_IN = 2.0f;    // seconds before the train comes
  static constexpr float DOOR_FADE = 1.0f;  // seconds of the platform doors' fade
  static constexpr int PICTURE_MARK = 3;    // this level's picture mark
  // The passers-by: about two thirds of the heroine's height, in the skyline's soft blue, so
  // they read as people further along the platform, not as black marks.
  static constexpr float SILHOUETTE_SCALE = 0.6f;
  static constexpr Color SILHOUETTE_COLOR{0.549f, 0.608f, 0.753f, 1.0f};

  SceneTube();

  void Update() override;

  Routine TubeMove();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;

 private:
  void buildTrain();
  // Some carriage door stands within the tolerance of a platform door.
  bool doorAtGate() const;
  Routine people();
};

// Select a drink, put the coin in, take the drink.
class SceneVendor : public LevelController {
 public:
  Handle<GameObject> _btnCoin;   // the coin slot, with its sound
  Handle<GameObject> _btnNum;    // the selection button
  Handle<GameObject> _btnWater;  // the drink outlet, with its sound
  Handle<GameObject> _unlock;    // the reveal of the coin going in (an Unlock)

  SceneVendor();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// A random three to seven birds flying up the screen from the street.
class Pole : public LevelController {
 public:
  Handle<GameObject> _bird;                   // the bird template: a sprite and a 2D collider
  Handle<GameObject> _progress;               // the step bar
  std::vector<Handle<GameObject>> _birdList;  // birds in flight
  int _birdNum = 0;
  int _currentBirdNum = 0;

  // Birds start at the bottom edge this far in front of the camera and rise this far.
  static constexpr float FLIGHT_DEPTH = 20.0f;
  static constexpr float RISE = 20.0f;
  static constexpr float MAX_Z = 50.0f;

  Pole();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }

 private:
  void generateBird();
};

// The girl far away in the crowd: every hit brings her 2.5 nearer, every miss sends her back.
class Passenger : public LevelController {
 public:
  std::vector<Handle<GameObject>> _passengerList;  // six passenger templates
  std::vector<glm::vec3> _directionList;           // one direction per template
  Handle<GameObject> _girl;                        // the girl to tap (2D collider)
  std::vector<Handle<GameObject>> _peopleList;     // live passengers
  int count = 0;
  int maxCount = 10;
  float _girlX = 0.0f;      // her screen x, pixels
  float _height = 0.0f;     // her screen y, pixels
  bool _resetGirl = false;  // she must be placed again
  float _maxDist = 30.0f;   // her starting depth
  float _dist = 0.0f;       // her depth behind the near plane

  // Each hit brings her this much nearer; at WON_DIST or nearer she is reached.
  static constexpr float STEP = 2.5f;
  static constexpr float WON_DIST = 1.0f;

  Passenger();

  void Update() override;

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override;

 private:
  Routine girl();
  Routine people();
};

}  // namespace tess
