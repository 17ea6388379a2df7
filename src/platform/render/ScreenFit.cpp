/*
 * Picks a logical screen whose shape follows the output's within fixed limits, and converts insets
 * from output pixels into that screen's pixels.
 */
#include "platform/render/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace tess::ScreenFit {

glm::ivec2 screenFor(int outputWidth, int outputHeight, bool phone) {
  const glm::ivec2 design(Screen::DesignWidth, Screen::DesignHeight);
  if (outputWidth <= 0 || outputHeight <= 0) return design;
  const float tall = static_cast<float>(outputHeight) / static_cast<float>(outputWidth);
  const int side = Screen::DesignWidth;
  // Height over width, held between the limits: a 1000x1000 output clamps to 4:3 and gets
  // 1080x1440, while 1170x2532 gets 1080x2337.
  if (tall >= 1.0f) {
    const float shape = std::clamp(tall, SQUAREST, TALLEST);
    return {side, static_cast<int>(std::lround(side * shape))};
  }
  if (!phone) return design;
  // Inverted, so the same limits apply to the long side.
  const float shape = std::clamp(1.0f / tall, SQUAREST, TALLEST);
  return {static_cast<int>(std::lround(side * shape)), side};
}

Screen::SafeAreaInsets insetsOnScreen(const Screen::SafeAreaInsets& outputInsets, int outputWidth,
                                      int outputHeight, glm::ivec2 screen, float scale) {
  if (scale <= 0.0f) return {};
  // The bars beside and above the centred picture cover the insets first.
  const float barX = (static_cast<float>(outputWidth) - static_cast<float>(screen.x) * scale) / 2;
  const float barY = (static_cast<float>(outputHeight) - static_cast<float>(screen.y) * scale) / 2;
  // An inset of 100 behind a bar of 40 at scale 2 leaves 30; one the bar covers entirely becomes
  // 0.
  auto inside = [scale](float inset, float bar) { return std::max(inset - bar, 0.0f) / scale; };
  return {inside(outputInsets.top, barY), inside(outputInsets.right, barX),
          inside(outputInsets.bottom, barY), inside(outputInsets.left, barX)};
}

}  // namespace tess::ScreenFit
