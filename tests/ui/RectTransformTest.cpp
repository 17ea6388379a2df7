// Screen rectangles of interface elements: anchors, pivots, offsets, nesting, scaling with the
// screen, and sizing with the anchors kept.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/RectTransform.h"

namespace tess {
namespace {

using namespace ui_test;

// The x and y are the lower-left corner. EXPECT rather than ASSERT lets one call report every side
// that is off, and the tolerance absorbs float rounding.
void expectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 1e-3) << what;
  EXPECT_NEAR(r.y, y, 1e-3) << what;
  EXPECT_NEAR(r.width, w, 1e-3) << what;
  EXPECT_NEAR(r.height, h, 1e-3) << what;
}

// On each axis the size is the anchors' span of the parent plus sizeDelta. The pivot sits at its
// own share of that span, moved by anchoredPosition, and the low edge is the pivot less its share
// of the size.
TEST(RectTransformRect, AnchorsPivotsAndOffsetsOnAReferenceSizedScreen) {
  ScreenAndPlatform screen(1080, 1920);
  Engine engine;
  GameObject* canvas = makeCanvas();
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;
  };
  // For the stretched case with margins the width is 1080 - 40 = 1040 and the pivot is at 540, so
  // the left edge is 540 - 520 = 20. For the top-right corner the left edge is 1080 - 10 - 200 =
  // 870.
  const Case cases[] = {
      {"centred square",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 100},
       {0, 0},
       {490, 910, 100, 100}},
      {"bottom-left corner, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {200, 50},
       {10, 20},
       {10, 20, 200, 50}},
      {"top-right corner, pivot at its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {200, 50},
       {-10, -20},
       {870, 1850, 200, 50}},
      {"stretched across the screen with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-40, -100},
       {0, 0},
       {20, 50, 1040, 1820}},
      {"stretched along the top edge",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 120},
       {0, 0},
       {0, 1800, 1080, 120}},
      {"pivot at the right moves the box left",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 0.5f},
       {100, 100},
       {0, 0},
       {440, 910, 100, 100}},
  };
  for (const auto& c : cases) {
    // The arguments follow makeElement's order, with position and size ahead of the anchors, and
    // not the order of Case's fields.
    GameObject* o = makeElement(c.what, canvas, c.anchoredPosition, c.sizeDelta, c.anchorMin,
                                c.anchorMax, c.pivot);
    const Rect r = o->GetComponent<RectTransform>()->screenRect();
    expectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
  }
}

