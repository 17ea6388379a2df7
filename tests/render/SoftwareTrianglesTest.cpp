// Turned pictures in SDL's software renderer are drawn by our own triangle filler: it must show
// exactly the pixels SDL's filler shows, over any background, tint, blend, clip and cut.
#include "platform/render/SoftwareTriangles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/ScreenEffects.h"

namespace tess {
namespace {

// Draws the same turned quad twice through drawQuad, once with SDL's filler and once with
// SoftwareTriangles, and compares the two pictures pixel by pixel. Canvas owns the renderer, the
// target and the textured picture; its background() must run before each draw because it selects
// the target and wipes what was drawn before, and read() then takes the result from that target. A
// table of named cases, a long random run and a set of refused calls share this set-up. Each also
// checks drawn(), so that a silent fall back to SDL can't pass as agreement.
constexpr int kW = 160, kH = 120;

// A small deterministic generator, so a failing case can be drawn again.
struct Dice {
  uint32_t state;
  uint32_t next() {
    // The product wraps at 32 bits, which is well defined for unsigned numbers. The low 8 bits are
    // dropped since the lowest bits of such a generator repeat quickly: the last one merely
    // alternates, so next() % 2 would too.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // Steps through 10000 even places from lo up to just short of hi: between(5, 150) moves in steps
  // of 0.0145.
  float between(float lo, float hi) { return lo + (hi - lo) * (next() % 10000) / 10000.0f; }
  Uint8 byte() { return static_cast<Uint8>(next() & 0xFF); }
};

struct Canvas {
  // The software renderer needs a surface to be made on, but the tests draw into target instead,
  // once background() has selected it.
  SDL_Surface* output = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  // Kept after texture is made from it, because our filler reads its texels from this surface
  // while SDL uses the texture. The two must hold the same picture.
  SDL_Surface* picture = nullptr;
  SDL_Texture* texture = nullptr;

  Canvas() {
    output = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(output);
    target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    // A picture with clear, opaque and half-clear texels in runs and alone, 37x29 so that its
    // texels do not fall on the pixels' grid.
    picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 29, 32, SDL_PIXELFORMAT_ARGB8888);
    Dice dice{7};
    for (int y = 0; y < picture->h; ++y) {
      auto* row =
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
      for (int x = 0; x < picture->w; ++x) {
        // Blocks of 5 x 4 texels: in the top rows x 0..4 is clear, 5..9 opaque, and 10..19 has a
        // rolled alpha for each texel; then the pattern repeats, shifted by one block every four
        // rows.
        const uint32_t kind = (x / 5 + y / 4) % 4;
        const Uint32 alpha = kind == 0 ? 0 : kind == 1 ? 255 : dice.byte();
        row[x] = alpha << 24 | static_cast<Uint32>(dice.byte()) << 16 |
                 static_cast<Uint32>(dice.byte()) << 8 | dice.byte();
      }
    }
    texture = SDL_CreateTextureFromSurface(renderer, picture);
  }
  ~Canvas() {
    // Textures go before the renderer that owns them, and the renderer before the surface it draws
    // on.
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
  }
  bool ready() const { return output && renderer && target && picture && texture; }

  // A background of bands in several colours and alphas (a kept picture's alpha matters too).
  void background() {
    SDL_SetRenderTarget(renderer, target);
    // A clip left by the previous quad would keep the bands inside it.
    SDL_RenderSetClipRect(renderer, nullptr);
    // Without blending each band replaces what is there, alpha included. Blended, the bands with
    // alpha below 255 would let the previous quad show through and the two passes would start from
    // different pictures.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int i = 0; i < 8; ++i) {
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(30 * i), static_cast<Uint8>(200 - 20 * i),
                             static_cast<Uint8>(90 + 15 * i), static_cast<Uint8>(255 - 25 * i));
      // 120 rows make eight bands of exactly 15, so no row is left over. The first is (0, 200, 90)
      // at alpha 255, the last (210, 60, 195) at alpha 80.
      const SDL_Rect band{0, i * kH / 8, kW, kH / 8};
      SDL_RenderFillRect(renderer, &band);
    }
  }
  // Reads the current target row by row, so pixel (x, y) is at y * kW + x; firstDifference turns
  // an index back into a place the same way.
  std::vector<Uint32> read() {
    std::vector<Uint32> pixels(static_cast<size_t>(kW * kH));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    return pixels;
  }
};

struct QuadCase {
  const char* name;
  SDL_BlendMode blend;
  SDL_Color tint;
  bool clipped;
  // A positive angle turns clockwise on the screen, as y grows downwards.
  float angle;   // degrees
  float scale;   // shown size against the picture's
  float cx, cy;  // the centre in target pixels
};

// The differing pixels of two pictures, and where the first is.
std::string firstDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int& n) {
  // Reset here, so the caller's old value doesn't count. The text names a as SDL's and b as ours,
  // so the order of the arguments matters when it is shown; it is empty when nothing differs.
  n = 0;
  std::string where;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (n++ == 0) {
      char text[96];
      std::snprintf(text, sizeof text, "first at (%zu, %zu): SDL %08x, ours %08x", i % kW, i / kW,
                    a[i], b[i]);
      where = text;
    }
  }
  return where;
}

