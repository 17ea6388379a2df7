// The first level: the heroine wakes up, switches off the ringing alarm clock (which starts the
// run's music and clock) and switches on the lamp. With the tutorial on, the tutorial heart waits
// to be tapped and arrows point at the clock and the lamp; with it off, the opening credits may
// run.
#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"

namespace tess {

class Text;
class TextMesh;

class SceneGetUp0 : public LevelController {
 public:
  // The opening credits, lines cut at ",".
  static constexpr const char* INTRO_CREDITS = "音乐 《云端》 柏舟,游戏 青柚";

  Handle<GameObject> _clock;              // the alarm clock, 2D target
  Handle<GameObject> _light;              // the lamp, 2D target
  Handle<GameObject> _arrowClock;         // tutorial arrow at the clock
  Handle<GameObject> _arrowLamp;          // tutorial arrow at the lamp
  Handle<GameObject> _arrowHP;            // tutorial arrow at the heart (not used)
  Handle<GameObject> _noTutorialhpBonus;  // the heart bonus shown without tutorial
  Handle<GameObject> _hpTutorial;         // the heart tutorial panel
  Handle<Text> _hpText;                   // the heart count
  Handle<Text> _hpTutorialText;           // the heart tutorial's text
  Handle<GameObject> _tutorialHPBonus;    // the tutorial's heart, 3D target
  Handle<TextMesh> textIntroduce;         // the opening credits

  void Start() override;

  // The heart count: " X " and the hearts.
  void ShowChange();
  // Hides the heart tutorial panel.
  void OnShowTutorial();

  Routine coShowIntro();

 protected:
  bool OnTap(const glm::vec3& touchPos) override;
};

}  // namespace tess
