// A line or block of text drawn in its rectangle, aligned to one of nine positions.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace tess {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // The font resource; empty is the game's own font.
  std::string font;
  // Drawn larger as a whole with its pop-up (LargerTextBox): larger text grows it no further.
  bool grownWithItsBox = false;

  // The height (reference units) the text takes wrapped at its rectangle's width, and the height
  // of one of its lines, at the size it is drawn where it has room (larger with the larger-text
  // comfort option); 0 without a font. A scroll view sizes a text's rectangle with these.
  float preferredHeight() const;
  float lineHeight() const;
};

}  // namespace tess
