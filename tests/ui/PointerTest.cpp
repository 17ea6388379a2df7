// Buttons and the pointer-over-UI test: what a press and a release reach, and which widgets count
// as shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace tess {
namespace {

using namespace ui_test;
using K = InputEvent::Kind;

// A 200 x 100 button centred at (540, 960) that counts its clicks.
struct ButtonScene {
  // The screen has no initializer here because the constructor passes it the platform. It stays
  // the first member so that it is set up before the engine and the objects.
  ScreenAndPlatform screen;
  Engine engine;
  GameObject* canvas = makeCanvas();
  GameObject* object = makeElement("Pause", canvas, {0, 0}, {200, 100});
  Image* image = object->AddComponent<Image>();
  Button* button = object->AddComponent<Button>();
  int clicks = 0;

  // The default is the desktop, where the mouse works the buttons. Phone tests pass their own
  // platform. The listener captures this, so the scene must not be moved.
  explicit ButtonScene(RuntimePlatform platform = RuntimePlatform::Desktop)
      : screen(1080, 1920, platform) {
    button->onClick.AddListener([this](const Value&) { ++clicks; });
    engine.step();
  }
};

const glm::vec2 onButton{540, 960};
// The button reaches from y = 910 to 1010, so this point is 90 above its upper edge and over no
// widget of the plain scene.
const glm::vec2 besideButton{540, 1100};

TEST(ButtonClick, PressAndReleaseOverTheButtonClicksOnce) {
  ButtonScene s;
  pushEvent(K::MouseDown, 0, onButton);
  s.engine.step();
  EXPECT_EQ(s.clicks, 0) << "a press alone does not click";
  // The release is at (630, 1000), inside the button's 440 to 640 by 910 to 1010. It need not be
  // at the point of the press.
  pushEvent(K::MouseUp, 0, onButton + glm::vec2(90, 40));  // still inside
  s.engine.step();
  EXPECT_EQ(s.clicks, 1);
  // Further frames without new events must not repeat the click.
  s.engine.runFrames(3);
  EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClick, PressOrReleaseBesideTheButtonDoesNotClick) {
  ButtonScene s;
  // The first call presses on the button and releases beside it, the second does the reverse. A
  // click needs both ends on the button.
  mouseClick(s.engine, onButton, besideButton);
  mouseClick(s.engine, besideButton, onButton);
  EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonClick, OtherMouseButtonsDoNotClick) {
  ButtonScene s;
  // For mouse events the second argument is the mouse button, and only 0 clicks. For finger events
  // the same argument is the finger's id.
  pushEvent(K::MouseDown, 1, onButton);
  s.engine.step();
  pushEvent(K::MouseUp, 1, onButton);
  s.engine.step();
  EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonClick, NotInteractableDoesNotClickButStillCoversTheScene) {
  ButtonScene s;
  s.button->interactable = false;
  mouseClick(s.engine, onButton);
  EXPECT_EQ(s.clicks, 0);
  // IsPointerOverGameObject answers for the pointer as the engine has read it, so an event and a
  // frame come before the question.
  pushEvent(K::MouseMove, 0, onButton);
  s.engine.step();
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
}

TEST(ButtonClick, TurnedOffBetweenPressAndReleaseDoesNotClick) {
  ButtonScene s;
  pushEvent(K::MouseDown, 0, onButton);
  s.engine.step();
  // The press was accepted while the button still worked, so this shows that the release looks at
  // interactable again.
  s.button->interactable = false;
  pushEvent(K::MouseUp, 0, onButton);
  s.engine.step();
  EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonClick, AFingerTapClicksOnPhones) {
  ButtonScene s(RuntimePlatform::Android);
  fingerTap(s.engine, onButton);
  EXPECT_EQ(s.clicks, 1);
  mouseClick(s.engine, onButton);
  EXPECT_EQ(s.clicks, 1) << "phones read fingers, not the mouse";
}

TEST(ButtonClick, AFingerLiftedBesideTheButtonDoesNotClick) {
  ButtonScene s(RuntimePlatform::IPhonePlayer);
  pushEvent(K::FingerDown, 0, onButton);
  s.engine.step();
  pushEvent(K::FingerMove, 0, besideButton);
  s.engine.step();
  pushEvent(K::FingerUp, 0, besideButton);
  s.engine.step();
  EXPECT_EQ(s.clicks, 0);
}

// Ways a widget is hidden: none of them is over the UI, and none clicks.
TEST(HiddenWidgets, AreNotOverTheUiAndDoNotClick) {
  // Hiding is a function because every row needs its own fresh scene to work on.
  struct Case {
    const char* what;
    std::function<void(ButtonScene&)> hide;
  };
  const Case cases[] = {
      {"object inactive", [](ButtonScene& s) { s.object->SetActive(false); }},
      {"image disabled, button on", [](ButtonScene& s) { s.button->image()->setEnabled(false); }},
      {"image not a raycast target", [](ButtonScene& s) { s.image->raycastTarget = false; }},
      {"canvas disabled",
       [](ButtonScene& s) { s.canvas->GetComponent<Canvas>()->setEnabled(false); }},
      {"canvas object inactive", [](ButtonScene& s) { s.canvas->SetActive(false); }},
  };
  for (const auto& c : cases) {
    ButtonScene s;
    // The button has already been shown for a frame when it is hidden, so the checks also catch a
    // stale answer left from that frame.
    c.hide(s);
    pushEvent(K::MouseMove, 0, onButton);
    s.engine.step();
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject()) << c.what;
    // Unlike the check before it, this asks about a given point and does not depend on where the
    // pointer is. Both have to agree.
    EXPECT_FALSE(EventSystem::isOverUi(onButton)) << c.what;
    mouseClick(s.engine, onButton);
    EXPECT_EQ(s.clicks, 0) << c.what;
  }
}

