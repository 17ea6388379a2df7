// The logical screen of a window that follows its shape (a desktop window without --screen, the
// browser's canvas): a portrait output of any shape from 4:3 to 21:9 gets a logical screen of its
// own shape, 1080 pixels wide, so the picture fills it with no bars (the cameras keep the design
// area whole and the scenes' bleed fills the rest); a shape beyond that range keeps the nearest
// one inside it, with bars for the rest. A landscape output on a phone gets a landscape screen
// (1080 pixels high), over which the game asks to be turned upright; on a desktop it keeps the
// design area's portrait screen, letterboxed as before.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Screen.h"

namespace tess::ScreenFit {

// The narrowest and the widest portrait shapes the picture fills: 21:9 and 4:3.
constexpr float TALLEST = 21.0f / 9.0f;
constexpr float SQUAREST = 4.0f / 3.0f;

// The logical screen for an output of this size in pixels.
glm::ivec2 screenFor(int outputWidth, int outputHeight, bool phone);

// Insets of the output (pixels from its edges) as insets of a logical screen of this size drawn
// scaled by `scale` and centred on the output: the part inside the picture, in logical pixels.
Screen::SafeAreaInsets insetsOnScreen(const Screen::SafeAreaInsets& outputInsets, int outputWidth,
                                      int outputHeight, glm::ivec2 screen, float scale);

}  // namespace tess::ScreenFit
