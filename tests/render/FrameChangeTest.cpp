// Drawing only what changed: an unchanged frame is not drawn, a frame that changed in a small
// place draws that place again over the kept picture and shows the same pixels as a whole
// redraw, and an SVG is rasterised once for each size it is shown at.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "RenderTestSupport.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRasters.h"

namespace tess {
namespace {

bool samePixels(const SurfacePtr& a, const SurfacePtr& b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) != 0) return false;
  }
  return true;
}

class FrameChangeTest : public RenderTest {
 protected:
  RenderSystem& drawing() { return engine.service<RenderSystem>(); }

  // A scaled, striped picture behind what changes.
  void addStripedWall() {
    addSprite("Wall", "demo/Stripes", {0.0f, 0.0f, 0.0f}, Color::white())
        ->transform()
        .setLocalScale({4.0f, 4.0f, 1.0f});
  }

  // The frame drawn whole again shows what `partial`, drawn in places, showed.
  void expectSameAsAWholeRedraw(const SurfacePtr& partial) {
    drawing().invalidate();
    const SurfacePtr whole = drawing().renderPicture();
    EXPECT_EQ(drawing().lastFrame().redrawnRects, 0);
    EXPECT_TRUE(samePixels(partial, whole));
  }
};

TEST_F(FrameChangeTest, AnUnchangedFrameIsPlannedButNotDrawn) {
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  drawing().setDrawEveryFrame(true);
  SpriteRenderer* red = addSprite("Red", "shapes/square", {0.0f, 0.0f, 0.0f}, Color(1, 0, 0));
  engine.step();
  engine.step();
  engine.step();
  EXPECT_EQ(drawing().framesPlanned(), 3);
  EXPECT_EQ(drawing().framesDrawn(), 1);
  // A colour, a move and a window that lost its picture each draw one frame more.
  red->color = Color(0, 0, 1);
  engine.step();
  EXPECT_EQ(drawing().framesDrawn(), 2);
  red->gameObject().transform().setLocalPosition({1.0f, 0.0f, 0.0f});
  engine.step();
  EXPECT_EQ(drawing().framesDrawn(), 3);
  drawing().invalidate();
  engine.step();
  engine.step();
  EXPECT_EQ(drawing().framesDrawn(), 4);
}

TEST_F(FrameChangeTest, ASmallChangeRedrawsItsPlaceAndShowsWhatAWholeRedrawShows) {
  camera->backgroundColor = Color(0.2f, 0.3f, 0.4f);
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  // A scaled picture under a small moving sprite, and one that stays.
  addStripedWall();
  addSprite("Still", "shapes/circle", {1.5f, 3.0f, 0.0f}, Color(0, 1, 0));
  SpriteRenderer* ball = addSprite("Ball", "shapes/circle", {-1.0f, -2.0f, 0.0f}, Color(1, 0, 0));
  ball->transform().setLocalScale({0.5f, 0.5f, 1.0f});
  ASSERT_TRUE(drawing().renderPicture());
  for (float x : {-0.8f, -0.55f, -0.3f}) {
    ball->transform().setLocalPosition({x, -2.0f, 0.0f});
    ASSERT_TRUE(drawing().renderPicture());
  }
  ball->transform().setLocalPosition({-0.1f, -1.9f, 0.0f});
  const SurfacePtr partial = drawing().renderPicture();
  EXPECT_GT(drawing().lastFrame().redrawnRects, 0);
  expectSameAsAWholeRedraw(partial);
}

TEST_F(FrameChangeTest, ASwingingPictureRedrawnInItsPlaceShowsWhatAWholeRedrawShows) {
  // A tinted, half-clear picture turning a little each frame (the washing on its line) over a
  // striped wall: drawn by our triangle filler into the redrawn place, and only that place
  // copied out to the output, which keeps the rest.
  camera->backgroundColor = Color(0.2f, 0.3f, 0.4f);
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  addStripedWall();
  SpriteRenderer* shirt =
      addSprite("Shirt", "shapes/roundrect", {-1.0f, 1.0f, 0.0f}, Color(1.0f, 0.7f, 0.56f, 0.85f));
  shirt->transform().setLocalScale({1.5f, 1.8f, 1.0f});
  ASSERT_TRUE(drawing().renderPicture());
  for (float angle : {-3.0f, -1.5f, 0.7f, 2.2f}) {
    shirt->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
    ASSERT_TRUE(drawing().renderPicture());
  }
  shirt->transform().setLocalEulerAngles({0.0f, 0.0f, 2.9f});
  shirt->color = Color(1.0f, 0.7f, 0.56f, 0.6f);
  const SurfacePtr partial = drawing().renderPicture();
  EXPECT_GT(drawing().lastFrame().redrawnRects, 0);
  expectSameAsAWholeRedraw(partial);
}

// Many small things moving at once (rain streaks): each place is drawn again, and only those
// places are copied out, on outputs with and without black bars, at another scale and in a
// window (whose kept pictures take the window's own format).
struct ManyPlacesCase {
  const char* name;
  int outputW, outputH;
  bool window;
};