TEST(ButtonClick, AGraphicOnAChildReachesTheButtonAbove) {
  ButtonScene s;
  // With the button's own picture out of the way, the stretched label is the only thing the
  // pointer can hit. The click has to pass from it up to the parent that holds the Button.
  s.image->raycastTarget = false;
  GameObject* label = makeElement("Label", s.object, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  label->AddComponent<Text>()->text = "Pause";
  mouseClick(s.engine, onButton);
  EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClick, AnOverlayInFrontCatchesThePointer) {
  ButtonScene s;
  // A full-screen overlay, later in the hierarchy: in front of the button.
  GameObject* overlay = makeElement("WhiteScreen", s.canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  auto* overlayImage = overlay->AddComponent<Image>();
  mouseClick(s.engine, onButton);
  EXPECT_EQ(s.clicks, 0);
  // No other widget lies at this point, so being over the UI here can only come from the overlay.
  // The overlay has no Button, and a click it catches does not go on to what lies behind it.
  EXPECT_TRUE(EventSystem::isOverUi(besideButton));
  overlayImage->raycastTarget = false;  // lets touches through
  mouseClick(s.engine, onButton);
  EXPECT_EQ(s.clicks, 1);
}

// A button mostly outside the mask it lies in is reached only where the mask shows it.
TEST(ButtonClick, AMaskedButtonIsPressedOnlyWhereItShows) {
  ButtonScene s;
  // The mask shows y = 940 to 980. The button is centred in it and still reaches from 910 to 1010,
  // so y = 1000 is on its picture but cut off, while 970 is inside both.
  GameObject* window = makeElement("Window", s.canvas, {0, 0}, {200, 40});
  window->AddComponent<RectMask2D>();
  s.object->SetParent(window, false);
  s.engine.step();
  mouseClick(s.engine, {540, 1000});  // on the button's picture, above the mask's 40 pixels
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FALSE(EventSystem::isOverUi({540, 1000}));
  mouseClick(s.engine, {540, 970});
  EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClick, TheHigherSortingOrderIsInFront) {
  ButtonScene s;
  int backClicks = 0;
  // A second canvas made later but sorted below: its button lies behind the first one.
  GameObject* low = makeCanvas("Low", -1);
  GameObject* back = makeElement("Back", low, {0, 0}, {200, 100});
  back->AddComponent<Image>();
  back->AddComponent<Button>()->onClick.AddListener([&](const Value&) { ++backClicks; });
  // Both buttons cover the same rectangle, so only the order of their canvases decides which one
  // hears the click.
  mouseClick(s.engine, onButton);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(backClicks, 0);
  // Raising the order from -1 to 5 brings this canvas to the front, and the very next click must
  // follow the new order.
  low->GetComponent<Canvas>()->sortingOrder = 5;
  mouseClick(s.engine, onButton);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(backClicks, 1);
}

TEST(PointerOverUi, MouseAndFingersByPointerId) {
  ButtonScene s(RuntimePlatform::Android);
  // The finger ids are neither 0 nor consecutive, so an answer that took the id for a position in
  // a list of touches would fail.
  pushEvent(K::FingerDown, 4, besideButton);  // also takes the mouse beside the button
  pushEvent(K::FingerDown, 7, onButton);
  s.engine.step();
  auto& events = EventSystem::current();
  EXPECT_FALSE(events.IsPointerOverGameObject(EventSystem::mousePointerId));
  EXPECT_FALSE(events.IsPointerOverGameObject(4));
  EXPECT_TRUE(events.IsPointerOverGameObject(7));
  EXPECT_FALSE(events.IsPointerOverGameObject(9)) << "a finger that is not down";
  // Without an id the question covers all touches: finger 4 is beside the button, but finger 7 is
  // on it.
  EXPECT_TRUE(events.IsPointerOverGameObject()) << "one of the touches is over the UI";
  pushEvent(K::FingerUp, 7, onButton);
  // Two frames pass, so the check does not depend on whether a lifted finger still counts in the
  // frame of its release.
  s.engine.runFrames(2);
  EXPECT_FALSE(events.IsPointerOverGameObject()) << "the other touch is beside it";
}

TEST(PointerOverUi, OnTheDesktopAFingerWorksThroughTheMouseAndClicksOnce) {
  ButtonScene s;
  fingerTap(s.engine, onButton);
  // The tap must not count twice, once as a finger and once as the mouse it moves.
  EXPECT_EQ(s.clicks, 1);
  pushEvent(K::FingerDown, 1, besideButton);
  s.engine.step();
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
  // The finger stays down and moves onto the button. The question without an id follows it there,
  // through the mouse.
  pushEvent(K::FingerMove, 1, onButton);
  s.engine.step();
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
}

TEST(PointerOverUi, OnPhonesTheMouseDoesNotCount) {
  ButtonScene s(RuntimePlatform::Android);
  pushEvent(K::MouseMove, 0, onButton);
  s.engine.step();
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
  // A finger at the very point where the mouse was ignored does count.
  pushEvent(K::FingerDown, 0, onButton);
  s.engine.step();
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
}

}  // namespace
}  // namespace tess

