// State hooks named in a controller: told of entry, every step and exit of their state, in the
// order of the frame, with their fields from the file and instances of their own per Animator.
#include "AnimTestSupport.h"

namespace tess::testing {
namespace {

using StateHooks = AnimTest;

// Two states joined by one trigger, with one hook on the first and two on the second. The labels
// a, b and c tell the hooks apart in the journal and show the order of hooks within a state.
// Nothing leads out of GotoNextLevel, so the animator stays there.
const char* kHooked = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "states": [
    {"name": "animStart", "hooks": [{"type": "TestJournalHook", "label": "a"}]},
    {"name": "GotoNextLevel", "hooks": [{"type": "TestJournalHook", "label": "b"},
                                         {"type": "TestJournalHook", "label": "c"}]}
  ],
  "transitions": [{"from": "animStart", "to": "GotoNextLevel", "conditions": [{"parameter": "Go"}]}]
})";

// The third step takes the transition before it updates: a gets its exit and no third update, and
// b and c get enter and update in that same step. The fourth step adds one more update for each of
// the two, which makes ten entries.
TEST_F(StateHooks, EnterUpdateAndExitInOrder) {
  Animator* a = animated(kHooked);
  run(2);
  a->SetTrigger("Go");
  run(2);
  EXPECT_EQ(JournalHook::journal(),
            (std::vector<std::string>{
                "a enter animStart", "a update animStart", "a update animStart", "a exit animStart",
                "b enter GotoNextLevel", "c enter GotoNextLevel", "b update GotoNextLevel",
                "c update GotoNextLevel", "b update GotoNextLevel", "c update GotoNextLevel"}));
}

// With the trigger set before any step, the default state is still entered and left, but never
// updated. Hooks can therefore rely on enter and exit coming in pairs here, not on an update
// between them.
TEST_F(StateHooks, AStateEnteredAndLeftInTheFirstFrameIsToldBoth) {
  Animator* a = animated(kHooked);
  a->SetTrigger("Go");
  run(1);
  EXPECT_EQ(JournalHook::journal(),
            (std::vector<std::string>{"a enter animStart", "a exit animStart",
                                      "b enter GotoNextLevel", "c enter GotoNextLevel",
                                      "b update GotoNextLevel", "c update GotoNextLevel"}));
}

TEST_F(StateHooks, HooksComeAfterTheFramesKeysAndEvents) {
  // The hook sees the pose of this frame and the event already sent.
  Animator* a = animated(R"({"states": [{"name": "S", "hooks": [{"type": "TestJournalHook"}],
      "clip": {"length": 1, "tracks": [{"property": "position.x", "keys": [[0, 0], [1, 8]]}],
               "events": [{"time": 0, "method": "OnPing"}]}}]})");
  // Added before the first step because the event sits at time 0 and is sent in that step.
  Catcher* c = a->gameObject().AddComponent<Catcher>();
  // The hook instance can already be fetched before the animator has taken a step.
  auto* hook = a->GetBehaviour<JournalHook>();
  ASSERT_NE(hook, nullptr);
  run(1);
  EXPECT_EQ(c->calls.size(), 1u);
  EXPECT_EQ(hook->updates, 1);
  // One step is 0.125 s, and the key runs from 0 to 8 in one second, so x is 8 * 0.125 = 1.
  EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().x, 1.0f);
}

TEST_F(StateHooks, EachAnimatorHasItsOwnInstances) {
  Animator* first = animated(kHooked, "First");
  Animator* second = GameObject::Create("Second")->AddComponent<Animator>();
  // Both animators point at the same controller object, so any state kept in it would be shared;
  // the hooks must be made per animator.
  second->controller = first->controller;
  run(3);
  auto* h1 = first->GetBehaviour<JournalHook>();
  auto* h2 = second->GetBehaviour<JournalHook>();
  ASSERT_NE(h1, nullptr);
  ASSERT_NE(h2, nullptr);
  EXPECT_NE(h1, h2);
  // With a shared instance the count would be 6 after three steps of two animators; 3 on each
  // shows they are apart.
  EXPECT_EQ(h1->updates, 3);
  EXPECT_EQ(h2->updates, 3);
  EXPECT_EQ(h1->label, "a");
}

// The step that takes the transition counts as well: four steps after Fly is set give 4 * 0.25 = 1
// in z.
TEST_F(StateHooks, AHookActsOnTheAnimatorsObjectEveryStepOfItsState) {
  Animator* a = animated(R"({"parameters": [{"name": "Fly", "type": "bool"}],
      "states": [{"name": "animBirdSlide"},
                 {"name": "animBirdFly", "hooks": [{"type": "TestRiseHook", "step": 0.25}]}],
      "transitions": [{"from": "animBirdSlide", "to": "animBirdFly",
                       "conditions": [{"parameter": "Fly"}]}]})");
  run(3);
  // Three steps in the first state leave z alone, so the hook acts only while its own state is the
  // current one.
  EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().z, 0.0f);
  a->SetBool("Fly", true);
  run(4);
  EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().z, 1.0f);
}

}  // namespace
}  // namespace tess::testing
