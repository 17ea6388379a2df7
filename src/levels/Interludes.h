// The two short scenes between levels that play by themselves: the boy drinking the drink the
// heroine got him from the vending machine ("DrinkBoy") and the snow falling after the umbrella
// ("RainSnow2"). Their animation tells the moment and ends the scene through its closing state's
// hook; meanwhile every tap is counted, offered to the hidden collectibles and otherwise answered
// with the wrong-tap shake, as in a drawing level. They keep no difficulty and no time limit.
#pragma once

#include <vector>

#include "core/TouchTaker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;

// The shared tap step of the scenes that play by themselves.
class Interlude : public Behaviour {
 public:
  Handle<GameObject> _canvas;  // the display object carrying GameButtons

  void Update() override;
};

// The boy with his drink, after the vending machine.
class DrinkBoy : public Interlude {};

// The snow after the umbrella.
class RainSnow2 : public Interlude {};

}  // namespace tess
