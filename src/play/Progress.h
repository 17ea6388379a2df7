// The step bar of levels with several steps: each update grows the bar from the last step to the
// new one over a second, holds it, then fades it out over two seconds.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace tess {

class Progress : public Behaviour {
 public:
  // The bar's colour when fully shown.
  static constexpr float BAR_GREY = 0.7f;
  static constexpr float GROW_SECONDS = 1.0f;
  static constexpr float HOLD_SECONDS = 1.0f;
  static constexpr float FADE_SECONDS = 2.0f;

  int _progressValue = 0;           // steps done
  int _maxProgress = 1;             // steps in all
  bool _progressFinished = false;   // while set, updates are ignored
  Event onStart;                    // raised when the bar first becomes active
  RoutineHandle progressCoroutine;  // the running bar animation

  void Start() override;

  void ResetProgress(int max);
  void ResetProgress();
  void UpdateProgress(int value);
  void AddProgress(int v);
  void UpdateRestTime(float /*t*/) {}

  Routine coProgressAnimation();

 private:
  void paint(float scale, float alpha);
};

}  // namespace tess
