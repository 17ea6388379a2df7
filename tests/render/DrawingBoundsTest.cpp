// Nothing drawn asks for more memory than the screen holds: the scene fader's overlay in front of
// the umbrella level's tilted perspective camera, and sprites that reach far past the screen on
// every drawing branch (upright, turned, tilted). Cut copies and triangles show what the uncut
// ones showed, pictures shown at another size come from a copy kept at that size, and a picture
// too large for the renderer gives one line.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "framework/SceneFadeInOut.h"
#include "platform/engine/Log.h"
#include "platform/render/ShownCopies.h"
#include "platform/render/SoftwareTriangles.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"

namespace tess {
namespace {

// The largest single block SDL asks for while it is watched.
struct AllocationWatch {
  static inline std::atomic<size_t> largest{0};
  static inline SDL_malloc_func realMalloc = nullptr;
  static inline SDL_calloc_func realCalloc = nullptr;
  static inline SDL_realloc_func realRealloc = nullptr;
  static inline SDL_free_func realFree = nullptr;

  static void note(size_t n) {
    size_t seen = largest.load();
    while (n > seen && !largest.compare_exchange_weak(seen, n)) {
    }
  }
  static void* watchedMalloc(size_t n) {
    note(n);
    return realMalloc(n);
  }
  static void* watchedCalloc(size_t count, size_t n) {
    note(count * n);
    return realCalloc(count, n);
  }
  static void* watchedRealloc(void* p, size_t n) {
    note(n);
    return realRealloc(p, n);
  }

  AllocationWatch() {
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    largest = 0;
    SDL_SetMemoryFunctions(watchedMalloc, watchedCalloc, watchedRealloc, realFree);
  }
  ~AllocationWatch() { SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree); }
};

constexpr int kWidth = 180, kHeight = 320;

class DrawingBoundsTest : public RenderTest {
 protected:
  RenderSystem& drawing() { return engine.service<RenderSystem>(); }

  void SetUp() override {
    RenderTest::SetUp();
    Screen::setSize(kWidth, kHeight);
    camera->backgroundColor = Color(0.2f, 0.2f, 0.2f);
    ASSERT_TRUE(drawing().attachSoftware(kWidth, kHeight));
  }

  // The umbrella level's camera: perspective, 60 degrees, tilted down and turned to face back.
  void useTiltedPerspectiveCamera() {
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    camera->transform().setLocalPosition({0.0f, 4.0f, 16.0f});
    camera->transform().setLocalEulerAngles({8.0f, 180.0f, 0.0f});
  }

  // Draws a frame while watching SDL's allocations; the largest block asked for.
  size_t largestBlockOfAFrame(SurfacePtr& picture) {
    drawing().renderPicture();  // pictures made once (textures, the kept frame) are not counted
    AllocationWatch watch;
    picture = drawing().renderPicture();
    return AllocationWatch::largest.load();
  }

  // The screen's picture (the frame read back is one), and a little for SDL's alignment.
  static size_t screenBytes() { return static_cast<size_t>(kWidth) * kHeight * 4 + 4096; }

