// The drag and touch levels: one touch on the right thing in the scene. After the drawing of two
// people the player picks the one that was drawn (Drag0), brings the boy over to the girl (Drag1),
// lets them snuggle up (Snuggle) and takes his hand once it comes within reach (Grasp); later
// the heroine's tear is wiped away (Cry), a drink is squeezed empty with a string of touches
// (Cry2), the dish and the piece of clothing of two more drawings are picked from a row (Wash,
// Clothing), and the shadow-play hands are caught four times while they make the drawn picture
// (Hands, told of the hands' picture by HandsCross).
//
// The four pick levels are memory picks (play/MemoryPick.h): a wrong pick loses at once through
// the scene's reveal. Each controller overrides its start-up and its own tap step; the scene's
// animation controller plays the closing and ends the scene, unless the level raises the end
// itself.
#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "play/LevelController.h"
#include "play/MemoryPick.h"

namespace tess {

class Animator;
class Text;

// "SceneDrag0": touch the girl or the boy, whichever the drawing level "DrawDrag" showed.
class Drag0 : public MemoryPick {
 public:
  static constexpr int DRAW_SLOT = 0;

  Handle<GameObject> _btnBoy;         // the drawn boy, 2D target; right unless the drawing was 0
  Handle<GameObject> _btnGirl;        // the drawn girl, 2D target; right for drawing 0
  Handle<GameObject> _arrowGirl;      // tutorial arrow at the girl
  Handle<GameObject> _arrowBoy;       // tutorial arrow at the boy
  Handle<GameObject> _tutorialArrow;  // the tutorial's pointer, shown with the tutorial
  Handle<Text> _tutorialText;         // the tutorial's instruction

  // The figure the drawing showed: the girl for variant 0, the boy otherwise (also before any
  // drawing was seen).
  Handle<GameObject> rightFigure() const;
  Handle<GameObject> wrongFigure() const;

 protected:
  int drawSlot() const override { return DRAW_SLOT; }
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }
};

// "SceneDrag1": touch the boy to bring him over to the girl.
class Drag1 : public LevelController {
 public:
  Handle<GameObject> _btnDrag;  // the boy, 2D target

 protected:
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }
};

// "SceneSnuggle": touch the place between the two to let them snuggle up.
class Snuggle : public LevelController {
 public:
  Handle<GameObject> _touchArea;  // 2D target
  glm::vec3 touchPos{0.0f};       // the last touch that reached the level

 protected:
  bool OnTap(const glm::vec3& touch) override;
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::SecretItem};
  }
};

// "Grasp": take his hand once it is near enough; the scene's animation switches its outline on.
class Grasp : public LevelController {
 public:
  Handle<GameObject> _grasp0;  // his hand, a 2D polygon collider that the animation enables

 protected:
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::SecretItem};
  }
};

// "Cry": touch the tear drop; it vanishes and the level ends at once.
class Cry : public LevelController {
 public:
  Handle<GameObject> _tearDrop;  // 2D target with a sprite renderer

 protected:
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::SecretItem};
  }
};

// "Cry2": touch the drink again and again; every touch drives its squeeze animation on, which
// runs down again without touches, and the seventh touch finishes it.
class Cry2 : public LevelController {
 public:
  // The animation state that moves only while the player keeps touching.
  static constexpr const char* SQUEEZE_STATE = "animSqueeze";
  static constexpr float SPEED_PER_TOUCH = 2.5f;
  static constexpr float SPEED_LOSS_PER_FRAME = 0.15f;

  Handle<GameObject> _cry1;  // the drink, 2D target
  float _speed = 1.0f;       // playback speed given to the animation every frame
  int count = 5;             // touches left before the winning one

 protected:
  bool OnTap(const glm::vec3& touchPos) override;
  void levelLateUpdate() override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }
};

// The pick from a row of candidates: entry k of _objList shows variant k of the drawing in slot
// drawSlot(); the one the drawing showed wins and ends the scene at once.
class RowPick : public MemoryPick {
 public:
  std::vector<Handle<GameObject>> _objList;  // the candidates in variant order

 protected:
  int drawSlot() const override = 0;
  bool OnTap(const glm::vec3& touchPos) override;
};

// "Wash": wash the dish that the drawing level "DrawWash" showed.
class Wash : public RowPick {
 public:
  static constexpr int DRAW_SLOT = 4;

 protected:
  int drawSlot() const override { return DRAW_SLOT; }
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::Monolog, TouchTakerKind::HPBonus};
  }
};

// "Clothing": hang up the piece of clothing that the drawing level "DrawClothing" showed.
class Clothing : public RowPick {
 public:
  static constexpr int DRAW_SLOT = 5;

 protected:
  int drawSlot() const override { return DRAW_SLOT; }
};

// "SceneHands": the hands move between two shadow pictures; touch them four times while they
// make the picture of the drawing level "DrawHands". A touch on the other picture loses.
class Hands : public MemoryPick {
 public:
  static constexpr int DRAW_SLOT = 6;
  static constexpr int RIGHT_TOUCHES = 4;
  static constexpr float SPEED_PER_RIGHT_TOUCH = 0.25f;

  Handle<GameObject> _hands;     // the animated hands: 2D target with their own animation
  Handle<GameObject> _progress;  // the object carrying the level's Progress bar
  int _currentSpriteID = 0;      // the picture the hands show now, as their animation reports
  int _drawId = -1;              // the picture to wait for
  int _OKCount = 0;              // right touches so far
  Handle<GameObject> ftsHands0;  // shown while picture 0 is up
  Handle<GameObject> ftsHands1;  // shown while picture 1 is up

  // The hands' animation tells which picture is up now.
  void OnSpriteChanged(int id);

 protected:
  int drawSlot() const override { return DRAW_SLOT; }
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::HPBonus};
  }

 private:
  Animator* handsAnimator() const;
  void flash();
};

// On the animated hands: hands the picture changes of their clips to the level.
class HandsCross : public Behaviour {
 public:
  Handle<Hands> _delegate;

  void OnSpriteChanged(int id);
};

}  // namespace tess
