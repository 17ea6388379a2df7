// The drawing-hint scenes: each shows again the drawing variant its drawing level drew earlier in
// the run, by setting "DrawId" of the scene's animation to that drawing's slot of drawState. The
// animation then returns to the game-over screen through its state hook.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

// The shared step; Slot is the drawing's place in drawState.
class DrawingHintBase : public Behaviour {
 protected:
  void showDrawing(int slot);
};

template <int Slot>
class DrawingHint : public DrawingHintBase {
 public:
  static constexpr int DRAW_SLOT = Slot;
  void Start() override { showDrawing(Slot); }
};

using HintSceneDrag0 = DrawingHint<0>;
using HintRain = DrawingHint<1>;
using HintTunnel = DrawingHint<2>;
using HintStars = DrawingHint<3>;
using HintWash = DrawingHint<4>;
using HintClothing = DrawingHint<5>;
using HintHands = DrawingHint<6>;

}  // namespace tess
