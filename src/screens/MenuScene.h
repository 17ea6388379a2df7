// The second component of the home menu: a fresh tap counter and normal time when the menu opens.
// The scene provides an object with a MenuScene; it needs no references.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class MenuScene : public Behaviour {
 public:
  // Switches kept for the menu's sound settings; nothing reads them.
  static inline bool soundOn = true;
  static inline bool musicOn = true;

  void Start() override;
};

}  // namespace tess
