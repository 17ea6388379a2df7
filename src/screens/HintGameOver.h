// The hint screen after the hint of the level "BeforeEnd" (scene "HintGameOver"): its close button
// appears after a few seconds and leads back to the result panel and its tally.
//
// The scene provides one object with a HintGameOver and:
//   btnClosed   the close button's object (hidden at first); its Button binds "OnCloseClicked"
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class GameObject;

class HintGameOver : public Behaviour {
 public:
  // Seconds before the close button appears.
  static constexpr float CLOSE_DELAY = 3.0f;

  Handle<GameObject> btnClosed;  // the close button

  void Start() override;
  void OnCloseClicked();

  Routine coShowClose();
};

}  // namespace tess
