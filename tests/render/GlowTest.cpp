// The light drawn with the world: a glowing material puts a soft halo around its sprite (the
// sprite stays on top of it) and half its colour over the shape; the camera's bloom spreads what
// is brighter than its threshold, in full over dark parts and little over bright ones; a frame
// with neither adds no light.
#include "RenderTestSupport.h"
#include "platform/render/ImageEffects.h"

namespace tess {
namespace {

class GlowTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    camera->backgroundColor = Color(0.1f, 0.1f, 0.2f);  // (26, 26, 51)
  }
  SurfacePtr render() {
    auto& drawing = engine.service<RenderSystem>();
    EXPECT_TRUE(drawing.attachSoftware(100, 200));
    return drawing.renderPicture();
  }
  // A logical point, from the bottom-left of the 100 x 200 screen (20 pixels a unit).
  Rgba at(const SurfacePtr& picture, int x, int y) { return pixelAt(picture.get(), x, 199 - y); }
  const RenderSystem::FrameStats& stats() { return engine.service<RenderSystem>().lastFrame(); }
  // A square two units across at the centre: pixels 30..70 across and 80..120 up.
  SpriteRenderer* lamp(const Color& c) {
    SpriteRenderer* s = addSprite("Lamp", "shapes/square", {0, 0, 0}, c);
    s->transform().setLocalScale({2, 2, 1});
    return s;
  }
};

TEST_F(GlowTest, AGlowingSpriteLightsARimAroundItAndHalfItsColourOverItsShape) {
  SpriteRenderer* s = lamp(Color(0.2f, 0.2f, 0.2f));
  const SurfacePtr plain = render();
  EXPECT_EQ(stats().glows, 0);
  s->materialColor = Color(1.0f, 0.6f, 0.0f, 1.0f);
  const SurfacePtr lit = render();
  EXPECT_EQ(stats().glows, 1);
  expectColour(at(plain, 50, 100), {51, 51, 51});
  expectColour(at(lit, 50, 100), {51 + 128, 51 + 77, 51}, 4);  // the sprite stays on top
  expectColour(at(plain, 73, 100), {26, 26, 51});
  const Rgba rim = at(lit, 73, 100);  // 3 pixels beside the edge
  EXPECT_GT(rim.r, 26 + 50);
  EXPECT_GT(rim.g, 26 + 25);
  EXPECT_LT(rim.g, rim.r) << "in the glow's colour";
  EXPECT_NEAR(rim.b, 51, 3);
  const Rgba fading = at(lit, 80, 100);
  EXPECT_LT(fading.r, rim.r) << "it fades away from the shape";
  expectColour(at(lit, 95, 190), {26, 26, 51});  // far away: nothing
}

TEST_F(GlowTest, TheGlowFollowsTheMaterialsAlpha) {
  SpriteRenderer* s = lamp(Color(0.2f, 0.2f, 0.2f));
  s->materialColor = Color(1, 1, 1, 1);
  const int full = at(render(), 73, 100).r;
  s->materialColor = Color(1, 1, 1, 0.3f);
  const int dim = at(render(), 73, 100).r;
  s->materialColor = Color(1, 1, 1, 0);
  const int none = at(render(), 73, 100).r;
  EXPECT_GT(full, dim + 20);
  EXPECT_GT(dim, none + 10);
  EXPECT_EQ(none, 26);
}

TEST_F(GlowTest, TheBloomSpreadsOnlyWhatIsBrighterThanItsThreshold) {
  addSprite("White", "shapes/square", {-1.5f, 2, 0}, Color(1, 1, 1));
  addSprite("Grey", "shapes/square", {1.5f, 2, 0}, Color(0.6f, 0.6f, 0.6f));
  const SurfacePtr plain = render();
  EXPECT_FALSE(stats().bloomed);
  auto* bloom = camera->gameObject().AddComponent<FastBloom>();
  bloom->intensity = 1.0f;
  const SurfacePtr bloomed = render();
  EXPECT_TRUE(stats().bloomed);
  // The white square covers 10..30 across and 130..150 up; the grey one 70..90.
  expectColour(at(plain, 34, 140), {26, 26, 51});
  const Rgba beside = at(bloomed, 34, 140);
  EXPECT_GT(beside.r, 26 + 10);
  EXPECT_GT(beside.b, 51 + 10);
  expectColour(at(bloomed, 94, 140), {26, 26, 51});  // grey stays below the threshold
  bloom->threshold = 1.0f;
  render();
  EXPECT_FALSE(stats().bloomed);
  bloom->threshold = 0.95f;
  bloom->setEnabled(false);
  render();
  EXPECT_FALSE(stats().bloomed);
}

TEST_F(GlowTest, TheBloomHardlyChangesAPartThatIsAlreadyBright) {
  camera->backgroundColor = Color(0.96f, 0.92f, 0.85f);  // the cream wall
  addSprite("White", "shapes/square", {-1.5f, 2, 0}, Color(1, 1, 1));
  addSprite("Night", "shapes/square", {1.5f, 2, 0}, Color(0, 0, 0))
      ->transform()
      .setLocalScale({2.5f, 2.5f, 1});
  addSprite("Moon", "shapes/square", {1.5f, 2, -0.1f}, Color(1, 1, 1))
      ->transform()
      .setLocalScale({0.5f, 0.5f, 1});
  camera->gameObject().AddComponent<FastBloom>()->intensity = 1.0f;
  const SurfacePtr picture = render();
  const Rgba wall = at(picture, 34, 140);
  EXPECT_LE(wall.b, 217 + 8) << "the cream wall beside the white square";
  const Rgba sky = at(picture, 80, 140);  // 5 pixels beside the moon, on the black square
  EXPECT_GT(sky.r, 20);
}

}  // namespace
}  // namespace tess
