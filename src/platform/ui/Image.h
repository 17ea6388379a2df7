// A picture filling its rectangle, tinted by its colour; with no sprite it is a plain coloured
// rectangle (overlays and touch blockers use that).
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace tess {

class Image : public Graphic {
 public:
  // The sprite's resource path ("UI/Pause"); empty for a plain rectangle.
  std::string spriteName;
};

}  // namespace tess
