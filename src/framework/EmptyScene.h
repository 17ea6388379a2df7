// The controller of a scene with nothing to find: every tap is counted and is a wrong tap.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;

class EmptyScene : public Behaviour {
 public:
  Handle<GameObject> _canvas;  // the display object that carries GameButtons

  void Update() override;
};

}  // namespace tess
