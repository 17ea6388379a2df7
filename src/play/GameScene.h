// An early controller of the first level that some scenes still carry: a touch on the alarm
// clock, the lamp, the bed, the slippers or the curtain sets that object's animation parameter.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameButtons;
class GameObject;

class GameScene : public Behaviour {
 public:
  inline static bool gamePaused = false;
  inline static bool gameOver = false;
  inline static bool overShown = false;
  inline static int scoreNum = 0;
  inline static Handle<GameButtons> gbs;

  Handle<GameObject> _alarmClock;
  Handle<GameObject> _desklamp;
  Handle<GameObject> _slippers;
  Handle<GameObject> _curtain;
  Handle<GameObject> _bed;

  void Start() override;
  void Update() override;
};

}  // namespace tess