namespace tess {
namespace {

TEST(DrawOrder, CanvasesBySortingOrderThenTheHierarchyHiddenLeftOut) {
  ScreenAndPlatform screen;
  Engine engine;
  // The canvas that must be drawn last is made first, so the order of creation cannot give the
  // expected result by chance.
  GameObject* front = makeCanvas("Front", 2);
  GameObject* back = makeCanvas("Back", 0);
  makeElement("A", front)->AddComponent<Image>();
  GameObject* b = makeElement("B", back);
  b->AddComponent<Image>();
  makeElement("C", b)->AddComponent<Text>();
  makeElement("D", back)->AddComponent<Image>()->setEnabled(false);
  GameObject* nested = makeCanvas("Nested", 0);
  // Nested has the same sorting order as Back, but once it lies inside Front it is drawn with
  // Front. E therefore comes last and not next to B and C.
  nested->SetParent(front);
  makeElement("E", nested)->AddComponent<Image>();

  std::vector<std::string> names;
  // The graphics are visited from back to front: B and its child C on the canvas with order 0,
  // then A and the nested E. D is disabled and is not visited.
  Canvas::forEachShownGraphic([&](Graphic& g) { names.push_back(g.gameObject().name()); });
  // The nested canvas draws at its parent's order, after the parent's own graphics.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A", "E"}));
  std::vector<std::string> withRects;
  // This form also hands over each graphic's rectangle. It has to visit the same graphics in the
  // same order and give what screenRect would return.
  Canvas::forEachShownGraphic([&](Graphic& g, const Rect& r) {
    withRects.push_back(g.gameObject().name());
    EXPECT_EQ(r, g.screenRect()) << g.gameObject().name();
  });
  EXPECT_EQ(withRects, names);
}

}  // namespace
}  // namespace tess