TEST(RectTransformRect, ChildrenLayOutInTheirParentsRectangle) {
  ScreenAndPlatform screen(1080, 1920);
  Engine engine;
  GameObject* canvas = makeCanvas();
  // A 400 x 300 panel whose bottom-left corner is at (100, 200).
  GameObject* panel = makeElement("Panel", canvas, {100, 200}, {400, 300}, {0, 0}, {0, 0}, {0, 0});
  // The anchors span 200 by 300 of the panel, and the size delta takes 20 off each, leaving 180 by
  // 280. The middle is at (400, 350), so the lower-left corner is (310, 210).
  GameObject* child = makeElement("Child", panel, {0, 0}, {-20, -20}, {0.5f, 0}, {1, 1});
  expectRect(child->GetComponent<RectTransform>()->screenRect(), 310, 210, 180, 280,
             "the right half of the panel, 10 in");
  // A plain object in between passes the panel's rectangle through.
  GameObject* plain = GameObject::Create("Plain", panel).get();
  // Stretched with no margins, this element repeats whatever rectangle it was laid out in, which
  // makes the panel's own rectangle the expected one.
  GameObject* deep = makeElement("Deep", plain, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  expectRect(deep->GetComponent<RectTransform>()->screenRect(), 100, 200, 400, 300,
             "through a plain object");
}

TEST(RectTransformRect, TheCanvasScalesTheLayoutWithTheScreen) {
  struct Case {
    int width, height;
    float match;
    bool keepWhole;
    float scale;
  };
  // A match of 0 takes the width ratio and 1 the height ratio, with a blend of logarithms between:
  // ratios 2 and 1 at 0.5 give the square root of 2. Keeping the reference whole caps the result
  // at the smaller ratio, so 1080 by 2400, with ratios 1 and 1.25, stays at 1.
  const Case cases[] = {
      {540, 960, 0.0f, true, 0.5f},            // half the reference size
      {1080, 1080, 0.0f, false, 1.0f},         // matched by width
      {1080, 1080, 1.0f, false, 0.5625f},      // matched by height: 1080 / 1920
      {2160, 1920, 0.5f, false, 1.41421356f},  // halfway in log space between 2 and 1
      // Kept whole: never larger than the smaller ratio.
      {1080, 1080, 0.0f, true, 0.5625f},     // the height would not fit
      {2160, 1920, 0.5f, true, 1.0f},        // the height would not fit
      {1080, 2400, 0.5f, true, 1.0f},        // a tall phone keeps the reference width
      {1536, 2048, 0.5f, true, 1.0666667f},  // a 4:3 tablet keeps the reference height
      {1440, 2560, 0.5f, true, 1.3333333f},  // the reference's shape: either ratio
  };
  for (const auto& c : cases) {
    // Each case has its own screen, engine and canvas, built in that order, so no size or setting
    // carries over.
    ScreenAndPlatform screen(c.width, c.height);
    Engine engine;
    GameObject* canvas = makeCanvas();
    canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
    canvas->GetComponent<Canvas>()->keepReferenceWhole = c.keepWhole;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4);
    GameObject* o = makeElement("Square", canvas, {10, 0});
    const Rect r = o->GetComponent<RectTransform>()->screenRect();
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    // The square is 100 units wide with its middle 10 units right of the centre, so its left edge
    // is 10 - 50 units from there. At 540 by 960 that is 270 - 20 = 250.
    expectRect(r, c.width / 2.0f + (10 - 50) * c.scale, c.height / 2.0f - 50 * c.scale,
               100 * c.scale, 100 * c.scale, what);
    // The canvas fills the screen in pixels whatever its scale factor is.
    expectRect(canvas->GetComponent<RectTransform>()->screenRect(), 0, 0,
               static_cast<float>(c.width), static_cast<float>(c.height), what + " canvas");
  }
}

// Notches and rounded corners: what would anchor to the whole screen anchors to the safe area,
// except full-screen layers (backdrops, overlays) and pictures marked to run under the notches.
TEST(RectTransformRect, ElementsAnchorToTheSafeAreaWhileBackdropsCoverTheScreen) {
  ScreenAndPlatform screen(1080, 2400);
  Engine engine;
  // The insets run top, right, bottom, left, so the safe area spans x from 40 to 1060 and y from
  // 90 to 2270.
  Screen::setSafeAreaInsets({130, 20, 90, 40});
  GameObject* canvas = makeCanvas();
  // Stretched on both axes with no margins, this one counts as a full-screen layer. The band
  // stretches on one axis only and Inset has margins, so both are held to the safe area.
  GameObject* backdrop = makeElement("Backdrop", canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  GameObject* corner =
      makeElement("Corner", canvas, {-30, -30}, {150, 150}, {1, 1}, {1, 1}, {1, 1});
  GameObject* band = makeElement("Band", canvas, {0, 0}, {0, 120}, {0, 1}, {1, 1}, {0.5f, 1});
  GameObject* inset = makeElement("Inset", canvas, {0, 0}, {0, -400}, {0, 0}, {1, 1});
  // The layer covers the screen, but its children still anchor to the safe area: the middle is at
  // 40 + 510 = 550 and the foot at 90.
  GameObject* inLayer =
      makeElement("Button", backdrop, {0, 0}, {200, 100}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0});
  // Its parent has already been moved clear of the insets, so they must not be applied a second
  // time here.
  GameObject* inCorner = makeElement("Icon", corner, {0, 0}, {50, 50}, {0, 0}, {0, 0}, {0, 0});
  GameObject* skyline =
      makeElement("Skyline", canvas, {0, 0}, {1080, 520}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0});
  // Without this mark the picture would stand on the safe area's lower edge, at y = 90.
  skyline->GetComponent<RectTransform>()->bleed = true;
  expectRect(backdrop->GetComponent<RectTransform>()->screenRect(), 0, 0, 1080, 2400, "backdrop");
  expectRect(corner->GetComponent<RectTransform>()->screenRect(), 1060 - 30 - 150,
             2400 - 130 - 30 - 150, 150, 150, "corner button");
  expectRect(band->GetComponent<RectTransform>()->screenRect(), 40, 2400 - 130 - 120, 1020, 120,
             "band along the top");
  expectRect(inset->GetComponent<RectTransform>()->screenRect(), 40, 90 + 200, 1020,
             2400 - 130 - 90 - 400, "stretched with margins");
  expectRect(inLayer->GetComponent<RectTransform>()->screenRect(), 40 + 510 - 100, 90, 200, 100,
             "button on a full-screen layer");
  expectRect(inCorner->GetComponent<RectTransform>()->screenRect(), 880, 2400 - 130 - 30 - 150, 50,
             50, "inside an element already clear");
  expectRect(skyline->GetComponent<RectTransform>()->screenRect(), 0, 0, 1080, 520,
             "picture running under");
  // The insets read as none when none are given.
  Screen::setSafeAreaInsets({});
  // No frame runs between the change and this check, so the rectangle has to come from the insets
  // in force when it is asked for.
  expectRect(corner->GetComponent<RectTransform>()->screenRect(), 1080 - 30 - 150, 2400 - 30 - 150,
             150, 150, "no insets");
}

