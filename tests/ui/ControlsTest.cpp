// Sliders, toggles and drop-downs: their values, what their listeners hear, and working them
// with the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tess {
namespace {

using namespace ui_test;
using K = InputEvent::Kind;

// A 400-wide slider from x = 340 to x = 740 at y = 960, with a fill and a handle.
struct SliderScene {
  // Members are built in this order: the screen and engine exist before makeCanvas runs, and
  // object can then name canvas as its parent. On a 1080 by 1920 screen the centred slider has its
  // middle at (540, 960).
  ScreenAndPlatform screen{1080, 1920};
  Engine engine;
  GameObject* canvas = makeCanvas();
  GameObject* object = makeElement("Volume", canvas, {0, 0}, {400, 40});
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;

  // The rectangles and the listener are wired before the step, so a test starts with a connected
  // slider that has been through one frame.
  SliderScene() {
    object->AddComponent<Image>();
    // Anchored from corner to corner with no extra size, the fill covers the whole slider until
    // the slider moves its anchors to show the value.
    fill =
        makeElement("Fill", object, {0, 0}, {0, 0}, {0, 0}, {1, 1})->GetComponent<RectTransform>();
    handle = makeElement("Handle", object, {0, 0}, {20, 40})->GetComponent<RectTransform>();
    slider = object->AddComponent<Slider>();
    slider->fillRect = fill->handle<RectTransform>();
    slider->handleRect = handle->handle<RectTransform>();
    // The listener keeps a pointer to this scene, so a scene must stay where it was built: copying
    // or moving one would leave the callback writing to the old heard.
    slider->onValueChanged.AddListener(
        [this](const Value& v) { heard.push_back(valueAsFloat(v)); });
    engine.step();
  }
};

TEST(SliderValue, IsKeptInsideTheRange) {
  struct Case {
    float minValue, maxValue;
    bool whole;
    float set, expected;
  };
  // Comparisons with NaN are false, so a plain clamp would let it through. The table expects it to
  // end up as 0, the low end of that range.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Outside the range the nearer end is taken: in 2 to 10, 12 becomes 10 and 0 becomes 2. With
  // whole numbers 3.6 rounds to 4, while 11 is still held to 10.
  const Case cases[] = {
      {0, 1, false, 0.253f, 0.253f}, {0, 1, false, -0.5f, 0.0f}, {0, 1, false, 1.5f, 1.0f},
      {0, 1, false, nan, 0.0f},      {2, 10, false, 12, 10},     {2, 10, false, 0, 2},
      {0, 10, true, 3.6f, 4},        {0, 10, true, 11, 10},
  };
  for (const auto& c : cases) {
    // A new scene for each case keeps one case's range and value out of the next.
    SliderScene s;
    // The range and the rounding go in before setValue, because the value is fitted to them during
    // that call.
    s.slider->minValue = c.minValue;
    s.slider->maxValue = c.maxValue;
    s.slider->wholeNumbers = c.whole;
    s.slider->setValue(c.set);
    EXPECT_FLOAT_EQ(s.slider->value, c.expected) << "set " << c.set;
  }
}

// The comparison is made after clamping. The first 0.253 is heard and its repeat is not; 7 is
// stored and heard as 1; 3 also clamps to 1, so nothing changes. The silent setter moves the value
// to 0.5 without a call, which leaves two entries.
TEST(SliderValue, ListenersHearTheClampedValueOnlyOnChange) {
  SliderScene s;
  s.slider->setValue(0.253f);
  s.slider->setValue(0.253f);
  s.slider->setValue(7.0f);
  s.slider->setValue(3.0f);  // already at the top
  s.slider->SetValueWithoutNotify(0.5f);
  ASSERT_EQ(s.heard.size(), 2u);
  EXPECT_FLOAT_EQ(s.heard[0], 0.253f);
  EXPECT_FLOAT_EQ(s.heard[1], 1.0f);
  EXPECT_FLOAT_EQ(s.slider->value, 0.5f);
}

TEST(SliderValue, FillAndHandleFollowTheValue) {
  SliderScene s;
  s.slider->setValue(0.25f);
  EXPECT_FLOAT_EQ(s.fill->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(s.fill->anchorMin.x, 0.0f);
  EXPECT_FLOAT_EQ(s.handle->anchorMin.x, 0.25f);
  // The slider's left edge is 540 - 200 = 340, and a quarter of its 400 width is 100.
  EXPECT_NEAR(s.handle->screenRect().center().x, 340 + 100, 1e-3);
}

// A filled fill picture shows the value's share and stays where it is, so its rounded start
// stays inside the track's at any value.
TEST(SliderValue, AFilledFillShowsTheValuesShareInPlace) {
  SliderScene s;
  // The picture arrives after the scene's first frame, so setValue has to notice an image that was
  // not there when the slider started.
  Image* picture = s.fill->gameObject().AddComponent<Image>();
  picture->imageType = ImageType::Filled;
  // An ordinary fill shows the value through this anchor. It is put back to full here so that the
  // later checks can tell that a filled picture leaves it alone.
  s.fill->anchorMax = {1.0f, 1.0f};
  s.slider->setValue(0.25f);
  EXPECT_FLOAT_EQ(picture->fillAmount, 0.25f);
  EXPECT_EQ(picture->fillOrigin, 0);
  EXPECT_EQ(s.fill->anchorMin, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(s.fill->anchorMax, glm::vec2(1.0f, 1.0f));
  // The part is given as its low corner and then its high corner, in fractions of the picture:
  // here the left quarter at full height.
  EXPECT_EQ(picture->shownPart(), glm::vec4(0.0f, 0.0f, 0.25f, 1.0f));
  s.slider->direction = SliderDirection::TopToBottom;
  s.slider->setValue(0.5f);
  EXPECT_EQ(picture->fillMethod, FillMethod::Vertical);
  // With y growing upwards, half filled from the top means y from 0.5 to 1.
  EXPECT_EQ(picture->shownPart(), glm::vec4(0.0f, 0.5f, 1.0f, 1.0f)) << "from the top";
}

TEST(SliderDrag, ThePointerMapsAlongTheKnobsSlideArea) {
  SliderScene s;
  // The knob travels a 300-wide area inset 50 from both ends (x 390..690).
  GameObject* area = makeElement("Slide", s.object, {0, 0}, {-100, 0}, {0, 0}, {1, 1});
  s.handle->gameObject().SetParent(area, false);
  // This is the left end of the slide area, hence 0. Measured along the whole slider it would be
  // (390 - 340) / 400 = 0.125, so the check tells the two mappings apart.
  pushEvent(K::MouseDown, 0, {390, 960});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.slider->value, 0.0f);
  // (615 - 390) / 300 = 0.75 along the area; along the slider it would be 0.6875.
  pushEvent(K::MouseMove, 0, {615, 960});
  s.engine.step();
  EXPECT_NEAR(s.slider->value, 0.75f, 1e-5);
  EXPECT_NEAR(s.handle->screenRect().center().x, 615.0f, 1e-3) << "the knob is under the pointer";
  pushEvent(K::MouseUp, 0, {615, 960});
  s.engine.step();
}

// Each event gets a frame of its own, so the value can be read between the press, the moves and
// the release.
TEST(SliderDrag, PressAndDragSetTheValueFromThePointer) {
  SliderScene s;
  pushEvent(K::MouseDown, 0, {440, 960});  // a quarter along
  s.engine.step();
  EXPECT_NEAR(s.slider->value, 0.25f, 1e-5);
  pushEvent(K::MouseMove, 0, {640, 1500});  // dragging keeps going off the slider
  s.engine.step();
  EXPECT_NEAR(s.slider->value, 0.75f, 1e-5);
  // (1000 - 340) / 400 = 1.65, which is held to the top of the range.
  pushEvent(K::MouseMove, 0, {1000, 960});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.slider->value, 1.0f);
  pushEvent(K::MouseUp, 0, {1000, 960});
  s.engine.step();
  // This is the slider's left end, so a drag still in progress would bring the value to 0.
  pushEvent(K::MouseMove, 0, {340, 960});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.slider->value, 1.0f) << "released: moving no longer drags";
  ASSERT_FALSE(s.heard.empty());
  EXPECT_FLOAT_EQ(s.heard.back(), 1.0f);
}

