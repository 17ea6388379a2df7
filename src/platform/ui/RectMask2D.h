// A rectangular mask: while it is enabled, the graphics of its object and of everything below it
// in the same canvas show only inside its rectangle, and a pointer outside the rectangle does
// not reach them (a list scrolled under a bar is neither seen nor pressed there). Masks inside
// masks clip to where both rectangles overlap.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class RectMask2D : public Behaviour {};

}  // namespace tess
