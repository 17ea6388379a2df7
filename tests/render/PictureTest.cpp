// The drawn picture: a small scene rendered in software, with chosen pixels checked for the
// colours a player would see.
#include <filesystem>

#include "RenderTestSupport.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComfortOptions.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "support/TempFolder.h"

namespace tess {
namespace {

// Logical (x, y from the bottom-left of the 100x200 screen) to a pixel of a 200x200 output,
// where the screen sits between two 50-pixel bars.
SDL_Point outputPixel(int x, int y) {
  return {50 + x, 199 - y};
}

class PictureTest : public RenderTest {
 protected:
  SurfacePtr render(int outputWidth = 200, int outputHeight = 200) {
    auto& drawing = engine.service<RenderSystem>();
    EXPECT_TRUE(drawing.attachSoftware(outputWidth, outputHeight));
    return drawing.renderPicture();
  }
  Rgba at(const SurfacePtr& picture, int x, int y) {
    const SDL_Point p = outputPixel(x, y);
    return pixelAt(picture.get(), p.x, p.y);
  }
};

TEST_F(PictureTest, SpritesFillTheirShapeInTheirColourOverTheBackground) {
  camera->backgroundColor = Color(0.0f, 1.0f, 0.0f);
  // One unit is 20 pixels; the screen's centre is (50, 100).
  addSprite("Red", "shapes/square", {-1.0f, 2.0f, 0.0f}, Color(1, 0, 0))
      ->transform()
      .setLocalScale({2.0f, 2.0f, 1.0f});
  addSprite("Half", "shapes/square", {1.5f, -2.0f, 0.0f}, Color(1, 1, 1, 0.5f));
  addSprite("Ball", "shapes/circle", {0.0f, -4.0f, 0.0f}, Color(0, 0, 1));
  const SurfacePtr picture = render();
  ASSERT_TRUE(picture);
  expectColour(at(picture, 30, 140), {255, 0, 0});        // inside the red square
  expectColour(at(picture, 10, 170), {0, 255, 0});        // background beyond it
  expectColour(at(picture, 80, 60), {128, 255, 128}, 4);  // half-transparent white over green
  expectColour(at(picture, 50, 20), {0, 0, 255});         // the circle's centre
  expectColour(at(picture, 41, 11), {0, 255, 0});         // the square's corner, outside the circle
}

// An interface element of the given size centred on its parent, in screen pixels.
GameObject* element(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 at) {
  GameObject* o = GameObject::Create(name, parent).get();
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  return o;
}

TEST_F(PictureTest, AMaskShowsWhatLiesBelowItOnlyInsideItsRectangle) {
  camera->backgroundColor = Color(0.0f, 1.0f, 0.0f);
  GameObject* canvas = GameObject::Create("Canvas").get();
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
  // A 40 x 40 window at the screen's centre (50, 100) onto a red square four times its size.
  GameObject* window = element("Window", canvas, {40, 40}, {0, 0});
  window->AddComponent<RectMask2D>();
  element("Red", window, {80, 80}, {0, 0})->AddComponent<Image>()->color = Color(1, 0, 0);
  // Drawn after the mask, beside it: not clipped.
  element("Blue", canvas, {20, 20}, {0, -60})->AddComponent<Image>()->color = Color(0, 0, 1);
  SurfacePtr picture = render();
  ASSERT_TRUE(picture);
  expectColour(at(picture, 50, 100), {255, 0, 0});
  expectColour(at(picture, 65, 115), {255, 0, 0});  // inside the window's corner
  expectColour(at(picture, 50, 130), {0, 255, 0});  // the red square, outside the window
  expectColour(at(picture, 80, 100), {0, 255, 0});
  expectColour(at(picture, 50, 40), {0, 0, 255});

  window->GetComponent<RectMask2D>()->setEnabled(false);
  picture = render();
  expectColour(at(picture, 50, 130), {255, 0, 0});
}

// The stronger highlight: a control's picture gets a dark rim around it; a plain picture, or the
// control with the option off, none.
TEST_F(PictureTest, WithTheStrongerHighlightAControlIsDrawnWithADarkRim) {
  camera->backgroundColor = Color(0.0f, 1.0f, 0.0f);
  GameObject* canvas = GameObject::Create("Canvas").get();
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
  GameObject* control = element("Control", canvas, {40, 40}, {0, 0});
  control->AddComponent<Image>()->color = Color(1, 1, 1);
  control->AddComponent<Button>();
  element("Plain", canvas, {20, 20}, {0, -60})->AddComponent<Image>()->color = Color(1, 1, 1);

  SurfacePtr picture = render();
  expectColour(at(picture, 73, 100), {0, 255, 0});  // just beside the control

  ComfortOptions::edit().strongHighlight = true;
  picture = render();
  const Rgba rim = at(picture, 73, 100);
  EXPECT_LT(rim.r + rim.g + rim.b, 200) << "a dark rim beside the control";
  expectColour(at(picture, 50, 100), {255, 255, 255});  // the control itself as it was
  expectColour(at(picture, 63, 40), {0, 255, 0});       // beside the plain picture
  expectColour(at(picture, 50, 40), {255, 255, 255});
}

// A filled image draws only its share of the picture, cut straight from its origin side.
TEST_F(PictureTest, AFilledImageShowsItsShareFromItsOrigin) {
  camera->backgroundColor = Color(0.0f, 1.0f, 0.0f);
  GameObject* canvas = GameObject::Create("Canvas").get();
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
  // An 80 x 80 square at the screen's centre: x 10..90, y 60..140.
  auto* bar = element("Bar", canvas, {80, 80}, {0, 0})->AddComponent<Image>();
  bar->spriteName = "shapes/square";
  bar->color = Color(1, 0, 0);
  bar->imageType = ImageType::Filled;
  bar->fillAmount = 0.25f;
  SurfacePtr picture = render();
  ASSERT_TRUE(picture);
  expectColour(at(picture, 15, 100), {255, 0, 0});
  expectColour(at(picture, 27, 130), {255, 0, 0});
  expectColour(at(picture, 33, 100), {0, 255, 0});
  expectColour(at(picture, 80, 100), {0, 255, 0});

  bar->fillMethod = FillMethod::Vertical;
  bar->fillOrigin = 1;  // from the top
  bar->fillAmount = 0.5f;
  picture = render();
  expectColour(at(picture, 80, 130), {255, 0, 0});
  expectColour(at(picture, 80, 90), {0, 255, 0});
  bar->fillAmount = 0.0f;
  picture = render();
  expectColour(at(picture, 80, 130), {0, 255, 0});
}

// A 20 x 20 picture framed by a 5-pixel red edge round a blue middle, as a built-in resource.
void registerFramePicture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  const SDL_Rect middle{5, 5, 10, 10};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  Resources::registerBuiltin(std::type_index(typeid(Sprite)), "test/frame",
                             std::make_shared<Sprite>(s));
}

// A sliced picture keeps its edges as wide as they are drawn and stretches only its middle.
TEST_F(PictureTest, ASlicedImageKeepsItsEdgesAtAnySize) {
  registerFramePicture();
  GameObject* canvas = GameObject::Create("Canvas").get();
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
  // 80 x 40 at the screen's centre: x 10..90, y 80..120.
  auto* card = element("Card", canvas, {80, 40}, {0, 0})->AddComponent<Image>();
  card->spriteName = "test/frame";
  card->imageType = ImageType::Sliced;
  card->sliceBorder = {5, 5, 5, 5};
  SurfacePtr picture = render();
  ASSERT_TRUE(picture);
  expectColour(at(picture, 12, 100), {255, 0, 0});  // the left edge, 5 pixels wide
  expectColour(at(picture, 20, 100), {0, 0, 255});  // a stretched picture would still be red
  expectColour(at(picture, 50, 117), {255, 0, 0});  // the top edge
  expectColour(at(picture, 50, 110), {0, 0, 255});
  expectColour(at(picture, 87, 82), {255, 0, 0});  // a corner

  card->sliceScale = 2.0f;  // edges drawn two screen pixels a picture pixel
  picture = render();
  expectColour(at(picture, 17, 100), {255, 0, 0});
  expectColour(at(picture, 23, 100), {0, 0, 255});
}

TEST_F(PictureTest, AnAdditiveOverlayBrightensWhatIsBehindItAndBlackChangesNothing) {
  addSprite("Blue", "shapes/square", {0.0f, 0.0f, 0.0f}, Color(0, 0, 0.5f))
      ->transform()
      .setLocalScale({4.0f, 4.0f, 1.0f});
  SpriteRenderer* overlay =
      addSprite("Overlay", "shapes/square", {1.0f, 0.0f, -1.0f}, Color(0.2f, 0.2f, 0.2f));
  overlay->additive = true;
  overlay->transform().setLocalScale({2.0f, 8.0f, 1.0f});
  SpriteRenderer* black = addSprite("Black", "shapes/square", {-1.0f, 0.0f, -1.0f}, Color(0, 0, 0));
  black->additive = true;
  const SurfacePtr picture = render();
  ASSERT_TRUE(picture);
  expectColour(at(picture, 70, 100), {51, 51, 179});  // overlay on blue
  expectColour(at(picture, 70, 160), {51, 51, 51});   // overlay on the black background
  expectColour(at(picture, 30, 100), {0, 0, 128});    // black added: unchanged
}

TEST_F(PictureTest, FlipAndGlowChangeTheDrawnPixels) {
  // The triangle points up; flipped on y it points down, so its top corners are filled.
  SpriteRenderer* t = addSprite("Triangle", "shapes/triangle", {0.0f, 0.0f, 0.0f}, Color(1, 1, 1));
  t->transform().setLocalScale({4.0f, 4.0f, 1.0f});
  t->flipY = true;
  SpriteRenderer* glowing =
      addSprite("Glow", "shapes/square", {0.0f, -4.0f, 0.0f}, Color(0.2f, 0.2f, 0.2f));
  glowing->materialColor = Color(1.0f, 0.0f, 0.0f, 0.5f);
  const SurfacePtr picture = render();
  ASSERT_TRUE(picture);
  expectColour(at(picture, 12, 136), {255, 255, 255});  // near the top-left corner
  expectColour(at(picture, 12, 64), {0, 0, 0});         // the bottom-left corner is empty now
  // The glow adds half its colour times its alpha over the shape, and its light on top: only red.
  const Rgba glow = at(picture, 50, 20);
  EXPECT_GE(glow.r, 51 + 64 - 4);
  EXPECT_NEAR(glow.g, 51, 4);
  EXPECT_NEAR(glow.b, 51, 4);
}

TEST_F(PictureTest, AMeshsMaterialTintsItAndItsTextureOffsetScrollsThePicture) {
  // A picture whose left half is red and right half blue, drawn 4x4 units at the centre.
  SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect left{0, 0, 4, 8}, right{4, 0, 4, 8};
  SDL_FillRect(halves, &left, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
  SDL_FillRect(halves, &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
  auto picture = std::make_shared<Sprite>(halves);
  picture->pixelsPerUnit = 2.0f;
  GameObject* o = GameObject::Create("Strip").get();
  auto* mesh = o->AddComponent<MeshRenderer>();
  mesh->sprite = picture;
  mesh->materialColor = Color(1.0f, 1.0f, 1.0f, 0.5f);  // half transparent over black
  SurfacePtr drawn = render();
  ASSERT_TRUE(drawn);
  expectColour(at(drawn, 30, 100), {128, 0, 0}, 4);
  expectColour(at(drawn, 70, 100), {0, 0, 128}, 4);
  // Scrolled by half the picture, the halves trade places.
  mesh->textureOffset = {0.5f, 0.0f};
  drawn = render();
  ASSERT_TRUE(drawn);
  expectColour(at(drawn, 30, 100), {0, 0, 128}, 4);
  expectColour(at(drawn, 70, 100), {128, 0, 0}, 4);
}

TEST_F(PictureTest, TheBarsBesideAPortraitScreenAreBlack) {
  camera->backgroundColor = Color(1.0f, 1.0f, 1.0f);
  const SurfacePtr picture = render();
  ASSERT_TRUE(picture);
  expectColour(pixelAt(picture.get(), 10, 100), {0, 0, 0});
  expectColour(pixelAt(picture.get(), 190, 100), {0, 0, 0});
  expectColour(pixelAt(picture.get(), 100, 100), {255, 255, 255});
  // A wider output than the screen's shape: bars left and right only, never above.
  EXPECT_EQ(engine.service<RenderSystem>().letterbox().x, 50);
  EXPECT_EQ(engine.service<RenderSystem>().letterbox().y, 0);
}

TEST_F(PictureTest, TheBlurSpreadsASharpEdge) {
  camera->backgroundColor = Color(0.0f, 0.0f, 0.0f);
  addSprite("White", "shapes/square", {-2.5f, 0.0f, 0.0f}, Color(1, 1, 1))
      ->transform()
      .setLocalScale({5.0f, 10.0f, 1.0f});
  const SurfacePtr sharp = render(100, 200);
  auto* blur = camera->gameObject().AddComponent<FastBlur>();
  blur->blurSize = 6.0f;
  blur->iterations = 2;
  const SurfacePtr blurred = render(100, 200);
  ASSERT_TRUE(sharp && blurred);
  // Just right of the edge at x = 50: dark when sharp, lit when blurred; far away stays dark.
  EXPECT_LT(pixelAt(sharp.get(), 53, 100).r, 5);
  EXPECT_GT(pixelAt(blurred.get(), 53, 100).r, 40);
  EXPECT_LT(pixelAt(blurred.get(), 53, 100).r, 250);
  EXPECT_LT(pixelAt(blurred.get(), 98, 100).r, 20);
  EXPECT_TRUE(engine.service<RenderSystem>().lastFrame().blurred);
}

TEST_F(PictureTest, ACaptureIsWrittenAsAPngOfTheFrame) {
  camera->backgroundColor = Color(0.0f, 0.0f, 1.0f);
  const test::TempFolder scratch("render");
  const auto file = scratch / "capture.png";
  auto& drawing = engine.service<RenderSystem>();
  bool written = false;
  drawing.requestCapture(file, [&](bool ok) { written = ok; });
  engine.step();
  EXPECT_TRUE(written);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

TEST_F(PictureTest, AHeadlessEngineDrawsNothingUnlessAPictureIsAsked) {
  auto& drawing = engine.service<RenderSystem>();
  ASSERT_TRUE(drawing.attachSoftware());
  addSprite("Red", "shapes/square", {0.0f, 0.0f, 0.0f}, Color(1, 0, 0));
  engine.step();
  EXPECT_EQ(drawing.lastFrame().sprites, 0);
  const test::TempFolder scratch("render");
  drawing.requestCapture(scratch / "unused.png");
  engine.step();
  EXPECT_EQ(drawing.lastFrame().sprites, 1);
}

}  // namespace
}  // namespace tess
