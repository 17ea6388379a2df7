// Larger text reaches the pop-ups: a box cut to its message grows whole (its label drawn larger
// with it) while the option is on, no wider than its canvas, and goes back to its own scale
// when the option is turned off.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ComfortOptions.h"
#include "platform/ui/LargerTextBox.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tess {
namespace {

using namespace ui_test;

TEST(LargerTextBox, APopUpGrowsWithLargerTextAsFarAsItsCanvasAllows) {
  struct Case {
    const char* what;
    float width;     // of the box, in reference units of a 1080-wide canvas
    float expected;  // the factor its label is drawn larger by
  };
  const Case cases[] = {
      {"a narrow box grows the whole quarter", 600.0f, ComfortOptions::LARGER_TEXT_SCALE},
      {"a wide box grows to the canvas's width", 940.0f, 1080.0f / 940.0f},
      {"a box as wide as the canvas keeps its size", 1080.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenAndPlatform screen(1080, 1920);
    Engine engine;
    GameObject* canvas = makeCanvas();
    GameObject* box = makeElement("Notice", canvas, {0, 0}, {c.width, 170});
    GameObject* line = makeElement("Text", box, {0, 0}, {c.width - 80, 110});
    line->AddComponent<Text>()->fontSize = 40;
    auto* grows = box->AddComponent<LargerTextBox>();
    engine.step();
    const float plain = RectTransform::layoutOf(*line).unit.y;
    EXPECT_FLOAT_EQ(grows->factor(), 1.0f);
    EXPECT_TRUE(line->GetComponent<Text>()->grownWithItsBox) << "grows with its box only";

    ComfortOptions::edit().largerText = true;
    engine.step();
    EXPECT_NEAR(RectTransform::layoutOf(*line).unit.y / plain, c.expected, 1e-4);
    EXPECT_NEAR(grows->factor(), c.expected, 1e-4);

    ComfortOptions::edit().largerText = false;
    engine.step();
    EXPECT_FLOAT_EQ(RectTransform::layoutOf(*line).unit.y, plain);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.0f);
  }
}

TEST(LargerTextBox, ABoxAlreadyScaledGrowsFromItsOwnScale) {
  ScreenAndPlatform screen(1080, 1920);
  Engine engine;
  GameObject* canvas = makeCanvas();
  GameObject* box = makeElement("Found", canvas, {0, 0}, {600, 200});
  box->transform().setLocalScale({0.66f, 0.66f, 1.0f});
  box->AddComponent<LargerTextBox>();
  ComfortOptions::edit().largerText = true;
  engine.step();
  EXPECT_NEAR(box->transform().localScale().x, 0.66f * ComfortOptions::LARGER_TEXT_SCALE, 1e-5);
  ComfortOptions::edit().largerText = false;
  engine.step();
  EXPECT_NEAR(box->transform().localScale().x, 0.66f, 1e-5);
}

}  // namespace
}  // namespace tess
