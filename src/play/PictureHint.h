// The picture-piece hint scenes: each shows a place where a piece of the hidden picture was seen
// (the scene's content), then returns to the game-over screen after two seconds.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace tess {

class PictureHintBase : public Behaviour {
 public:
  static constexpr float SHOW_SECONDS = 2.0f;

  void Start() override;
  Routine coBackToGameOver();
};

// One type per scene, so that each scene names its own controller.
template <int Place>
class PictureHint : public PictureHintBase {};

using HintWork0 = PictureHint<0>;
using HintLetter = PictureHint<1>;
using HintTube = PictureHint<2>;

}  // namespace tess
