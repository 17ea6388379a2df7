// The morning chapter after the alarm clock: drawing the curtain (SceneGetUp1), tapping the
// curtain's shadow (GetUp2), the stove switch and then the kettle (Kitchen), the glass while the
// opening plays (SceneDrink) and the picture on the desk (Work0). Each waits for its right tap,
// sets one parameter of the level's animation controller and reports the win; the scene's
// animation plays the closing and its last state ends the scene.
#pragma once

#include "platform/engine/Handle.h"
#include "play/LevelController.h"

namespace tess {

class Text;

// The curtain: the heroine opens it to let the morning in.
class SceneGetUp1 : public LevelController {
 public:
  Handle<GameObject> _btnCutain;     // the curtain, 2D target
  Handle<GameObject> _arrowCurtain;  // tutorial arrow at the curtain
  Handle<GameObject> _hpBonus;       // the level's heart bonus

  SceneGetUp1();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
};

// The curtain's shadow on the floor: tapping it draws the curtain. Its animation explains the
// heart counter first and then opens the shadow to taps.
class GetUp2 : public LevelController {
 public:
  Handle<Text> _hpText;                 // the heart count
  Handle<Text> _hpTutorialText;         // the heart tutorial's text
  Handle<GameObject> _tutorialHPBonus;  // tutorial variant of the heart bonus
  Handle<GameObject> _hpBonus;          // the normal heart bonus
  Handle<GameObject> _hpTutorial;       // the heart tutorial panel
  Handle<GameObject> _shadow;           // the curtain's shadow, 3D box target

  GetUp2();

  // Animation events: the curtain's sound, the end of the heart tutorial, the heart count.
  void OnDragCurtain();
  void OnShowTutorial();
  void ShowChange();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
};

// The kitchen: switch the stove on, then take the kettle.
class Kitchen : public LevelController {
 public:
  Handle<GameObject> _btnSwitch;  // the stove switch, 2D target with a sound source
  Handle<GameObject> _btnTeapot;  // the kettle, polygon-collider target with a sound source

  Kitchen();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
};

// The glass of water: it can be taken only while the opening state plays.
class SceneDrink : public LevelController {
 public:
  // The opening state in which the glass can be taken.
  static constexpr const char* OPEN_STATE = "animStart";

  Handle<GameObject> _btnGlass;  // the glass, box-collider target
  float _velocity = 1.0f;        // playback speed given to the animation on success

  SceneDrink();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
};

// At work: the first of the four picture marks is set as the level opens; one tap on the target
// area wins.
class Work0 : public LevelController {
 public:
  Handle<GameObject> _collider;  // the target area, 2D target

  Work0();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
};

}  // namespace tess
