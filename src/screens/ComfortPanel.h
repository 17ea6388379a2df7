// The comfort settings on the volume screen: four switches (larger text, reduced motion, a
// stronger highlight of the buttons, vibration) and the game speed assist, a button that steps
// through 100 %, 85 % and 70 %. Each change is stored at once and shows at once.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Text;
class Toggle;

class ComfortPanel : public Behaviour {
 public:
  Handle<Toggle> largerText;
  Handle<Toggle> reducedMotion;
  Handle<Toggle> strongHighlight;
  Handle<Toggle> vibration;
  Handle<Text> gameSpeedText;  // the game speed's value, on its button

  // The switches show the stored settings.
  void Start() override;

  void OnLargerText(bool on);
  void OnReducedMotion(bool on);
  void OnStrongHighlight(bool on);
  void OnVibration(bool on);
  // The next game speed.
  void OnGameSpeed();

  // The game speed's button label: "85 %".
  static std::string gameSpeedLabel(int percent);
};

}  // namespace tess
