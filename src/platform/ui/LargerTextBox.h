// A pop-up that grows with larger text. A label grows with larger text only as far as its
// rectangle has room, and a pop-up's box is cut to its message, so its text would not grow at
// all; this object (box, labels and all) is drawn the larger-text factor larger instead while
// the option is on, around its pivot, and at its own scale while it is off. Its labels (those
// under it when it wakes) then grow with it only.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace tess {

class LargerTextBox : public Behaviour {
 public:
  void Awake() override;
  void OnEnable() override { follow(); }
  void LateUpdate() override { follow(); }

  // The factor the object is drawn at now (1 while larger text is off).
  float factor() const { return factor_; }

 private:
  void follow();
  glm::vec3 ownScale_{1.0f};
  float factor_ = 1.0f;
};

}  // namespace tess
