// A picture-piece slot: one of four slots in four levels, each showing one of the four pieces of
// a picture in the order shuffled for this run, which the player must remember for the hidden
// picture level.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace tess {

class Prefab;

class Secret : public Behaviour {
 public:
  // One template per picture piece.
  std::vector<std::shared_ptr<Prefab>> prefabSecretList;
  // This slot's number, 0 to 3.
  int currentSecretId = 0;

  // Puts this run's piece into the slot.
  void Start() override;
};

}  // namespace tess
