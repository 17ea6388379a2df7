// Scroll views: the content follows a dragging pointer (a press on a button inside that moves is
// a drag and clicks nothing), the mouse wheel over the view and the page steps, and never goes
// past either end.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace tess {
namespace {

using namespace ui_test;
using K = InputEvent::Kind;

// A 400 x 600 view from y = 660 to y = 1260 (x 340..740) over a 1500 tall list whose top sits at
// the view's top, so the list can move 900 up; a button in the list's first 100 pixels.
struct ScrollScene {
  explicit ScrollScene(float contentHeight = 1500.0f,
                       RuntimePlatform platform = RuntimePlatform::Desktop)
      : screen(1080, 1920, platform) {
    GameObject* canvas = makeCanvas();
    GameObject* view = makeElement("View", canvas, {0, 0}, {400, 600});
    view->AddComponent<Image>()->color = Color(1, 1, 1, 0);
    GameObject* list = makeElement("List", view, {0, 0}, {400, contentHeight}, {0.5f, 1.0f},
                                   {0.5f, 1.0f}, {0.5f, 1.0f});
    content = list->GetComponent<RectTransform>();
    GameObject* row = makeElement("Row", list, {0, -50}, {400, 100}, {0.5f, 1.0f}, {0.5f, 1.0f});
    row->AddComponent<Image>();
    row->AddComponent<Button>()->onClick.AddListener([this](const Value&) { ++clicks; });
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->handle<RectTransform>();
    engine.step();
  }

  // How far the list has moved up from its resting place, in screen pixels.
  float moved() const { return content->screenRect().max().y - 1260.0f; }

  void wheel(glm::vec2 at, float notches) {
    pushEvent(K::MouseMove, 0, at);
    Input::pushEvent(InputEvent{K::MouseWheel, 0, at, {0.0f, notches}});
    engine.step();
  }

  // The pointer goes down at `from`, moves to `to` in `steps` frames and comes up there.
  void drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    const bool phone = Input::isPhone();
    pushEvent(phone ? K::FingerDown : K::MouseDown, 0, from);
    engine.step();
    for (int i = 1; i <= steps; ++i) {
      pushEvent(phone ? K::FingerMove : K::MouseMove, 0,
                glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      engine.step();
    }
    pushEvent(phone ? K::FingerUp : K::MouseUp, 0, to);
    engine.step();
  }

  ScreenAndPlatform screen;
  Engine engine;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST(ScrollWheel, MovesTheListUnderTheMouseAndStopsAtBothEnds) {
  ScrollScene s;
  s.wheel({540, 900}, -1.0f);  // one notch towards the player: what lies below comes up
  EXPECT_FLOAT_EQ(s.moved(), s.scroll->scrollSensitivity);
  s.wheel({900, 900}, -1.0f);  // beside the view
  EXPECT_FLOAT_EQ(s.moved(), s.scroll->scrollSensitivity);
  s.wheel({540, 900}, -20.0f);
  EXPECT_FLOAT_EQ(s.moved(), 900.0f) << "the list's bottom stops at the view's bottom";
  EXPECT_FLOAT_EQ(s.content->screenRect().y, 660.0f);
  EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().y, 1.0f);
  s.wheel({540, 900}, 0.5f);
  EXPECT_FLOAT_EQ(s.moved(), 900.0f - 0.5f * s.scroll->scrollSensitivity);
  s.wheel({540, 900}, 20.0f);
  EXPECT_FLOAT_EQ(s.moved(), 0.0f) << "the list's top stops at the view's top";
}

class ScrollDrag : public ::testing::TestWithParam<RuntimePlatform> {};

TEST_P(ScrollDrag, TheListFollowsThePointerAndStopsAtItsEnds) {
  ScrollScene s(1500.0f, GetParam());
  s.drag({540, 800}, {540, 1000});
  EXPECT_FLOAT_EQ(s.moved(), 200.0f);
  s.drag({540, 700}, {500, 1900});  // far past the end, and sideways: the list only goes up
  EXPECT_FLOAT_EQ(s.moved(), 900.0f);
  EXPECT_FLOAT_EQ(s.content->screenRect().x, 340.0f);
  s.drag({540, 1200}, {540, 1100});
  EXPECT_FLOAT_EQ(s.moved(), 800.0f);
  s.drag({540, 1200}, {540, 0});
  EXPECT_FLOAT_EQ(s.moved(), 0.0f);
}

TEST_P(ScrollDrag, APressOnAButtonThatMovesScrollsAndClicksNothing) {
  ScrollScene s(1500.0f, GetParam());
  s.drag({540, 1210}, {540, 1230}, 2);  // 20 pixels: a drag
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FLOAT_EQ(s.moved(), 20.0f);
  s.drag({540, 1200}, {540, 1205}, 1);  // 5 pixels: still a tap of the button
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FLOAT_EQ(s.moved(), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Platforms, ScrollDrag,
                         ::testing::Values(RuntimePlatform::Desktop, RuntimePlatform::Android),
                         [](const auto& info) {
                           return info.param == RuntimePlatform::Desktop ? "Mouse" : "Finger";
                         });

TEST(ScrollPages, StepByMostOfTheViewAndStayAtTheEnds) {
  ScrollScene s;
  s.scroll->PageDown();
  EXPECT_FLOAT_EQ(s.moved(), 540.0f);
  s.scroll->PageDown();
  EXPECT_FLOAT_EQ(s.moved(), 900.0f);
  s.scroll->PageDown();
  EXPECT_FLOAT_EQ(s.moved(), 900.0f) << "Down at the end shows no empty space";
  EXPECT_FLOAT_EQ(s.scroll->scrollRange().y, 900.0f);
  s.scroll->PageUp();
  EXPECT_FLOAT_EQ(s.moved(), 360.0f);
  s.scroll->PageUp();
  s.scroll->PageUp();
  EXPECT_FLOAT_EQ(s.moved(), 0.0f);
}

TEST(ScrollPages, AListShorterThanTheViewStaysAtTheTop) {
  ScrollScene s(300.0f);
  s.scroll->PageDown();
  s.wheel({540, 900}, -3.0f);
  s.drag({540, 800}, {540, 1000});
  EXPECT_FLOAT_EQ(s.moved(), 0.0f);
  EXPECT_FLOAT_EQ(s.scroll->scrollRange().y, 0.0f);
  EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().y, 0.0f);
}

TEST(ScrollPages, ClampBringsBackAListThatShrank) {
  ScrollScene s;
  s.scroll->PageDown();
  s.scroll->PageDown();
  s.content->sizeDelta.y = 1000.0f;  // fewer rows than before
  s.scroll->Clamp();
  EXPECT_FLOAT_EQ(s.moved(), 400.0f);
}

// A slider inside a list keeps its own drag: moving it does not scroll the list.
TEST(ScrollDragControls, ASliderInTheListKeepsItsDrag) {
  ScrollScene s;
  GameObject* bar = makeElement("Bar", s.content->gameObject().parent(), {0, -200}, {300, 40});
  bar->AddComponent<Image>();
  auto* slider = bar->AddComponent<Slider>();
  s.engine.step();
  // The bar spans x 390..690 at y 760.
  s.drag({400, 760}, {690, 860});
  EXPECT_FLOAT_EQ(s.moved(), 0.0f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
}

}  // namespace
}  // namespace tess
