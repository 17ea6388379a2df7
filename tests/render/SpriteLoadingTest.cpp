// Loading a sprite reads an SVG's declared size only, and a loaded picture goes once nothing
// holds it any more; the built-in shapes are made when first asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>

#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"

namespace tess {
namespace {

TEST(SvgDeclaredSizeTest, ReadsTheSizeInPixelsElseTheViewBox) {
  struct Case {
    const char* svg;
    bool found;
    int width, height;
  };
  // The sixth column of detail is in the values: 40.2px must give 41, so a fraction rounds up
  // where rounding to nearest would give 40. A width in cm does not count as pixels: with the
  // viewBox 0,0,50,20 the size comes out as 50 by 20, and without a viewBox nothing is found.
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
    // On a miss only the return value is checked; what w and h then hold is left open.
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
  // Copied before the reset, while the sprite can still be reached. The serial is compared rather
  // than the address, because a newly loaded sprite could be given the same memory.
  const uint64_t droppedSerial = dropped->serial();
  dropped.reset();
  EXPECT_GE(Resources::releaseUnused(), 1u);
  EXPECT_EQ(Resources::Load<Sprite>("demo/Flower"), held);
  EXPECT_NE(Resources::Load<Sprite>("demo/Stripes")->serial(), droppedSerial);
  // The built-in shapes are not files: they stay.
  const Sprite* square = Resources::Load<Sprite>("shapes/square").get();
  // Only a raw pointer to the square is kept, so no reference held by this test can be what
  // carries it through the release.
  Resources::releaseUnused();
  EXPECT_EQ(Resources::Load<Sprite>("shapes/square").get(), square);
}

// The alpha of a shape's pixel at a share of its width and height from the top-left.
int alphaAt(const Sprite& sprite, float x, float y) {
  SDL_Surface* s = sprite.surface();
  // A share of 1.0 would give s->w, one past the last column, so the index stops at the last
  // pixel. Nothing bounds it from below: callers must not pass a negative share.
  const int px = std::min(s->w - 1, static_cast<int>(x * s->w));
  const int py = std::min(s->h - 1, static_cast<int>(y * s->h));
  // The pitch counts bytes, so the row is found through a byte pointer before it is read as 32-bit
  // pixels.
  const auto* row =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch);
  return static_cast<int>(row[px] >> 24);
}

TEST(BuiltinShapeTest, EachShapeIsWhiteWithItsOutlineInAlphaAndSoftEdges) {
  struct Case {
    const char* path;
    float inX, inY;    // a point well inside
    float outX, outY;  // a point well outside
  };
  // The ring's outside point is its centre, the hole. The square fills its surface and has no
  // outside point, which -1 marks.
  const Case cases[] = {
      {"shapes/square", 0.5f, 0.5f, -1.0f, -1.0f},  {"shapes/circle", 0.5f, 0.5f, 0.02f, 0.02f},
      {"shapes/ring", 0.5f, 0.06f, 0.5f, 0.5f},     {"shapes/roundrect", 0.5f, 0.02f, 0.01f, 0.01f},
      {"shapes/triangle", 0.5f, 0.98f, 0.1f, 0.1f},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Sprite> shape = Resources::Load<Sprite>(c.path);
    ASSERT_TRUE(shape) << c.path;
    ASSERT_NE(shape->surface(), nullptr) << c.path;
    EXPECT_EQ(shape->size(), glm::vec2(1.0f, 1.0f)) << c.path;
    EXPECT_EQ(alphaAt(*shape, c.inX, c.inY), 255) << c.path;
    if (c.outX >= 0.0f) {
      EXPECT_EQ(alphaAt(*shape, c.outX, c.outY), 0) << c.path;
    }
    SDL_Surface* s = shape->surface();
    int soft = 0;
    for (int y = 0; y < s->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        // Transparent pixels must be white too, so the shape lies in the alpha alone.
        EXPECT_EQ(row[x] & 0x00FFFFFFu, 0x00FFFFFFu) << c.path;
        const Uint32 a = row[x] >> 24;
        if (a > 0 && a < 255) ++soft;
      }
      // Stops after the first bad row rather than reporting every pixel. An earlier failed
      // expectation also ends the test here, leaving later shapes unchecked.
      if (HasFailure()) return;
    }
    // Every shape but the square has a curved or slanted outline, anti-aliased.
    if (std::string(c.path) != "shapes/square") {
      EXPECT_GT(soft, s->w) << c.path;
    }
  }
}

TEST(BuiltinShapeTest, AMadeBuiltinIsMadeOnceWhenFirstAskedForAndOutlivesTheCache) {
  int made = 0;
  const std::string path = "test/lazy-shape";
  Resources::registerBuiltin(std::type_index(typeid(Sprite)), path,
                             std::function<std::shared_ptr<Resource>()>([&made] {
                               ++made;
                               return Sprite::makeShape(Sprite::Shape::Circle, 8);
                             }));
  // Registering must only store the function, not call it.
  EXPECT_EQ(made, 0);
  std::shared_ptr<Sprite> first = Resources::Load<Sprite>(path);
  ASSERT_TRUE(first);
  // makeShape is given no path, so the sprite must have received it on the way through
  // registration and loading.
  EXPECT_EQ(first->resourcePath, path);
  Resources::clearCache();
  Resources::releaseUnused();
  // The same pointer and a count still at 1 together show that neither call above led to a second
  // sprite.
  EXPECT_EQ(Resources::Load<Sprite>(path), first);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace tess