TEST(SliderDrag, ANotInteractableSliderDoesNotMove) {
  SliderScene s;
  s.slider->interactable = false;
  // On an interactable slider this click would give 0.25.
  mouseClick(s.engine, {440, 960});
  EXPECT_FLOAT_EQ(s.slider->value, 0.0f);
  EXPECT_TRUE(s.heard.empty());
}

TEST(SliderDrag, RightToLeftRunsTheOtherWay) {
  SliderScene s;
  s.slider->direction = SliderDirection::RightToLeft;
  // A quarter of the way from the left is three quarters of the way from the right, where this
  // direction starts.
  mouseClick(s.engine, {440, 960});
  EXPECT_NEAR(s.slider->value, 0.75f, 1e-5);
}

// A toggle of makeElement's default size at the centre of the canvas, so a click at (540, 960)
// lands on it.
struct ToggleScene {
  ScreenAndPlatform screen{1080, 1920};
  Engine engine;
  GameObject* canvas = makeCanvas();
  GameObject* object = makeElement("HardToggle", canvas);
  Image* check = makeElement("Checkmark", object)->AddComponent<Image>();
  Toggle* toggle = nullptr;
  std::vector<bool> heard;

  ToggleScene() {
    object->AddComponent<Image>();
    toggle = object->AddComponent<Toggle>();
    // The graphic is wired before the step, so the check mark already matches the off state when a
    // test begins.
    toggle->graphic = check->handle<Graphic>();
    toggle->onValueChanged.AddListener([this](const Value& v) { heard.push_back(valueAsBool(v)); });
    engine.step();
  }
};

