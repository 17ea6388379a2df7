// The state machine: the default state, transitions on bool, int, float and trigger conditions,
// on exit time and from any state, and Play.
#include "AnimTestSupport.h"

namespace tess::testing {
namespace {

using AnimatorTransitions = AnimTest;

// One second clips, so normalised time is seconds.
const char* kSecond = R"({"length": 1})";

// Builds the JSON of a controller with the states "animStart" and "animEnd". The first two
// arguments are the insides of JSON arrays and may be empty. extraStates is put straight after the
// last state, so it has to begin with a comma.
std::string machine(const std::string& parameters, const std::string& transitions,
                    const std::string& extraStates = "") {
  return R"({"parameters": [)" + parameters + R"(],
    "defaultState": "animStart",
    "states": [{"name": "animStart", "clip": )" +
         kSecond + R"(}, {"name": "animEnd", "clip": )" + kSecond + "}" + extraStates +
         R"(],
    "transitions": [)" +
         transitions + "]}";
}

TEST_F(AnimatorTransitions, TheDefaultStateIsCurrentFromTheStart) {
  Animator* a = animated(machine("", ""));
  // Read before any frame has run: the default state is current as soon as the controller is
  // there.
  EXPECT_EQ(a->currentStateName(), "animStart");
  run(3);
  EXPECT_TRUE(a->IsInState("animStart"));
  EXPECT_FALSE(a->IsInState("animEnd"));
}

// The condition gives no "op", which for a bool means it must be true.
TEST_F(AnimatorTransitions, ABoolConditionLeadsOnWhenItHolds) {
  Animator* a = animated(machine(R"({"name": "Water", "type": "bool"})",
                                 R"({"from": "animStart", "to": "animEnd",
                                     "conditions": [{"parameter": "Water"}]})"));
  run(3);
  EXPECT_EQ(a->currentStateName(), "animStart");
  a->SetBool("Water", true);
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  EXPECT_TRUE(a->GetBool("Water"));  // a bool is not consumed
}

// The parameter starts true, so the transition has something to wait for; with a default of false
// it would be taken in the first frame.
TEST_F(AnimatorTransitions, AFalseConditionWaitsForFalse) {
  Animator* a = animated(machine(R"({"name": "Lit", "type": "bool", "default": true})",
                                 R"({"from": "animStart", "to": "animEnd",
                                     "conditions": [{"parameter": "Lit", "op": "false"}]})"));
  run(2);
  EXPECT_EQ(a->currentStateName(), "animStart");
  a->SetBool("Lit", false);
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
}

// One comparison. The threshold is text because it is pasted into the JSON, and the value is cast
// to int where the type is "int".
struct Comparison {
  const char* type;
  const char* op;
  const char* threshold;
  float value;
  bool taken;
};

// Each operator is tried on the threshold itself as well, which shows that "greater" and "less"
// are strict. The floats are exact in binary, so "equals" can be relied on here.
TEST_F(AnimatorTransitions, NumberConditionsCompareWithTheirThreshold) {
  const Comparison cases[] = {
      {"int", "greater", "2", 3, true},
      {"int", "greater", "2", 2, false},
      {"int", "less", "2", 1, true},
      {"int", "less", "2", 2, false},
      {"int", "equals", "2", 2, true},
      {"int", "equals", "2", 3, false},
      {"int", "notEqual", "2", 3, true},
      {"int", "notEqual", "2", 2, false},
      {"float", "greater", "0.5", 0.75f, true},
      {"float", "greater", "0.5", 0.5f, false},
      {"float", "less", "0.5", 0.25f, true},
      {"float", "less", "0.5", 0.5f, false},
      {"float", "equals", "0.5", 0.5f, true},
      {"float", "notEqual", "0.5", 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.op + " " + c.threshold + " with " +
                 std::to_string(c.value));
    // A new Animator for each case, so that a transition taken in one cannot carry over. The value
    // is set before the first frame; until then "N" holds its default, which would already satisfy
    // "less".
    Animator* a = animated(machine(std::string(R"({"name": "N", "type": ")") + c.type + "\"}",
                                   std::string(R"({"from": "animStart", "to": "animEnd",
                                     "conditions": [{"parameter": "N", "op": ")") +
                                       c.op + "\", \"value\": " + c.threshold + "}]}"));
    if (std::string(c.type) == "int")
      a->SetInteger("N", static_cast<int>(c.value));
    else
      a->SetFloat("N", c.value);
    run(1);
    EXPECT_EQ(a->IsInState("animEnd"), c.taken);
  }
}

// "Coin" alone is not enough for two frames. It keeps its value meanwhile, so the frame after
// "Ready" is set finds both true.
TEST_F(AnimatorTransitions, AllConditionsOfATransitionMustHold) {
  Animator* a =
      animated(machine(R"({"name": "Ready", "type": "bool"}, {"name": "Coin", "type": "bool"})",
                       R"({"from": "animStart", "to": "animEnd",
                                     "conditions": [{"parameter": "Ready"}, {"parameter": "Coin"}]})"));
  a->SetBool("Coin", true);
  run(2);
  EXPECT_EQ(a->currentStateName(), "animStart");
  a->SetBool("Ready", true);
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
}

TEST_F(AnimatorTransitions, ATriggerIsConsumedByTheTransitionItFires) {
  // animStart -> animEnd -> animStart, both on the same trigger: one SetTrigger moves one step.
  Animator* a = animated(machine(R"({"name": "Go", "type": "trigger"})",
                                 R"({"from": "animStart", "to": "animEnd",
                                     "conditions": [{"parameter": "Go"}]},
                                    {"from": "animEnd", "to": "animStart",
                                     "conditions": [{"parameter": "Go"}]})"));
  a->SetTrigger("Go");
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  EXPECT_FALSE(a->GetBool("Go"));
  // If the trigger were still set, the second transition would lead back to "animStart" in the
  // very next frame.
  run(3);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  a->SetTrigger("Go");
  run(1);
  EXPECT_EQ(a->currentStateName(), "animStart");
}

// The trigger is set but "Ok" is false. A transition that is not taken must not use up the
// trigger, so it is still there three frames later when "Ok" arrives.
TEST_F(AnimatorTransitions, ATriggerStaysSetUntilATransitionUsesIt) {
  Animator* a =
      animated(machine(R"({"name": "Go", "type": "trigger"}, {"name": "Ok", "type": "bool"})",
                       R"({"from": "animStart", "to": "animEnd",
                                     "conditions": [{"parameter": "Go"}, {"parameter": "Ok"}]})"));
  a->SetTrigger("Go");
  run(3);
  EXPECT_TRUE(a->GetBool("Go"));
  a->SetBool("Ok", true);
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorTransitions, ExitTimeWaitsForTheNormalisedTime) {
  // 0.125 s frames on a 1 s clip: time reaches 0.75 after six frames, the seventh leaves.
  Animator* a =
      animated(machine("", R"({"from": "animStart", "to": "animEnd", "exitTime": 0.75})"));
  run(6);
  EXPECT_EQ(a->currentStateName(), "animStart");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f);  // the new state played this frame too
}

TEST_F(AnimatorTransitions, ExitTimeAndAConditionTogether) {
  Animator* a = animated(machine(R"({"name": "Done", "type": "bool"})",
                                 R"({"from": "animStart", "to": "animEnd", "exitTime": 1,
                                     "conditions": [{"parameter": "Done"}]})"));
  // The condition holds from the start, so the exit time alone decides the moment: eight frames
  // bring the clip to 1, and the ninth leaves.
  a->SetBool("Done", true);
  run(8);
  EXPECT_EQ(a->currentStateName(), "animStart");
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
}

// A state without a clip has no length to wait for. It counts as fully played, so even an exit
// time of 1 is met in the first frame.
TEST_F(AnimatorTransitions, AnEmptyStateIsFinishedAsSoonAsEntered) {
  Animator* a = animated(R"({"states": [{"name": "Empty"}, {"name": "Next"}],
      "transitions": [{"from": "Empty", "to": "Next", "exitTime": 1}]})");
  run(1);
  EXPECT_EQ(a->currentStateName(), "Next");
}

TEST_F(AnimatorTransitions, AnyStateTransitionsLeaveEveryStateAndComeFirst) {
  // Both transitions wait for the same bool, so in "animStart" both could be taken, and the one
  // from "*" must win. The bool is not consumed, so its condition goes on holding while "GameOver"
  // is current.
  const std::string any = R"({"from": "*", "to": "GameOver", "conditions": [{"parameter": "Lost"}]},
      {"from": "animStart", "to": "animEnd", "conditions": [{"parameter": "Lost"}]})";
  Animator* a = animated(machine(R"({"name": "Lost", "type": "bool"})", any,
                                 R"(, {"name": "GameOver", "clip": {"length": 1}})"));
  a->SetBool("Lost", true);
  run(1);
  EXPECT_EQ(a->currentStateName(), "GameOver");
  run(5);
  // Not into itself again and again: the state plays on.
  EXPECT_EQ(a->currentStateName(), "GameOver");
  // Six frames have played in "GameOver", counting the one that entered it: 6 * 0.125 = 0.75. A
  // restart in each frame would leave 0.125.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
}

// With canTransitionToSelf the current state may be entered again. The clip goes from 0.5 back to
// 0 and then plays the frame, giving 0.125. A trigger is used because it is consumed; a bool would
// restart the state each frame.
TEST_F(AnimatorTransitions, AnAnyStateTransitionMayRestartItsOwnStateWhenAllowed) {
  Animator* a = animated(machine(R"({"name": "Hit", "type": "trigger"})",
                                 R"({"from": "*", "to": "animStart", "canTransitionToSelf": true,
                                     "conditions": [{"parameter": "Hit"}]})"));
  run(4);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  a->SetTrigger("Hit");
  run(1);
  EXPECT_EQ(a->currentStateName(), "animStart");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f);
}

TEST_F(AnimatorTransitions, OneTransitionPerFrame) {
  Animator* a = animated(
      machine(R"({"name": "B", "type": "bool"})",
              R"({"from": "animStart", "to": "animEnd", "conditions": [{"parameter": "B"}]},
                                    {"from": "animEnd", "to": "Last", "conditions": [{"parameter": "B"}]})",
              R"(, {"name": "Last"})"));
  // The bool stays true, so the way on from "animEnd" is open as soon as that state is entered. It
  // still waits for the next frame.
  a->SetBool("B", true);
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  run(1);
  EXPECT_EQ(a->currentStateName(), "Last");
}

TEST_F(AnimatorTransitions, PlaySwitchesAtTheNextStep) {
  Animator* a = animated(machine("", ""));
  run(2);
  // Play only notes the request, so the old state is still current on the line below. The second
  // argument is the normalised time to start at: 0.5 plus the frame's 0.125 gives 0.625.
  a->Play("animEnd", 0.5f);
  EXPECT_EQ(a->currentStateName(), "animStart");
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.625f);
  // An unknown state leaves the current one playing, and asking twice logs one line.
  a->Play("Nowhere");
  a->Play("Nowhere");
  run(1);
  EXPECT_EQ(a->currentStateName(), "animEnd");
  EXPECT_EQ(linesWith("has no state \"Nowhere\""), 1u);
}

}  // namespace
}  // namespace tess::testing
