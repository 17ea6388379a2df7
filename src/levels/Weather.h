// Rain and snow: the rain level, where the player touches what the drawing "DrawRain" showed
// (the boy, the trunk or the phone; a memory pick), the snow that every touch pushes towards the
// heroine's open palms before it reaches the ground ("RainSnow"), and the boy in the rain, found
// after the rain drop while umbrellas stream past, who gets the heroine's umbrella ("RainSnow1").
#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"
#include "play/MemoryPick.h"

namespace tess {

// The thing the drawing of the rain showed: the boy, the trunk or the phone.
class Rain : public MemoryPick {
 public:
  Handle<GameObject> _btnBoy;  // candidate 0; his sound is the call that ends
  Handle<GameObject> _btnTrunk;
  Handle<GameObject> _btnPhone;

  static constexpr int DRAWING = 1;

  Rain();

  // Animation event: the boy's call ends.
  void OnHangUp();

 protected:
  int drawSlot() const override { return DRAWING; }
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// The snow falls half a unit a frame and drifts; every touch sends it towards the palms.
class RainSnow : public LevelController {
 public:
  Handle<GameObject> _snow;   // a rigid body
  Handle<GameObject> _hands;  // a 3D collider: its bounds are the goal

  static constexpr float FALL = 0.5f;   // world units a frame
  static constexpr float PUSH = 5.0f;   // the touch's sideways speed
  static constexpr float TURN = 30.0f;  // the drift's turn, degrees a second

  RainSnow();

  void Update() override;

 protected:
  void levelStart() override;
  void levelUpdate() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }
  bool keepsRunningScore() const override { return false; }

 private:
  Routine snowAction();
};

// Touch the rain drop, then the boy, while dark umbrellas stream past.
class RainSnow1 : public LevelController {
 public:
  Handle<GameObject> _rainDrop;  // 3D target
  Handle<GameObject> _umbrella;  // the umbrella template: a sprite and a rigid body
  Handle<GameObject> _boy;       // 3D target
  Handle<GameObject> _unlock;    // the reveal of the umbrella he gets (an Unlock)

  RainSnow1();

  // Animation event: the umbrellas start to stream.
  void OnUmbrellas();

 protected:
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }
  bool keepsRunningScore() const override { return false; }

 private:
  Routine coUmbrella();
  Routine coDelayGoToNextLevel();
};

}  // namespace tess
