// Picks one of its direct children at random as the selected one: every child is activated and
// told "OnSelected" with true for the chosen child and false for the others (the collectible
// spots under it show their item or a decoy).
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class RandomActive : public Behaviour {
 public:
  void Start() override;
};

}  // namespace tess