  // The whole frame drawn again, as after a change everywhere.
  SurfacePtr wholeFrame() {
    drawing().invalidate();
    return drawing().renderPicture();
  }
};

TEST_F(DrawingBoundsTest, TheFadersOverlayInFrontOfATiltedPerspectiveCameraIsAVeilOverTheScreen) {
  useTiltedPerspectiveCamera();
  GameObject* root = GameObject::Create("Level").get();
  auto* fader = root->AddComponent<SceneFadeInOut>();
  ASSERT_NE(fader->_whiteScreen.get(), nullptr) << "the overlay prefab is in the assets";
  fader->_whiteScreen->color = Color(0.5f, 0.5f, 0.5f, 1.0f);  // halfway through a fade
  SurfacePtr picture;
  const size_t largest = largestBlockOfAFrame(picture);
  ASSERT_TRUE(picture);
  EXPECT_LE(largest, screenBytes()) << "a block larger than the screen's picture";
  // The grey is added over the whole screen, corners included.
  for (auto [x, y] : {std::pair{0, 0},
                      {kWidth - 1, 0},
                      {0, kHeight - 1},
                      {kWidth - 1, kHeight - 1},
                      {kWidth / 2, kHeight / 2}})
    expectColour(pixelAt(picture.get(), x, y), {51 + 128, 51 + 128, 51 + 128, 255}, 4);
}

struct FarCase {
  const char* name;
  glm::vec3 position;  // in front of the tilted camera
  glm::vec3 rotation;  // Euler degrees
  glm::vec3 scale;
};

class FarReachingSpriteTest : public DrawingBoundsTest,
                              public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarReachingSpriteTest, IsCutToTheScreenBeforeSdlDrawsIt) {
  useTiltedPerspectiveCamera();
  const FarCase& c = GetParam();
  SpriteRenderer* r = addSprite("Far", "shapes/square", c.position, Color(0.9f, 0.1f, 0.1f));
  r->gameObject().transform().setLocalEulerAngles(c.rotation);
  r->gameObject().transform().setLocalScale(c.scale);
  SurfacePtr picture;
  const size_t largest = largestBlockOfAFrame(picture);
  ASSERT_TRUE(picture);
  EXPECT_LE(largest, screenBytes()) << "a block larger than the screen's picture";
  // The sprite covers the middle of the screen.
  expectColour(pixelAt(picture.get(), kWidth / 2, kHeight / 2), {230, 26, 26, 255}, 4);
}

