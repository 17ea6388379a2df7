// Shows a picture once: it fades in quickly (half of duration), fades away slowly (one and a
// half times duration) and its object is then switched off. Level controllers call showOnce()
// on the first counted tap, when the coin goes in, when the right target is tapped; only the
// first call shows anything. The picture waits transparent until then.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class Unlock : public Behaviour {
 public:
  bool _showOnce = false;  // the show was started; it never starts again
  float delayTime = 0.0f;  // not read
  float duration = 1.0f;   // time base of both fades, game seconds
  bool startOnAwake = false;

  void Start() override;
  void showOnce();

 private:
  Routine coShow();
};

}  // namespace tess