class SoftwareTrianglesTest : public ::testing::TestWithParam<QuadCase> {};

// A turned quad (through drawQuad, which cuts it to the target) drawn by SDL's filler and by ours
// over the same background: the same pixels, alpha included.
TEST_P(SoftwareTrianglesTest, ATurnedPictureShowsTheSamePixelsAsSdlsFiller) {
  const QuadCase& c = GetParam();
  Canvas canvas;
  ASSERT_TRUE(canvas.ready()) << SDL_GetError();
  const float a = c.angle * 3.14159265f / 180.0f;
  const glm::vec2 across(std::cos(a), std::sin(a)), up(std::sin(a), -std::cos(a));
  const glm::vec2 half(37.0f * c.scale / 2.0f, 29.0f * c.scale / 2.0f), centre(c.cx, c.cy);
  // At angle 0, scale 2 and centre (80, 60), half is (37, 29) and the corners run (43, 89), (117,
  // 89), (117, 31), (43, 31): bottom left, bottom right, top right, top left.
  const glm::vec2 quad[4] = {
      centre - across * half.x - up * half.y, centre + across * half.x - up * half.y,
      centre + across * half.x + up * half.y, centre - across * half.x + up * half.y};
  const SDL_Rect clip{23, 17, 71, 58};
  SoftwareTriangles triangles;
  const std::function<SDL_Surface*()> pixels = [&canvas] { return canvas.picture; };
  std::vector<Uint32> drawn[2];
  // Pass 0 gives drawQuad no filler, so SDL draws; pass 1 gives it ours and the picture's pixels.
  // Everything else must stay equal between the passes.
  for (int ours = 0; ours < 2; ++ours) {
    canvas.background();
    SDL_RenderSetClipRect(canvas.renderer, c.clipped ? &clip : nullptr);
    drawQuad(canvas.renderer, canvas.texture, quad, false, false, glm::vec2(0.0f), c.tint, c.blend,
             nullptr, 0, nullptr, ours ? &triangles : nullptr, ours ? &pixels : nullptr);
    drawn[ours] = canvas.read();
  }
  // If both passes had gone through SDL, the comparison below would succeed without testing
  // anything.
  EXPECT_GT(triangles.drawn(), 0) << "our filler was not used";
  int differing = 0;
  const std::string where = firstDifference(drawn[0], drawn[1], differing);
  EXPECT_EQ(differing, 0) << where;
  // And the quad did draw something.
  int changed = 0;
  // Two empty pictures would also be equal, so the result is held against the bare background.
  canvas.background();
  firstDifference(canvas.read(), drawn[1], changed);
  EXPECT_GT(changed, 0);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Quads, SoftwareTrianglesTest,
    ::testing::Values(
        QuadCase{"Blended", SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, false, 3.0f, 2.0f, 80, 60},
        QuadCase{"BlendedTintedFaded",
                 SDL_BLENDMODE_BLEND,
                 {255, 179, 143, 217},
                 false,
                 -2.6f,
                 2.3f,
                 79.5f,
                 60.3f},
        QuadCase{"Opaque", SDL_BLENDMODE_NONE, {255, 255, 255, 255}, false, 30.0f, 1.5f, 80, 60},
        QuadCase{
            "OpaqueTinted", SDL_BLENDMODE_NONE, {90, 200, 255, 128}, false, 100.0f, 1.7f, 70, 55},
        QuadCase{"Added", SDL_BLENDMODE_ADD, {200, 120, 60, 180}, false, 45.0f, 1.8f, 80, 60},
        QuadCase{"ClippedToARedrawnPlace",
                 SDL_BLENDMODE_BLEND,
                 {255, 230, 200, 200},
                 true,
                 7.0f,
                 2.5f,
                 60,
                 50},
        QuadCase{
            "Shrunk", SDL_BLENDMODE_BLEND, {255, 255, 255, 160}, false, -12.0f, 0.6f, 40.7f, 30.2f},
        QuadCase{"OverTheTargetsCorner",
                 SDL_BLENDMODE_BLEND,
                 {255, 255, 255, 255},
                 false,
                 20.0f,
                 3.0f,
                 5.0f,
                 110.0f},
        QuadCase{
            "UpsideDown", SDL_BLENDMODE_BLEND, {240, 255, 200, 230}, false, 181.0f, 2.2f, 90, 64}),
    [](const auto& info) { return std::string(info.param.name); });

