// The logical screen of a window that takes its shape: portrait outputs from 4:3 to 21:9 get a
// screen of their own shape 1080 pixels wide (no bars), shapes beyond keep the nearest one, a
// landscape phone a landscape screen and a landscape desktop the design area's portrait screen;
// and the page's insets as insets of that screen inside the letterbox.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenFit.h"

namespace tess {
namespace {

struct ScreenShapeCase {
  int outputWidth, outputHeight;
  bool phone;
  int width, height;
};

TEST(ScreenFit, TheScreenTakesTheOutputsShapeWithinTheRange) {
  const ScreenShapeCase cases[] = {
      {1170, 2532, true, 1080, 2337},   // a 19.5:9 phone at 3x: filled
      {720, 1280, true, 1080, 1920},    // 9:16
      {1536, 2048, false, 1080, 1440},  // 4:3 portrait
      {1080, 2520, true, 1080, 2520},   // 21:9
      {600, 1600, true, 1080, 2520},    // taller than 21:9: 21:9, bars above and below
      {1000, 1000, false, 1080, 1440},  // square: 4:3, bars beside
      {2532, 1170, true, 2337, 1080},   // a phone held sideways: a landscape screen
      {1920, 1080, false, 1080, 1920},  // a landscape desktop window: the portrait screen
      {0, 0, true, 1080, 1920},         // no output yet
  };
  for (const ScreenShapeCase& c : cases) {
    const glm::ivec2 s = ScreenFit::screenFor(c.outputWidth, c.outputHeight, c.phone);
    EXPECT_EQ(s, glm::ivec2(c.width, c.height))
        << c.outputWidth << "x" << c.outputHeight << (c.phone ? " phone" : " desktop");
  }
}

TEST(ScreenFit, InsetsBecomeTheLogicalScreensInsideThePicture) {
  // A 1170x2532 output showing a 1080x2337 screen: 1170/1080 output pixels a logical pixel.
  const glm::ivec2 screen = ScreenFit::screenFor(1170, 2532, true);
  const float scale = Letterbox::fit(1170, 2532, screen.x, screen.y).scale;
  const Screen::SafeAreaInsets in =
      ScreenFit::insetsOnScreen({141, 0, 102, 0}, 1170, 2532, screen, scale);
  EXPECT_NEAR(in.top, 141 / scale, 0.6f);
  EXPECT_NEAR(in.bottom, 102 / scale, 0.6f);
  EXPECT_EQ(in.left, 0.0f);
  // Where bars lie beside the picture they cover the inset first: a 600x1600 output shows a
  // 21:9 screen 600 wide and 1400 high, 100 pixels of bar above and below.
  const glm::ivec2 tall = ScreenFit::screenFor(600, 1600, true);
  const float tallScale = Letterbox::fit(600, 1600, tall.x, tall.y).scale;
  const Screen::SafeAreaInsets cut =
      ScreenFit::insetsOnScreen({130, 0, 60, 0}, 600, 1600, tall, tallScale);
  EXPECT_NEAR(cut.top, 30 / tallScale, 1.0f);
  EXPECT_EQ(cut.bottom, 0.0f);
}

}  // namespace
}  // namespace tess
