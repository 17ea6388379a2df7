// The tutorial scene: the tutorial lines before the first level, which it then opens.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Text;

class Tutorial : public Behaviour {
 public:
  // The first level's row.
  static constexpr int FIRST_LEVEL_ROW = 2;

  Handle<Text> _centerText;             // where the lines are shown
  std::vector<std::string> _textArray;  // the lines

  void Start() override;

  Routine coShowTutorial();
};

}  // namespace tess
