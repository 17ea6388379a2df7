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
};

}  // namespace tess
