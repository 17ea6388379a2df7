// Touch and mouse frame rules: what a component reads in each frame after raw events arrive.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace tess {
namespace {

using K = InputEvent::Kind;

// Raw events are pushed into a queue and become visible to the Input queries only when
// Engine::step() starts a new frame, so the tests alternate between pushing, stepping and reading.
// Input is reached through static functions, yet a newly made Engine starts with no buttons,
// touches or pointer position left over, which lets the tests run in any order. Settings such as
// the platform and the mouse simulation are put back by the tests that change them. This helper
// covers events without a scroll amount.
void push(K kind, int id, float x, float y) {
  Input::pushEvent(InputEvent{kind, id, {x, y}});
}

TEST(MouseButtons, DownHeldUpAcrossFrames) {
  Engine engine;
  push(K::MouseDown, 0, 10, 20);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "events wait for the next frame";
  engine.step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
  EXPECT_FALSE(Input::GetMouseButton(1));

  // A step without new events ends the "down" report after one frame, while the button still
  // counts as held.
  engine.step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  push(K::MouseUp, 0, 12, 22);
  engine.step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(12, 22, 0));

  engine.step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(MouseButtons, QuickClickInOneFrameShowsDownAndUp) {
  Engine engine;
  push(K::MouseDown, 0, 5, 5);
  push(K::MouseUp, 0, 5, 5);
  engine.step();
  // Both edges are reported for the same frame, yet the button does not read as held, because the
  // release came last.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(MouseButtons, OutOfRangeButtonsReadFalse) {
  Engine engine;
  push(K::MouseDown, 7, 0, 0);
  engine.step();
  // Button 7 reads false even though a press was pushed for it, and a negative index is answered
  // too.
  EXPECT_FALSE(Input::GetMouseButtonDown(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST(MouseWheel, TurnsOfAFrameAddUpAndReadZeroTheNextFrame) {
  Engine engine;
  push(K::MouseMove, 0, 30, 40);
  // Wheel events are built directly because push() has no parameter for the scroll amount, the
  // fourth member here.
  Input::pushEvent(InputEvent{K::MouseWheel, 0, {0, 0}, {0.0f, -1.0f}});
  Input::pushEvent(InputEvent{K::MouseWheel, 0, {0, 0}, {0.5f, -1.5f}});
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f)) << "events wait for the next frame";
  engine.step();
  // The two turns are summed by component: 0 + 0.5 = 0.5 and -1 - 1.5 = -2.5.
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.5f, -2.5f));
  // The wheel neither moves the pointer nor presses a button.
  EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(2));
  engine.step();
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
}

TEST(Touches, BeganStationaryMovedEndedThenGone) {
  Engine engine;
  EXPECT_EQ(Input::touchCount(), 0);
  push(K::FingerDown, 3, 100, 200);
  engine.step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));

  engine.step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  push(K::FingerMove, 3, 110, 190);
  engine.step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the new position minus the last one: 110 - 100 = 10 and 190 - 200 = -10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -10));

  engine.step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

  push(K::FingerUp, 3, 110, 190);
  engine.step();
  // A lifted finger stays in the list for one more frame so that a component can see the Ended
  // phase. It is gone after the next step.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  engine.step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Touches, FingerLiftedBeforeAFrameStillShowsBeganThenEnded) {
  Engine engine;
  push(K::FingerDown, 0, 1, 2);
  push(K::FingerUp, 0, 1, 2);
  // A touch holds one phase per frame, so the lift has to wait for the second step. The events
  // behind it wait as well, which is why this mouse press is not seen in the first frame.
  push(K::MouseDown, 1, 9, 9);  // later events keep their order behind the lifted finger
  engine.step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  engine.step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  engine.step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Touches, SeveralFingersKeepTheOrderTheyWentDown) {
  Engine engine;
  push(K::FingerDown, 5, 1, 1);
  engine.step();
  push(K::FingerDown, 2, 2, 2);
  engine.step();
  ASSERT_EQ(Input::touchCount(), 2);
  // The list follows the order of going down, not the finger id, so finger 5 stays ahead of finger
  // 2.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(9).fingerId, 0) << "out of range gives a default touch";
}

TEST(Touches, EventsForUnknownFingersAreIgnored) {
  Engine engine;
  // Finger 4 never went down, so neither the move nor the lift may create a touch.
  push(K::FingerMove, 4, 1, 1);
  push(K::FingerUp, 4, 1, 1);
  engine.step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(TouchesAsMouse, TheFirstFingerWorksTheLeftButton) {
  Engine engine;
  push(K::FingerDown, 3, 100, 200);
  engine.step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
  push(K::FingerDown, 8, 500, 500);  // a second finger leaves the button alone
  push(K::FingerMove, 3, 120, 210);
  engine.step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The pointer follows finger 3 only. The second finger at (500, 500) does not pull it away.
  EXPECT_EQ(Input::mousePosition(), glm::vec3(120, 210, 0));
  push(K::FingerUp, 8, 500, 500);
  engine.step();
  // Lifting the second finger does not release the button, since the first is still down.
  EXPECT_TRUE(Input::GetMouseButton(0));
  push(K::FingerUp, 3, 120, 210);
  engine.step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(TouchesAsMouse, SwitchedOffFingersLeaveTheMouseAlone) {
  Engine engine;
  Input::setSimulateMouseWithTouches(false);
  push(K::FingerDown, 0, 100, 200);
  engine.step();
  // The setting is static and would affect later tests, so it is switched back as soon as the step
  // has handled the event.
  Input::setSimulateMouseWithTouches(true);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // The origin is the untouched pointer position of a new engine, so the finger at (100, 200)
  // moved nothing.
  EXPECT_EQ(Input::mousePosition(), glm::vec3(0, 0, 0));
}

TEST(RuntimePlatformNames, ParseKnownNamesOnly) {
  struct Case {
    const char* name;
    bool ok;
    RuntimePlatform platform;
    bool phone;
  };
  // Names are matched with their case, so "android" is known and "Android" is not.
  const Case cases[] = {{"desktop", true, RuntimePlatform::Desktop, false},
                        {"android", true, RuntimePlatform::Android, true},
                        {"iphone", true, RuntimePlatform::IPhonePlayer, true},
                        {"Android", false, RuntimePlatform::Desktop, false},
                        {"", false, RuntimePlatform::Desktop, false}};
  for (const auto& c : cases) {
    RuntimePlatform p = RuntimePlatform::Desktop;
    EXPECT_EQ(Input::platformFromName(c.name, p), c.ok) << c.name;
    // For a refused name the platform and phone columns are only fillers and are not checked.
    if (!c.ok) continue;
    EXPECT_EQ(p, c.platform) << c.name;
    Input::setPlatform(p);
    EXPECT_EQ(Input::isPhone(), c.phone) << c.name;
  }
  // The loop leaves the last accepted platform set, which is a phone, so the desktop is restored
  // for later tests.
  Input::setPlatform(RuntimePlatform::Desktop);
}

TEST(InputPerEngine, ANewEngineStartsWithNoInput) {
  {
    // This engine is destroyed with a finger and a button still down. Neither is ever released, so
    // only the start of the next engine can clear them.
    Engine engine;
    push(K::FingerDown, 1, 0, 0);
    push(K::MouseDown, 0, 0, 0);
    engine.step();
    EXPECT_EQ(Input::touchCount(), 1);
  }
  Engine engine;
  engine.step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace tess