TEST(RectTransformRect, ConstantPixelCanvasIgnoresTheReference) {
  ScreenAndPlatform screen(540, 960);
  Engine engine;
  GameObject* canvas = makeCanvas();
  // The screen is half the reference size, so a scaled square would be 50 pixels wide. Here units
  // are pixels: it stays 100 wide and starts at 270 - 50 = 220.
  canvas->GetComponent<Canvas>()->scaleWithScreenSize = false;
  GameObject* o = makeElement("Square", canvas);
  expectRect(o->GetComponent<RectTransform>()->screenRect(), 220, 430, 100, 100, "pixels");
}

TEST(RectTransformRect, ScaleShrinksAboutThePivotAndCarriesToChildren) {
  ScreenAndPlatform screen(1080, 1920);
  Engine engine;
  GameObject* canvas = makeCanvas();
  // A bar anchored at its left end, scaled to a quarter of its width.
  GameObject* bar = makeElement("Bar", canvas, {0, 0}, {400, 20}, {0, 0}, {0, 0}, {0, 0});
  // The pivot is the lower-left corner, so that corner stays put while the width becomes 400 *
  // 0.25 = 100.
  bar->transform().setLocalScale({0.25f, 1, 1});
  expectRect(bar->GetComponent<RectTransform>()->screenRect(), 0, 0, 100, 20, "bar");
  // The parent's scale applies to the child's offset as well as its size: 200 becomes 50 and 40
  // becomes 10, while the height is unchanged.
  GameObject* tip = makeElement("Tip", bar, {200, 0}, {40, 20}, {0, 0}, {0, 0}, {0, 0});
  expectRect(tip->GetComponent<RectTransform>()->screenRect(), 50, 0, 10, 20, "tip");
}

TEST(RectTransformSize, SetSizeWithCurrentAnchorsKeepsAnchors) {
  ScreenAndPlatform screen(540, 960);  // half scale: sizes are in reference units
  Engine engine;
  GameObject* canvas = makeCanvas();
  GameObject* stretched = makeElement("Stretched", canvas, {0, 0}, {0, 0}, {0.25f, 0}, {0.75f, 1});
  auto* rt = stretched->GetComponent<RectTransform>();
  // The anchors already span half of 1080, or 540 units. With them kept, reaching 300 means the
  // size delta makes up the difference of -240.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_EQ(rt->anchorMin, glm::vec2(0.25f, 0));
  EXPECT_EQ(rt->anchorMax, glm::vec2(0.75f, 1));
  EXPECT_NEAR(rt->size().x, 300, 1e-3);
  // 300 units at half scale are 150 pixels.
  EXPECT_NEAR(rt->screenRect().width, 150, 1e-3);
  EXPECT_NEAR(rt->size().y, 1920, 1e-3) << "the other axis is untouched";
}

}  // namespace
}  // namespace tess