TEST(ToggleValue, AClickFlipsItAndListenersHearTheNewValue) {
  ToggleScene s;
  EXPECT_FALSE(s.check->enabled()) << "off: the check mark is hidden";
  mouseClick(s.engine, {540, 960});
  EXPECT_TRUE(s.toggle->isOn);
  EXPECT_TRUE(s.check->enabled());
  mouseClick(s.engine, {540, 960});
  EXPECT_FALSE(s.toggle->isOn);
  EXPECT_EQ(s.heard, (std::vector<bool>{true, false}));
}

// Only the last call is heard. The first sets what is already there, the silent setter turns the
// toggle on and shows the mark, and setIsOn(true) then finds nothing to change.
TEST(ToggleValue, SettingTheSameValueTellsNobody) {
  ToggleScene s;
  s.toggle->setIsOn(false);
  s.toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(s.check->enabled());
  s.toggle->setIsOn(true);
  EXPECT_TRUE(s.heard.empty());
  s.toggle->setIsOn(false);
  EXPECT_EQ(s.heard, (std::vector<bool>{false}));
}

TEST(ToggleValue, NotInteractableIgnoresClicks) {
  ToggleScene s;
  s.toggle->interactable = false;
  mouseClick(s.engine, {540, 960});
  EXPECT_FALSE(s.toggle->isOn);
}

// A 300 x 60 drop-down centred at (540, 960) with three language codes.
struct DropdownScene {
  ScreenAndPlatform screen{1080, 1920};
  Engine engine;
  GameObject* canvas = makeCanvas();
  GameObject* object = makeElement("Language", canvas, {0, 0}, {300, 60});
  Text* caption = makeElement("Label", object)->AddComponent<Text>();
  Dropdown* dropdown = nullptr;
  std::vector<int> heard;

  // The position is an offset from the canvas centre: {0, -920} puts the middle at y = 960 - 920 =
  // 40. After the step the caption shows the first option.
  explicit DropdownScene(glm::vec2 position = {0, 0}) {
    object->GetComponent<RectTransform>()->anchoredPosition = position;
    object->AddComponent<Image>();
    dropdown = object->AddComponent<Dropdown>();
    dropdown->options = {"zh-CN", "zh-TW", "en"};
    dropdown->captionText = caption->handle<Text>();
    dropdown->onValueChanged.AddListener(
        [this](const Value& v) { heard.push_back(valueAsInt(v)); });
    engine.step();
  }
  glm::vec2 centre() const { return object->GetComponent<RectTransform>()->screenRect().center(); }
  // Gives null while the list is closed. itemCentre dereferences the result, so it may be called
  // only while the list is open.
  GameObject* item(int i) const {
    GameObject* list = dropdown->list();
    return list != nullptr ? list->child(static_cast<size_t>(i)) : nullptr;
  }
  glm::vec2 itemCentre(int i) const { return RectTransform::screenRectOf(*item(i)).center(); }
};

