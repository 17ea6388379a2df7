// The tutorial scene: the tutorial lines before the first level, which it then opens. A tap shows
// the next line at once; its Skip button opens the first level straight away.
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
  // Opens the first level (once, whether skipped or at the last line's end).
  void OnClickedSkip();

 private:
  bool _leaving = false;
};

}  // namespace tess