// Each a unit or two in front of the camera (which looks towards -z from z = 16), tens of
// thousands of pixels across on screen.
INSTANTIATE_TEST_SUITE_P(
    EveryBranch, FarReachingSpriteTest,
    ::testing::Values(
        FarCase{"FacingTheCamera", {0.0f, 3.86f, 15.0f}, {8.0f, 180.0f, 0.0f}, {40, 40, 1}},
        FarCase{
            "TurnedInTheScreensPlane", {0.0f, 3.86f, 15.0f}, {8.0f, 180.0f, 30.0f}, {40, 40, 1}},
        FarCase{
            "ALongStreetUnderTheCamera", {0.0f, 0.0f, -129.5f}, {90.0f, 0.0f, 0.0f}, {300, 282, 1}},
        FarCase{"TiltedAcrossTheView", {0.0f, 3.44f, 12.04f}, {38.0f, 150.0f, 20.0f}, {6, 6, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixels that differ by more than `tolerance` in a channel between the two pictures, in a range of
// columns.
int differing(SDL_Surface* a, int ax, SDL_Surface* b, int bx, int columns, int tolerance = 8) {
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < columns; ++x) {
      const Rgba p = pixelAt(a, ax + x, y), q = pixelAt(b, bx + x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
          std::abs(p.b - q.b) > tolerance)
        ++n;
    }
  }
  return n;
}

TEST_F(DrawingBoundsTest, ATiltedQuadCutAtTheScreensEdgeShowsWhatTheWholeOneShowed) {
  // Orthographic, 16 pixels a unit (320 / 20): a turned and tilted sprite is drawn as triangles.
  camera->orthographicSize = 10.0f;
  SpriteRenderer* r =
      addSprite("Tilted", "shapes/triangle", {0.0f, 0.0f, 0.0f}, Color(0.3f, 0.8f, 0.4f));
  r->gameObject().transform().setLocalEulerAngles({50.0f, 20.0f, 25.0f});
  r->gameObject().transform().setLocalScale({7.0f, 7.0f, 1.0f});
  SurfacePtr whole = drawing().renderPicture();
  // The camera moves 5 units (80 pixels) to the right: the sprite's left part leaves the screen.
  camera->transform().setLocalPosition({5.0f, 0.0f, -10.0f});
  SurfacePtr cut = drawing().renderPicture();
  ASSERT_TRUE(whole && cut);
  // Something of it was cut off, and the part left shows as before, shifted.
  EXPECT_GT(differing(whole.get(), 0, cut.get(), 0, 80), 100);
  EXPECT_LE(differing(whole.get(), 80, cut.get(), 0, kWidth - 80), kHeight / 4);
}

struct LargeTriangleCase {
  const char* name;
  SDL_BlendMode blend;
  SDL_Color tint;
};

class LargeTriangleTest : public ::testing::TestWithParam<LargeTriangleCase> {};

// SDL's software triangle filler overflowed on a tilted quad as large as a phone's screen over a
// picture as large (the umbrella level's sky): it read rows far outside the picture, drawing noise
// or crashing. The quad shows its picture, and nothing else.
TEST_P(LargeTriangleTest, ATiltedQuadAsLargeAsThePhonesScreenShowsOnlyItsPicture) {
  const LargeTriangleCase& c = GetParam();
  constexpr int w = 1080, h = 1920;
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(target);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_NE(renderer, nullptr);
  // The picture: its upper half red, its lower half blue.
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(picture);
  const SDL_Rect upper{0, 0, w, h / 2}, lower{0, h / 2, w, h - h / 2};
  SDL_FillRect(picture.get(), &upper, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
  SDL_FillRect(picture.get(), &lower, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.get());
  ASSERT_NE(texture, nullptr);
  SDL_SetRenderDrawColor(renderer, 50, 50, 50, 255);
  SDL_RenderClear(renderer);
  // Bottom-left, bottom-right, top-right, top-left: a street running away from the camera.
  const glm::vec2 quad[4] = {
      {-100.0f, 1700.0f}, {1180.0f, 1700.0f}, {900.0f, 50.0f}, {180.0f, 50.0f}};
  drawQuad(renderer, texture, quad, false, false, glm::vec2(0.0f), c.tint, c.blend);
  SDL_RenderPresent(renderer);
  // What each half looks like drawn over the background.
  auto shown = [&](int r, int g, int b) {
    const float a = c.blend == SDL_BLENDMODE_BLEND ? c.tint.a / 255.0f : 1.0f;
    auto mix = [&](int v, Uint8 t) { return static_cast<int>(v * t / 255.0f * a + 50 * (1 - a)); };
    return Rgba{mix(r, c.tint.r), mix(g, c.tint.g), mix(b, c.tint.b), 255};
  };
  const Rgba background{50, 50, 50, 255}, red = shown(255, 0, 0), blue = shown(0, 0, 255);
  auto near = [](const Rgba& p, const Rgba& q) {
    return std::abs(p.r - q.r) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.b - q.b) <= 3;
  };
  int stray = 0;
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w; x += 3) {
      const Rgba p = pixelAt(target.get(), x, y);
      if (!near(p, background) && !near(p, red) && !near(p, blue)) ++stray;
    }
  EXPECT_EQ(stray, 0) << "pixels that are neither the picture nor the background";
  expectColour(pixelAt(target.get(), 540, 100), red, 3);
  expectColour(pixelAt(target.get(), 540, 1650), blue, 3);
  expectColour(pixelAt(target.get(), 20, 100), background, 3);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LargeTriangleTest,
    ::testing::Values(LargeTriangleCase{"Opaque", SDL_BLENDMODE_NONE, {255, 255, 255, 255}},
                      LargeTriangleCase{
                          "BlendedAndTinted", SDL_BLENDMODE_BLEND, {200, 255, 180, 160}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnedCase {
  const char* name;
  float degrees;  // the quad's turn in the screen's plane
  SDL_BlendMode blend;
  SDL_Color tint;
  bool flipX;
};

class TurnedCopyTest : public ::testing::TestWithParam<TurnedCase> {
 protected:
  static constexpr int kSide = 200;

  void SetUp() override {
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target);
    renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    // Four coloured quarters, so that a turn shows; with blending, an edge of clear pixels and a
    // translucent quarter (only an opaque picture is drawn without blending).
    picture.reset(SDL_CreateRGBSurfaceWithFormat(0, 40, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture);
    const bool opaque = GetParam().blend == SDL_BLENDMODE_NONE;
    SDL_FillRect(picture.get(), nullptr, opaque ? 0xFF202020u : 0u);
    const SDL_Color quarters[4] = {{230, 40, 40, 255},
                                   {40, 200, 60, 255},
                                   {50, 60, 220, 255},
                                   {240, 220, 40, static_cast<Uint8>(opaque ? 255 : 160)}};
    for (int i = 0; i < 4; ++i) {
      const SDL_Rect r{2 + (i % 2) * 18, 2 + (i / 2) * 30, 18, 30};
      const SDL_Color& c = quarters[i];
      SDL_FillRect(picture.get(), &r, SDL_MapRGBA(picture->format, c.r, c.g, c.b, c.a));
    }
    texture = SDL_CreateTextureFromSurface(renderer, picture.get());
    ASSERT_NE(texture, nullptr);
  }
  void TearDown() override {
    triangles.release();
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  }

  // The quad of a 60 x 96 pixel picture turned about (97.3, 101.6), in drawQuad's order.
  static std::array<glm::vec2, 4> turnedQuad(float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 across(std::cos(a) * 60.0f, std::sin(a) * 60.0f);
    const glm::vec2 up(std::sin(a) * 96.0f, -std::cos(a) * 96.0f);
    const glm::vec2 centre(97.3f, 101.6f);
    const glm::vec2 bl = centre - (across + up) * 0.5f;
    return {bl, bl + across, bl + across + up, bl + up};
  }

  // One frame: the background, then the quad, with kept copies or without, by our triangle filler
  // or SDL's; its picture.
  SurfacePtr frame(float degrees, ShownCopies* copies, bool ourFiller = false) {
    const TurnedCase& c = GetParam();
    SDL_SetRenderDrawColor(renderer, 90, 110, 130, 255);
    SDL_RenderClear(renderer);
    const auto quad = turnedQuad(degrees);
    const std::function<SDL_Surface*()> pixels = [this] { return picture.get(); };
    drawQuad(renderer, texture, quad.data(), c.flipX, false, glm::vec2(0.0f), c.tint, c.blend,
             copies, 7, nullptr, ourFiller ? &triangles : nullptr, ourFiller ? &pixels : nullptr);
    SDL_RenderPresent(renderer);
    if (copies != nullptr) copies->endFrame();
    return SurfacePtr(SDL_DuplicateSurface(target.get()));
  }

  SurfacePtr target, picture;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SoftwareTriangles triangles;
};

// A turned picture in software comes from a copy kept for its step of angle: the first frame
// (drawn as triangles on that step) and the later ones (the copy) show the same pixels, and they
// differ from the exact turn drawn as triangles only along its edges.
TEST_P(TurnedCopyTest, IsKeptPerStepOfAngleAndShowsWhatTheTrianglesShowed) {
  const TurnedCase& c = GetParam();
  const SurfacePtr exact = frame(c.degrees, nullptr);
  ShownCopies copies;
  const SurfacePtr first = frame(c.degrees, &copies);
  EXPECT_EQ(copies.made(), 0) << "an angle seen once is not kept";
  const SurfacePtr second = frame(c.degrees, &copies);
  const SurfacePtr third = frame(c.degrees, &copies);
  EXPECT_EQ(copies.made(), 1);
  ASSERT_TRUE(exact && first && second && third);
  // The blending's rounding only.
  EXPECT_EQ(differing(first.get(), 0, second.get(), 0, kSide, 2), 0);
  EXPECT_EQ(differing(second.get(), 0, third.get(), 0, kSide, 0), 0);
  // A shift of at most half a pixel: the quad's edges (about 312 pixels) and the lines between
  // its quarters (156) may change; inside each quarter, the same colours.
  EXPECT_LE(differing(exact.get(), 0, second.get(), 0, kSide, 8), 312 + 156);
  const auto quad = turnedQuad(c.degrees);
  for (glm::vec2 share : {glm::vec2(0.25f, 0.25f), glm::vec2(0.75f, 0.7f)}) {
    const glm::vec2 at = quad[0] + (quad[1] - quad[0]) * share.x + (quad[3] - quad[0]) * share.y;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    expectColour(pixelAt(second.get(), x, y), pixelAt(exact.get(), x, y), 2);
  }
  EXPECT_GT(differing(exact.get(), 0, frame(c.degrees + 30.0f, &copies).get(), 0, kSide, 8), 500)
      << "another turn shows another picture";
}

// Our triangle filler makes the turned copy (and draws the first frame of a step) with the
// pixels SDL's filler gives, at a fraction of its cost.
TEST_P(TurnedCopyTest, OurTriangleFillerMakesTheCopiesWithSdlsPixels) {
  const TurnedCase& c = GetParam();
  ShownCopies bySdl, byOurs;
  for (int i = 0; i < 3; ++i) {
    const SurfacePtr sdl = frame(c.degrees, &bySdl);
    const SurfacePtr ours = frame(c.degrees, &byOurs, true);
    ASSERT_TRUE(sdl && ours);
    EXPECT_EQ(differing(sdl.get(), 0, ours.get(), 0, kSide, 0), 0) << "frame " << i;
  }
  EXPECT_EQ(byOurs.made(), 1);
  EXPECT_GT(triangles.drawn(), 0) << "the copy and the first frame are our filler's";
}

TEST_P(TurnedCopyTest, ASwayPassingTheSameAnglesAgainMakesNoNewCopies) {
  std::vector<float> sway;
  for (int i = -10; i <= 10; ++i) sway.push_back(0.5f * static_cast<float>(i) + 0.013f);
  ShownCopies copies;
  for (int pass = 0; pass < 2; ++pass)
    for (float degrees : sway) frame(degrees, &copies);
  const long made = copies.made();
  EXPECT_GT(made, 10) << "the steps of the sway are kept";
  for (int pass = 0; pass < 2; ++pass)
    for (float degrees : sway) frame(degrees, &copies);
  EXPECT_EQ(copies.made(), made);
  EXPECT_EQ(copies.kept(), static_cast<size_t>(made)) << "one turn does not let go of another";
}

TEST_P(TurnedCopyTest, APictureSpinningRoundKeepsABoundedNumberOfTurns) {
  const TurnedCase& c = GetParam();
  ShownCopies copies;
  // Four of them a quarter turn apart (never upright), turning three degrees a frame, twice round:
  // each of the 120 steps is asked for again within a second.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 30; ++i) {
      SDL_RenderClear(renderer);
      for (int q = 0; q < 4; ++q) {
        const auto quad = turnedQuad(static_cast<float>(3 * i + 90 * q + 1));
        drawQuad(renderer, texture, quad.data(), c.flipX, false, glm::vec2(0.0f), c.tint, c.blend,
                 &copies, 7);
      }
      SDL_RenderPresent(renderer);
      copies.endFrame();
    }
  EXPECT_EQ(copies.kept(), static_cast<size_t>(ShownCopies::kMaxTurns));
  const SurfacePtr beyond = frame(181.0f, &copies);
  const SurfacePtr exact = frame(181.0f, nullptr);
  ASSERT_TRUE(beyond && exact);
  EXPECT_LE(differing(exact.get(), 0, beyond.get(), 0, kSide, 8), 312 + 156)
      << "a step beyond the bound is still drawn";
}

INSTANTIATE_TEST_SUITE_P(
    TurnsAndBlends, TurnedCopyTest,
    ::testing::Values(
        TurnedCase{"Blended", 7.0f, SDL_BLENDMODE_BLEND, {255, 255, 255, 255}, false},
        TurnedCase{"OpaqueTheOtherWay", -3.3f, SDL_BLENDMODE_NONE, {255, 255, 255, 255}, false},
        TurnedCase{"TintedAndMirrored", 41.0f, SDL_BLENDMODE_BLEND, {200, 180, 255, 160}, true},
        TurnedCase{"Added", 100.0f, SDL_BLENDMODE_ADD, {255, 255, 255, 200}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShownSizeCase {
  const char* name;
  glm::vec3 position;
  glm::vec2 scale;
  bool flipX, flipY;
};

class ShownSizeCopyTest : public DrawingBoundsTest,
                          public ::testing::WithParamInterface<ShownSizeCase> {};

TEST_P(ShownSizeCopyTest, IsMadeOnceAndShowsWhatTheScaledCopyShowed) {
  const ShownSizeCase& c = GetParam();
  camera->orthographicSize = 10.0f;  // 16 pixels a unit; the circle is 128 pixels
  SpriteRenderer* r =
      addSprite("Shown", "shapes/circle", c.position, Color(0.2f, 0.5f, 0.9f, 0.8f));
  r->gameObject().transform().setLocalScale({c.scale.x, c.scale.y, 1.0f});
  r->flipX = c.flipX;
  r->flipY = c.flipY;
  const ShownCopies& copies = drawing().shownCopiesKept();
  SurfacePtr first = wholeFrame();  // scaled by SDL
  EXPECT_EQ(copies.made(), 0) << "a size seen once is not kept";
  SurfacePtr second = wholeFrame();  // from the copy made now
  SurfacePtr third = wholeFrame();
  EXPECT_EQ(copies.made(), 1);
  EXPECT_EQ(copies.kept(), 1u);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(differing(first.get(), 0, second.get(), 0, kWidth, 0), 0);
  EXPECT_EQ(differing(first.get(), 0, third.get(), 0, kWidth, 0), 0);
  // Another size: a new copy, and the old one is let go.
  r->gameObject().transform().setLocalScale({c.scale.x * 1.5f, c.scale.y, 1.0f});
  for (int i = 0; i < 3; ++i) wholeFrame();
  EXPECT_EQ(copies.made(), 2);
  EXPECT_EQ(copies.kept(), 1u);
  // The sprite goes (the scene with it): so does its copy, a little later.
  Destroy(&r->gameObject());
  engine.step();
  for (long i = 0; i <= ShownCopies::kKeepFrames; ++i) drawing().drawFrame();
  EXPECT_EQ(copies.kept(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndFlips, ShownSizeCopyTest,
    ::testing::Values(
        ShownSizeCase{"Larger", {0.3f, 0.2f, 0.0f}, {1.7f, 1.7f}, false, false},
        ShownSizeCase{"SmallerOffWhole", {-0.37f, 1.13f, 0.0f}, {0.45f, 0.6f}, false, false},
        ShownSizeCase{"OverTheEdge", {-5.2f, -9.1f, 0.0f}, {2.1f, 1.3f}, false, false},
        ShownSizeCase{"Mirrored", {0.7f, -2.0f, 0.0f}, {1.0f, 1.0f}, true, false},
        ShownSizeCase{"MirroredBothWaysAndScaled", {1.1f, 2.2f, 0.0f}, {1.3f, 0.8f}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingBoundsTest, APictureLargerThanTheRendererTakesIsNotDrawnAndSaysSoOnce) {
  std::vector<std::string> lines;
  const int listener = Log::addListener([&lines](std::string_view line) {
    if (line.find("largest texture") != std::string_view::npos) lines.emplace_back(line);
  });
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 9000, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(wide, nullptr);
  SDL_FillRect(wide, nullptr, 0xFFFF0000u);
  auto sprite = std::make_shared<Sprite>(wide);
  sprite->resourcePath = "test/banner";
  SpriteRenderer* r = addSprite("Banner", "shapes/square", {0.0f, 0.0f, 0.0f}, Color::white());
  r->sprite = sprite;
  SurfacePtr a = drawing().renderPicture();
  SurfacePtr b = drawing().renderPicture();
  Log::removeListener(listener);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("test/banner"), std::string::npos) << lines[0];
  expectColour(pixelAt(b.get(), kWidth / 2, kHeight / 2), {51, 51, 51, 255});
}

TEST_F(DrawingBoundsTest, AnSvgLargerThanTheRendererTakesIsDrawnFromASmallerOneAndSaysSoOnce) {
  std::string dir = (std::filesystem::temp_directory_path() / "tess-render-svg-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / "banner.svg";
  {
    std::ofstream out(file);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="100">)"
        << R"(<rect width="20000" height="100" fill="#ff0000"/></svg>)";
  }
  std::vector<std::string> lines;
  const int listener = Log::addListener([&lines](std::string_view line) {
    if (line.find("largest texture") != std::string_view::npos) lines.emplace_back(line);
  });
  camera->orthographicSize = 10.0f;
  SpriteRenderer* r = addSprite("Banner", "shapes/square", {0.0f, 0.0f, 0.0f}, Color::white());
  r->sprite = Sprite::loadFile(file);
  ASSERT_NE(r->sprite, nullptr);
  drawing().renderPicture();
  const SurfacePtr picture = drawing().renderPicture();
  Log::removeListener(listener);
  ASSERT_TRUE(picture);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("banner.svg"), std::string::npos) << lines[0];
  expectColour(pixelAt(picture.get(), kWidth / 2, kHeight / 2), {255, 0, 0, 255});
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

struct RasterCase {
  const char* name;
  int width, height;  // declared
  float scale;
  int rasterWidth;
};

class SvgRasterSizeTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(SvgRasterSizeTest, NeverPassesTheLargestRasterEitherWay) {
  const RasterCase& c = GetParam();
  std::string dir = (std::filesystem::temp_directory_path() / "tess-render-svg-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / "picture.svg";
  {
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << c.width << "\" height=\""
        << c.height << "\"></svg>";
  }
  auto sprite = Sprite::loadFile(file);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rasterWidth(c.scale), c.rasterWidth);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(DeclaredSizes, SvgRasterSizeTest,
                         ::testing::Values(RasterCase{"Usual", 400, 300, 0.6f, 240},
                                           RasterCase{"WiderThanTheLargest", 20000, 100, 1.0f,
                                                      Sprite::kLargestRaster},
                                           RasterCase{"TallerThanTheLargest", 100, 40000, 2.0f, 20},
                                           RasterCase{"ShownLargerThanTheLargest", 1000, 1000,
                                                      10.0f, Sprite::kLargestRaster}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingBoundsTest, ATextLargerThanTheRendererTakesIsNotMadeATextureAndSaysSoOnce) {
  std::vector<std::string> lines;
  const int listener = Log::addListener([&lines](std::string_view line) {
    if (line.find("largest texture") != std::string_view::npos) lines.emplace_back(line);
  });
  // One unbroken line of 200 wide letters at 256 pixels: far wider than 8192 pixels.
  const TextKey key(std::string(200, 'W'), 256, Color::black(), 0, TextAlign::Left);
  SDL_Renderer* renderer = drawing().sdlRenderer();
  ASSERT_NE(TextCache::shared().get(key).surface, nullptr) << "no font";
  EXPECT_EQ(TextCache::shared().texture(key, renderer), nullptr);
  EXPECT_EQ(TextCache::shared().texture(key, renderer), nullptr);
  Log::removeListener(listener);
  ASSERT_EQ(lines.size(), 1u);
  // A text of a usual size is made as before.
  const TextKey small("Wide", 32, Color::black(), 0, TextAlign::Left);
  EXPECT_NE(TextCache::shared().texture(small, renderer), nullptr);
}

}  // namespace
}  // namespace tess
