// An on/off switch: a click flips isOn and calls onValueChanged with the new value. Its graphic
// (the check mark) is shown only while it is on.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tess {

class Toggle : public Selectable {
 public:
  bool isOn = false;
  Handle<Graphic> graphic;
  Event onValueChanged;  // argument: the new isOn

  // Awake for scene data (the check mark is right before the first frame), Start again for
  // toggles set up in code after they were added.
  void Awake() override { refreshGraphic(); }
  void Start() override { refreshGraphic(); }
  void OnPointerClick() override;

  // Changes the value; listeners hear of it only when it really changed.
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

 private:
  void refreshGraphic();
};

}  // namespace tess