TEST(DropdownPick, ClickingOpensTheListAndPickingSelects) {
  DropdownScene s;
  EXPECT_EQ(s.caption->text, "zh-CN");
  mouseClick(s.engine, s.centre());
  ASSERT_TRUE(s.dropdown->isExpanded());
  ASSERT_EQ(s.dropdown->list()->childCount(), 3u);
  EXPECT_EQ(s.item(2)->name(), "Item 2: en");
  // The items stand below the drop-down, one under the other.
  EXPECT_NEAR(s.itemCentre(0).y, 960 - 30 - 30, 1e-3);
  // The drop-down's lower edge is at 930 and the items are 60 tall, so their centres are at 900,
  // 840 and 780.
  EXPECT_NEAR(s.itemCentre(2).y, 960 - 30 - 150, 1e-3);

  mouseClick(s.engine, s.itemCentre(2));
  EXPECT_FALSE(s.dropdown->isExpanded());
  EXPECT_EQ(s.dropdown->value, 2);
  EXPECT_EQ(s.caption->text, "en");
  EXPECT_EQ(s.heard, (std::vector<int>{2}));
  // The list counts as closed straight after the click, but its object is looked for only after
  // one more frame.
  s.engine.step();
  EXPECT_EQ(s.canvas->Find("Dropdown List"), nullptr) << "the list is removed";
}

TEST(DropdownPick, TheListStandsUnderTheDropDownWhateverTheSafeArea) {
  Screen::setSafeAreaInsets({130, 20, 90, 40});
  DropdownScene s;
  const Rect own = s.object->GetComponent<RectTransform>()->screenRect();
  mouseClick(s.engine, s.centre());
  ASSERT_TRUE(s.dropdown->isExpanded());
  const Rect first = RectTransform::screenRectOf(*s.item(0));
  // Both rectangles are copied out before the insets are cleared, so the checks do not depend on
  // the change.
  Screen::setSafeAreaInsets({});
  EXPECT_NEAR(first.x, own.x, 1e-3);
  EXPECT_NEAR(first.y + first.height, own.y, 1e-3);
  EXPECT_NEAR(first.width, own.width, 1e-3);
}

TEST(DropdownPick, APressBesideTheListClosesItUnchanged) {
  DropdownScene s;
  mouseClick(s.engine, s.centre());
  ASSERT_TRUE(s.dropdown->isExpanded());
  // This point is above and to the left of both the drop-down and its list.
  mouseClick(s.engine, {100, 1800});
  EXPECT_FALSE(s.dropdown->isExpanded());
  EXPECT_EQ(s.dropdown->value, 0);
  EXPECT_TRUE(s.heard.empty());
}

TEST(DropdownPick, PickingTheSelectedOptionTellsNobody) {
  DropdownScene s;
  mouseClick(s.engine, s.centre());
  mouseClick(s.engine, s.itemCentre(0));
  EXPECT_FALSE(s.dropdown->isExpanded());
  EXPECT_TRUE(s.heard.empty());
}

TEST(DropdownPick, WithNoRoomBelowTheListOpensAbove) {
  DropdownScene s({0, -920});  // centre at y = 40
  mouseClick(s.engine, s.centre());
  ASSERT_TRUE(s.dropdown->isExpanded());
  // The drop-down's top edge is at 70. Item 2 is the lowest, so if it clears that edge the whole
  // list does.
  EXPECT_GT(RectTransform::screenRectOf(*s.item(2)).y, 40 + 30 - 1e-3);
  EXPECT_GT(s.itemCentre(0).y, s.itemCentre(1).y) << "first option on top";
  mouseClick(s.engine, s.itemCentre(1));
  EXPECT_EQ(s.dropdown->value, 1);
}

// Indexes past either end stop at the last or first option: 9 gives 2 and -4 gives 0. Both calls
// change the value, so listeners hear the clamped indexes.
TEST(DropdownValue, IsKeptInsideTheOptions) {
  DropdownScene s;
  s.dropdown->setValue(9);
  EXPECT_EQ(s.dropdown->value, 2);
  s.dropdown->setValue(-4);
  EXPECT_EQ(s.dropdown->value, 0);
  EXPECT_EQ(s.heard, (std::vector<int>{2, 0}));
  EXPECT_EQ(s.caption->text, "zh-CN");
}

TEST(DropdownValue, DisablingClosesTheList) {
  DropdownScene s;
  mouseClick(s.engine, s.centre());
  ASSERT_TRUE(s.dropdown->isExpanded());
  s.dropdown->setEnabled(false);
  EXPECT_FALSE(s.dropdown->isExpanded());
  s.engine.step();
  EXPECT_EQ(s.canvas->Find("Dropdown List"), nullptr);
}

}  // namespace
}  // namespace tess