class ManyPlacesTest : public FrameChangeTest,
                       public ::testing::WithParamInterface<ManyPlacesCase> {
 protected:
  void TearDown() override {
    if (window_ != nullptr) {
      // The window's renderer goes before the window.
      drawing().attachSoftware();
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    FrameChangeTest::TearDown();
  }
  bool attach() {
    const ManyPlacesCase& c = GetParam();
    if (!c.window) return drawing().attachSoftware(c.outputW, c.outputH);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window_ = SDL_CreateWindow("Rain", 0, 0, c.outputW, c.outputH, SDL_WINDOW_HIDDEN);
    return window_ != nullptr && drawing().attachWindow(window_);
  }
  SDL_Window* window_ = nullptr;
};

TEST_P(ManyPlacesTest, ManySmallChangesRedrawTheirPlacesAndShowWhatAWholeRedrawShows) {
  camera->backgroundColor = Color(0.3f, 0.2f, 0.4f);
  ASSERT_TRUE(attach()) << SDL_GetError();
  addStripedWall();
  // Sixteen translucent drops apart from each other, each moving down a little every frame.
  std::vector<SpriteRenderer*> drops;
  for (int i = 0; i < 16; ++i) {
    const glm::vec3 at(-1.8f + 1.2f * static_cast<float>(i % 4),
                       -3.6f + 2.4f * static_cast<float>(i / 4), 0.0f);
    SpriteRenderer* drop =
        addSprite("Drop" + std::to_string(i), "shapes/circle", at, Color(0.9f, 0.95f, 1.0f, 0.6f));
    drop->transform().setLocalScale({0.3f, 0.3f, 1.0f});
    drop->sortingOrder = 1;
    drops.push_back(drop);
  }
  const auto fall = [&drops] {
    for (SpriteRenderer* drop : drops) {
      Transform& t = drop->transform();
      t.setLocalPosition(t.localPosition() - glm::vec3(0.0f, 0.1f, 0.0f));
    }
  };
  for (int frame = 0; frame < 4; ++frame) {
    fall();
    ASSERT_TRUE(drawing().renderPicture());
  }
  fall();
  const SurfacePtr partial = drawing().renderPicture();
  EXPECT_EQ(drawing().lastFrame().redrawnRects, 16);
  expectSameAsAWholeRedraw(partial);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ManyPlacesTest,
                         ::testing::Values(ManyPlacesCase{"ScreenSized", 100, 200, false},
                                           ManyPlacesCase{"WithBars", 200, 200, false},
                                           ManyPlacesCase{"TwiceAsLarge", 200, 400, false},
                                           ManyPlacesCase{"InAWindow", 200, 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera following a bird moves everything, the sky at the back too: in software such frames go
// straight onto the output (a kept picture would cost a whole copy a frame and hold nothing that
// stays), under an opaque sky no background is filled, and both show what a fresh drawing shows;
// once only a small place changes, the picture is kept again.
TEST_F(FrameChangeTest, AFrameScrolledThroughoutGoesStraightOntoTheOutputAndShowsTheSame) {
  camera->backgroundColor = Color(1.0f, 0.0f, 1.0f);  // would show where the sky left a gap
  Screen::setSize(200, 200);  // no black bars: a screen of the output's shape
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  SpriteRenderer* sky = addSprite("Sky", "sprites/sky_fly", {0.0f, 0.0f, 0.0f}, Color::white());
  sky->transform().setLocalScale({6.0f, 6.0f, 1.0f});
  sky->sortingOrder = -10;
  addSprite("Cloud", "sprites/cloud", {1.0f, 1.5f, 0.0f}, Color::white());
  SpriteRenderer* ball = addSprite("Ball", "shapes/circle", {-1.0f, -2.0f, 0.0f}, Color(1, 0, 0));
  ball->transform().setLocalScale({0.5f, 0.5f, 1.0f});
  SurfacePtr scrolled;
  bool straight = false;
  for (float x : {0.0f, 0.13f, 0.27f, 0.4f, 0.52f}) {
    camera->transform().setLocalPosition({x, 0.4f * x, -10.0f});
    scrolled = drawing().renderPicture();
    straight = drawing().lastFrame().straight;
  }
  EXPECT_TRUE(straight) << "a scroll after a scroll is drawn straight onto the output";
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  const SurfacePtr fresh = drawing().renderPicture();
  EXPECT_FALSE(drawing().lastFrame().straight) << "a first frame is kept";
  EXPECT_TRUE(samePixels(scrolled, fresh));
  // The scroll stops and the ball moves: the picture is kept again, and only its place redrawn.
  for (int i = 0; i < 3; ++i) {
    camera->transform().setLocalPosition({0.7f + 0.1f * static_cast<float>(i), 0.0f, -10.0f});
    drawing().renderPicture();
  }
  ball->transform().setLocalPosition({-0.8f, -2.0f, 0.0f});
  drawing().renderPicture();
  ball->transform().setLocalPosition({-0.6f, -2.0f, 0.0f});
  const SurfacePtr partial = drawing().renderPicture();
  EXPECT_GT(drawing().lastFrame().redrawnRects, 0);
  EXPECT_FALSE(drawing().lastFrame().straight);
  drawing().invalidate();
  EXPECT_TRUE(samePixels(partial, drawing().renderPicture()));
}

TEST_F(FrameChangeTest, WhatStandsStillAtTheBackIsKeptAndShowsWhatAFreshDrawingShows) {
  camera->backgroundColor = Color(0.5f, 0.3f, 0.2f);
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  // A stretched wall and a turned tile at the back, a sprite moving over the whole screen.
  addStripedWall();
  SpriteRenderer* tile = addSprite("Tile", "shapes/roundrect", {1.0f, 2.0f, 0.1f}, Color(0, 1, 0));
  tile->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
  tile->sortingOrder = 1;
  SpriteRenderer* veil =
      addSprite("Veil", "shapes/square", {0.0f, 0.0f, 0.0f}, Color(1, 1, 1, 0.3f));
  veil->transform().setLocalScale({12.0f, 12.0f, 1.0f});
  veil->sortingOrder = 2;
  SurfacePtr kept;
  for (float x : {-0.3f, -0.2f, -0.1f, 0.0f}) {
    veil->transform().setLocalPosition({x, 0.0f, 0.0f});
    kept = drawing().renderPicture();
  }
  EXPECT_EQ(drawing().lastFrame().backdropItems, 2) << "the wall and the tile";
  // A new renderer keeps nothing: it draws every item.
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  const SurfacePtr fresh = drawing().renderPicture();
  EXPECT_EQ(drawing().lastFrame().backdropItems, 0);
  EXPECT_TRUE(samePixels(kept, fresh));
  // A change at the back makes the backdrop anew.
  tile->color = Color(0, 0, 1);
  drawing().renderPicture();
  tile->transform().setLocalPosition({0.5f, 2.0f, 0.1f});
  veil->transform().setLocalPosition({0.1f, 0.0f, 0.0f});
  drawing().renderPicture();
  veil->transform().setLocalPosition({0.2f, 0.0f, 0.0f});
  const SurfacePtr moved = drawing().renderPicture();
  EXPECT_EQ(drawing().lastFrame().backdropItems, 2);
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  EXPECT_TRUE(samePixels(moved, drawing().renderPicture()));
}

TEST_F(FrameChangeTest, AnSvgIsRasterisedOncePerShownSizeAndNotAtAllUntilDrawn) {
  const long before = Sprite::rasterisations();
  SpriteRenderer* flower = addSprite("Flower", "demo/Flower", {0.0f, 0.0f, 0.0f}, Color::white());
  engine.step();
  EXPECT_EQ(Sprite::rasterisations(), before);  // headless, nothing asked to be drawn
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  ASSERT_TRUE(drawing().renderPicture());
  flower->color = Color(1, 1, 1, 0.5f);
  ASSERT_TRUE(drawing().renderPicture());
  EXPECT_EQ(Sprite::rasterisations(), before + 1);
  // A larger output shows it larger: rasterised again at that size, sharp.
  ASSERT_TRUE(drawing().attachSoftware(400, 400));
  ASSERT_TRUE(drawing().renderPicture());
  EXPECT_EQ(Sprite::rasterisations(), before + 2);
}

// A sprite shown far larger than its size is rasterised as many times finer as its raster
// detail asks, so it is drawn from a picture as large as it shows, not stretched from a small one.
TEST_F(FrameChangeTest, ARasterDetailRasterisesAMagnifiedPictureThatMuchFiner) {
  SpriteRenderer* flower = addSprite("Flower", "demo/Flower", {0.0f, 0.0f, 0.0f}, Color::white());
  flower->transform().setLocalScale({12.0f, 12.0f, 1.0f});
  ASSERT_TRUE(drawing().attachSoftware(200, 200));
  ASSERT_TRUE(drawing().renderPicture());
  const int coarse = drawing().textureWidth(*flower->sprite);
  ASSERT_GT(coarse, 0);
  const long before = Sprite::rasterisations();
  flower->rasterDetail = 4.0f;
  // The coarse picture stands in while the fine one is rasterised beside the frame.
  ASSERT_TRUE(drawing().renderPicture());
  const auto waitFor = [&flower](int width) {
    for (int wait = 0; wait < 5000 && !SpriteRasters::shared().ready(*flower->sprite, width);
         ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  waitFor(4 * coarse);
  drawing().invalidate();
  ASSERT_TRUE(drawing().renderPicture());
  EXPECT_EQ(Sprite::rasterisations(), before + 1);
  EXPECT_NEAR(drawing().textureWidth(*flower->sprite), 4 * coarse, 2);

  flower->rasterDetail = 100.0f;  // more than any picture needs
  drawing().invalidate();
  ASSERT_TRUE(drawing().renderPicture());
  waitFor(static_cast<int>(SpriteRenderer::MAX_RASTER_DETAIL) * coarse);
  drawing().invalidate();
  ASSERT_TRUE(drawing().renderPicture());
  EXPECT_NEAR(drawing().textureWidth(*flower->sprite),
              static_cast<int>(SpriteRenderer::MAX_RASTER_DETAIL) * coarse, 2);
}

}  // namespace
}  // namespace tess
