// A score caption: "Score : n" on the text of its label object.
//
// The scene provides an object with a score and:
//   _text   the object whose Text shows the caption
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;

class score : public Behaviour {
 public:
  Handle<GameObject> _text;  // the caption's label object

  void Start() override;
  void UpdateScore(int n);
};

}  // namespace tess