// Many quads at random angles, sizes, places, tints and blends: never a pixel apart.
TEST(SoftwareTrianglesRandomTest, RandomTurnedQuadsShowTheSamePixelsAsSdlsFiller) {
  Canvas canvas;
  ASSERT_TRUE(canvas.ready()) << SDL_GetError();
  SoftwareTriangles triangles;
  const std::function<SDL_Surface*()> pixels = [&canvas] { return canvas.picture; };
  // Each roll follows from all those before it: adding, removing or moving one changes every later
  // quad, and a quad number from an old failure then means another quad.
  Dice dice{2027};
  const SDL_BlendMode blends[3] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE, SDL_BLENDMODE_ADD};
  for (int k = 0; k < 400; ++k) {
    const float angle = dice.between(-180.0f, 180.0f) * 3.14159265f / 180.0f;
    // Width and height are rolled apart, so the picture is also stretched unevenly, which the
    // named cases don't do.
    const float w = dice.between(5.0f, 150.0f), h = dice.between(5.0f, 150.0f);
    const glm::vec2 centre(dice.between(-20.0f, kW + 20.0f), dice.between(-20.0f, kH + 20.0f));
    const glm::vec2 across(std::cos(angle), std::sin(angle)), up(std::sin(angle), -std::cos(angle));
    const glm::vec2 quad[4] = {
        centre - across * (w / 2) - up * (h / 2), centre + across * (w / 2) - up * (h / 2),
        centre + across * (w / 2) + up * (h / 2), centre - across * (w / 2) + up * (h / 2)};
    const SDL_Color tint{dice.byte(), dice.byte(), dice.byte(),
                         static_cast<Uint8>(dice.next() % 2 ? 255 : dice.byte())};
    const SDL_BlendMode blend = blends[dice.next() % 3];
    // Rolled even when the quad turns out unclipped. It can reach past the target: x up to 59 and
    // width up to 119 against 160 pixels.
    const SDL_Rect clip{static_cast<int>(dice.next() % 60), static_cast<int>(dice.next() % 50),
                        static_cast<int>(20 + dice.next() % 100),
                        static_cast<int>(20 + dice.next() % 70)};
    const bool clipped = dice.next() % 3 == 0;
    const bool flipX = dice.next() % 2 == 0;
    std::vector<Uint32> drawn[2];
    for (int ours = 0; ours < 2; ++ours) {
      canvas.background();
      SDL_RenderSetClipRect(canvas.renderer, clipped ? &clip : nullptr);
      drawQuad(canvas.renderer, canvas.texture, quad, flipX, false, glm::vec2(0.0f), tint, blend,
               nullptr, 0, nullptr, ours ? &triangles : nullptr, ours ? &pixels : nullptr);
      drawn[ours] = canvas.read();
    }
    int differing = 0;
    const std::string where = firstDifference(drawn[0], drawn[1], differing);
    EXPECT_EQ(differing, 0) << "quad " << k << ": " << where;
  }
  // Not every quad needs to count: one 5 pixels wide centred at x = -20 lies wholly off the
  // target.
  EXPECT_GT(triangles.drawn(), 200);
}

// Where our filler cannot stand in for SDL's it says so and draws nothing: SDL draws then.
TEST(SoftwareTrianglesRefusalTest, ItRefusesWhatItCannotDrawAsSdlDoes) {
  Canvas canvas;
  ASSERT_TRUE(canvas.ready()) << SDL_GetError();
  canvas.background();
  const std::vector<Uint32> before = canvas.read();
  const SDL_Color white{255, 255, 255, 255}, red{255, 0, 0, 255};
  const SDL_Vertex v[3] = {
      {{10, 10}, white, {0, 0}}, {{90, 20}, white, {1, 0}}, {{40, 80}, white, {0, 1}}};
  // The same triangle with one red corner, so its colour would have to be blended across the
  // shape.
  const SDL_Vertex mixed[3] = {
      {{10, 10}, white, {0, 0}}, {{90, 20}, red, {1, 0}}, {{40, 80}, white, {0, 1}}};
  const int indices[3] = {0, 1, 2};
  SoftwareTriangles triangles;
  EXPECT_FALSE(triangles.draw(canvas.renderer, canvas.texture, canvas.picture, v, indices, 3,
                              SDL_BLENDMODE_MOD));
  EXPECT_FALSE(triangles.draw(canvas.renderer, canvas.texture, canvas.picture, mixed, indices, 3,
                              SDL_BLENDMODE_BLEND));
  // 8 x 8 against the texture's 37 x 29: a surface that can't be the texture's own picture.
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(
      triangles.draw(canvas.renderer, canvas.texture, small, v, indices, 3, SDL_BLENDMODE_BLEND));
  SDL_FreeSurface(small);
  int differing = 0;
  firstDifference(before, canvas.read(), differing);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(triangles.drawn(), 0);
  // The same triangle with a fitting surface and blend is accepted, so each refusal above came
  // from the one argument changed. Refused calls leave the count at 0, and this one brings it to
  // 1.
  EXPECT_TRUE(triangles.draw(canvas.renderer, canvas.texture, canvas.picture, v, indices, 3,
                             SDL_BLENDMODE_BLEND));
  EXPECT_EQ(triangles.drawn(), 1);
}

}  // namespace
}  // namespace tess
