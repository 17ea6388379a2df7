// The ending scene ("End"): no run is left to resume, the full tally runs on the same object,
// and when the result is ready "TheEnd" fades in and a screen-wide button appears whose press
// raises "GoHome" on the object's Animator (its states lead on).
//
// The scene provides one object carrying an End, a ComputeScore with isEnd true and an Animator
// (bools "Share" and "GoHome"), with:
//   _theEnd        the Text of "TheEnd"
//   screenButton   the full-screen Button, hidden at first (its listener is attached here)
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Button;
class Text;

class End : public Behaviour {
 public:
  Handle<Text> _theEnd;         // "TheEnd"
  Handle<Button> screenButton;  // full-screen button, shown with the result

  void Start() override;
  void OnScoreComputed();

  Routine coShowTheEnd();
};

}  // namespace tess
