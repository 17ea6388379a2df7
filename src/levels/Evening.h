// The levels of the afternoon and the evening: the window whose light turns her reflection into
// the boy's (SceneWindow), the phone ringing somewhere in the room (ScenePhoneCall), the sun
// blinking in the sky (SceneSpin, which serves three rows of the level table and asks for more
// touches at each visit), going to sleep (SceneSleep) and the run to the right edge (Run).
#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"

namespace tess {

class Progress;

// Touch the light areas of the window five times in a row; each hit fades the girl's picture
// towards the boy's, a miss starts over.
class SceneWindow : public LevelController {
 public:
  static constexpr int HITS_TO_WIN = 5;

  Handle<GameObject> _boy;                   // the boy's picture, under the girl's
  Handle<GameObject> _girl;                  // the girl's picture
  std::vector<Handle<GameObject>> _hitArea;  // the light areas, 2D targets
  Handle<GameObject> _progress;              // carries the level's step bar
  Color _girlColor;                          // the girl's colour at the start
  Color _boyColor;                           // the boy's colour at the start
  float _deltaAlpha = 0.15f;                 // alpha moved per hit
  int rightCount = 0;                        // hits in a row

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::HPBonus, TouchTakerKind::Monolog};
  }

 private:
  void startOver();
  Progress* bar() const;
};

// Find the one candidate (of fourteen) whose phone is ringing and touch it.
class ScenePhoneCall : public LevelController {
 public:
  static constexpr int CANDIDATES = 14;
  // The picture mark this level sets as it opens.
  static constexpr int PICTURE_MARK = 2;

  std::vector<Handle<GameObject>> _objList;    // the candidates, 2D targets
  std::vector<Handle<GameObject>> _phoneList;  // one phone per candidate, same order
  int _currentId = 0;                          // the ringing candidate
  // The ring waves on the left and the right edge; the one of the ringing side blinks. Both are
  // moved to the ringing place's height, so the waves say where to look.
  Handle<GameObject> _ringLeft;
  Handle<GameObject> _ringRight;

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  bool clockRuns() const override { return !_gameover; }

 private:
  Routine gotoPhoneCall();
};

// Touch the blinking sun: once at the first visit, three times at the second, five at the third.
class SceneSpin : public LevelController {
 public:
  Handle<GameObject> _sun;       // the sun, 3D target; its local scale blinks
  Handle<GameObject> _sky;       // the centre of the sun's places
  Handle<GameObject> _progress;  // carries the level's step bar
  int _scoreNum = 1;             // touches needed
  int _currentScoreNum = 0;      // touches so far

  // Touches needed at a visit, from the enter-times column of the row: 0, 1, else.
  static int touchesFor(int enterTimes);

 protected:
  void levelStart() override;
  void levelUpdate() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }

 private:
  Routine blink();
};

// Touch the girl to put her to bed.
class SceneSleep : public LevelController {
 public:
  Handle<GameObject> _girl;  // the girl, 2D target

 protected:
  bool OnTap(const glm::vec3& touchPos) override;
  bool clockRuns() const override { return !_gameover; }
};

// Touch the girl to make her run right, touch her again to stop her; she stops by herself after a
// second or two. Won once she is past the right edge.
class Run : public LevelController {
 public:
  // Her running speed, units per second, and the world x past which she has arrived.
  static constexpr float SPEED = 2.0f;
  static constexpr float GOAL_X = 4.0f;
  // What each frame takes off her running time (a fixed step, not the frame time).
  static constexpr float KEEP_STEP = 0.015f;

  Handle<GameObject> _girl;  // the girl, 3D target with a rigid body
  float _keepTime = 0.0f;    // how long she keeps her velocity

 protected:
  // After the touch: her running time runs down, and past the goal she has arrived.
  void levelLateUpdate() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }
};

}  // namespace tess
