// How fast an Animator plays: its speed times the state's speed times game time; time scale 0
// and a disabled Animator hold everything still.
#include "AnimTestSupport.h"

#include "platform/engine/Time.h"

namespace tess::testing {
namespace {

using AnimatorTime = AnimTest;

// "Normal" is first and so is the starting state. Both clips last 1 s and have no tracks, since
// only the time matters here. The hook on "Slow" writes to a journal, which shows whether the
// state is being stepped.
const char* kStates = R"({"states": [
    {"name": "Normal", "clip": {"length": 1}},
    {"name": "Slow", "speed": 0.5, "clip": {"length": 1},
     "hooks": [{"type": "TestJournalHook"}]}]})";

// Two frames at double speed are 0.25 s * 2 = 0.5 of the clip.
TEST_F(AnimatorTime, SpeedScalesThePlayTime) {
  Animator* a = animated(kStates);
  a->speed = 2.0f;
  run(2);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  a->speed = -1.0f;  // does not play backwards: holds
  run(2);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTime, TheStateSpeedMultiplies) {
  Animator* a = animated(kStates);
  a->Play("Slow");
  // The two speeds multiply: 0.125 s * 4 * 0.5 = 0.25. The state time is scaled in the same way.
  a->speed = 4.0f;
  run(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  EXPECT_DOUBLE_EQ(a->stateTime(), 0.25);
}

TEST_F(AnimatorTime, TimeScaleZeroFreezesTimeTransitionsAndHooks) {
  Animator* a = animated(kStates);
  a->Play("Slow");
  run(2);
  // The journal is shared and keeps growing, so the test compares its length before and after.
  const size_t told = JournalHook::journal().size();
  Time::setTimeScale(0.0f);
  // Asked for while time stands still, the switch is kept rather than dropped, and happens in the
  // first frame after time runs again.
  a->Play("Normal");
  run(5);
  EXPECT_EQ(a->currentStateName(), "Slow");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f);
  EXPECT_EQ(JournalHook::journal().size(), told);
  Time::setTimeScale(1.0f);
  run(1);
  EXPECT_EQ(a->currentStateName(), "Normal");
}

// Time spent disabled or inactive is not made up later: after each pause the next frame adds just
// 0.125, going from 0.25 to 0.375 and then to 0.5.
TEST_F(AnimatorTime, ADisabledAnimatorOrInactiveObjectHoldsItsStateAndValues) {
  Animator* a = animated(kStates);
  run(2);
  a->setEnabled(false);
  run(4);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  a->setEnabled(true);
  run(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f);
  a->gameObject().SetActive(false);
  run(3);
  a->gameObject().SetActive(true);
  run(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTime, ADestroyedAnimatorIsNoLongerStepped) {
  Animator* a = animated(kStates);
  a->Play("Slow");
  run(1);
  Destroy(&a->gameObject());
  run(1);  // removed at the end of this frame
  // Taken after the frame that removes the object, as that frame may still add entries.
  const size_t told = JournalHook::journal().size();
  run(3);
  EXPECT_EQ(JournalHook::journal().size(), told);
}

}  // namespace
}  // namespace tess::testing
