// The hint scene: shows the hint lines of the level just failed, then the drawing or picture
// piece that level's answer comes from, if it has one, or goes straight back to the game-over
// screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Text;

class Hint : public Behaviour {
 public:
  Handle<Text> _text;                   // where the lines are shown
  std::vector<std::string> _textArray;  // the lines

  void Start() override;

  // The scene that follows the hint of a failed row's scene, or none for the game-over screen.
  static std::optional<std::string> followUpScene(const std::string& failedScene);

  Routine coShowHint();

 private:
  void finish();
};

}  // namespace tess
