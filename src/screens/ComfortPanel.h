// The comfort settings on the volume screen: four switches (larger text, reduced motion, a
// stronger highlight of the buttons, vibration). Each change is stored at once and shows at once.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Toggle;

class ComfortPanel : public Behaviour {
 public:
  Handle<Toggle> largerText;
  Handle<Toggle> reducedMotion;
  Handle<Toggle> strongHighlight;
  Handle<Toggle> vibration;

  // The switches show the stored settings.
  void Start() override;

  void OnLargerText(bool on);
  void OnReducedMotion(bool on);
  void OnStrongHighlight(bool on);
  void OnVibration(bool on);
};

}  // namespace tess
