// Loading a sprite reads an SVG's declared size only, and a loaded picture goes once nothing
// holds it any more.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"

namespace tess {
namespace {

// Two separate checks. A table of SVG openings goes through svgDeclaredSize, which answers by its
// return value and two out parameters. The second test works on the static Resources cache: it
// gives up one of two loaded pictures, calls releaseUnused and then loads both again to see which
// survived.
TEST(SvgDeclaredSizeTest, ReadsTheSizeInPixelsElseTheViewBox) {
  struct Case {
    const char* svg;
    bool found;
    int width, height;
  };
  // Fractions round up, so 40.2px gives 41. Sizes in cm are passed over for the viewBox, and
  // without one nothing is found.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64">)", true, 128, 64},
      {R"(<?xml version="1.0"?><!-- a card --><svg width='40.2px' height="10">)", true, 41, 10},
      {"<svg\n  width=\"30\"\n\theight=\"20\"\n  viewBox=\"0 0 300 200\">", true, 30, 20},
      {R"(<svg viewBox="0 0 1080 1920">)", true, 1080, 1920},
      {R"(<svg width="5cm" height="2cm" viewBox="0,0,50,20">)", true, 50, 20},
      {R"(<svg width="5cm" height="2cm">)", false, 0, 0},
      {R"(<svg width="0" height="0">)", false, 0, 0},
      {"<html></html>", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(svgDeclaredSize(c.svg, w, h), c.found) << c.svg;
    if (c.found) {
      EXPECT_EQ(w, c.width) << c.svg;
      EXPECT_EQ(h, c.height) << c.svg;
    }
  }
}

TEST(ResourceReleaseTest, APictureNothingHoldsIsLetGoAndOneStillHeldStays) {
  Resources::clearCache();
  std::shared_ptr<Sprite> held = Resources::Load<Sprite>("demo/Flower");
  std::shared_ptr<Sprite> dropped = Resources::Load<Sprite>("demo/Stripes");
  ASSERT_TRUE(held);
  ASSERT_TRUE(dropped);
  const uint64_t droppedSerial = dropped->serial();
  dropped.reset();
  EXPECT_GE(Resources::releaseUnused(), 1u);
  EXPECT_EQ(Resources::Load<Sprite>("demo/Flower"), held);
  // Serials are compared because a reloaded sprite could land at the freed address, where equal
  // pointers would prove nothing.
  EXPECT_NE(Resources::Load<Sprite>("demo/Stripes")->serial(), droppedSerial);
  // The built-in shapes are not files: they stay.
  const Sprite* square = Resources::Load<Sprite>("shapes/square").get();
  Resources::releaseUnused();
  EXPECT_EQ(Resources::Load<Sprite>("shapes/square").get(), square);
}

}  // namespace
}  // namespace tess
