// A diagnostic component: when it starts it writes a few log lines about where it runs (its
// object, the scene, the screen and the platform), and does nothing else.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class Test : public Behaviour {
 public:
  void Start() override;
};

}  // namespace tess
