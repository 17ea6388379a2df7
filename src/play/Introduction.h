// The opening animation after the home menu's Play button, with a Skip button. Skip skips the
// whole opening, the tutorial's lines included, and opens the first level; the animation's end
// opens the tutorial when it is on, else the first level.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class Text;

class Introduction : public Behaviour {
 public:
  Handle<Text> tSkip;          // the Skip button's label
  Handle<GameObject> btnSkip;  // the Skip button

  void Start() override;

  void OnClickedSkip();
  // The animation's end.
  void OnOpeningEnd();
  // For the animation's events: the wrong-tap shake on this scene's object, and the scene's own
  // sound stopped.
  void OnShake();
  void StopBGM();
};

}  // namespace tess
