// Parameters of an Animator: defaults, each kind set and read, the one log line for a name the
// controller does not have, and the one-argument methods scene data calls.
#include "AnimTestSupport.h"

#include "platform/engine/Instantiate.h"

namespace tess::testing {
namespace {

// One controller with each parameter type. "WaitClock" and "Go" give no default and start false;
// the others start at values a zeroed parameter would not have. The state has no clip and there
// are no transitions, so nothing here changes a parameter by itself.
const char* kParameters = R"({
  "parameters": [
    {"name": "WaitClock", "type": "bool"},
    {"name": "Lit", "type": "bool", "default": true},
    {"name": "DrawId", "type": "int", "default": 3},
    {"name": "Blend", "type": "float", "default": 0.5},
    {"name": "Go", "type": "trigger"}
  ],
  "states": [{"name": "Idle"}]
})";

using AnimatorParameters = AnimTest;

// A trigger has no getter of its own: GetBool reads whether it is set.
TEST_F(AnimatorParameters, StartAtTheirDefaults) {
  Animator* a = animated(kParameters);
  EXPECT_FALSE(a->GetBool("WaitClock"));
  EXPECT_TRUE(a->GetBool("Lit"));
  EXPECT_EQ(a->GetInteger("DrawId"), 3);
  EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 0.5f);
  EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorParameters, EachKindKeepsWhatIsSet) {
  Animator* a = animated(kParameters);
  a->SetBool("WaitClock", true);
  a->SetBool("Lit", false);
  a->SetInteger("DrawId", -2);
  a->SetFloat("Blend", 2.25f);
  a->SetTrigger("Go");
  run(1);  // nothing in the controller consumes them
  EXPECT_TRUE(a->GetBool("WaitClock"));
  EXPECT_FALSE(a->GetBool("Lit"));
  EXPECT_EQ(a->GetInteger("DrawId"), -2);
  EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 2.25f);
  EXPECT_TRUE(a->GetBool("Go"));
  // Clears the trigger by hand, without a transition having used it.
  a->ResetTrigger("Go");
  EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorParameters, EachAnimatorHasItsOwnValues) {
  Animator* a = animated(kParameters, "A");
  Animator* b = GameObject::Create("B")->AddComponent<Animator>();
  // Both Animators share one controller object. The values belong to the Animator, so setting 7 on
  // the first leaves the second at the default of 3.
  b->controller = a->controller;
  a->SetInteger("DrawId", 7);
  EXPECT_EQ(b->GetInteger("DrawId"), 3);
}

TEST_F(AnimatorParameters, ACopyStartsFreshWithTheSameControllerAndSpeed) {
  Animator* a = animated(kParameters);
  a->speed = 0.5f;
  a->SetInteger("DrawId", 7);
  run(1);
  // The copy takes over the controller and the speed but not the parameter values: "DrawId" is
  // back at 3 although the source holds 7. Setting it on the copy must not reach back to the
  // source either.
  Animator* copy = Instantiate(a->gameObject())->GetComponent<Animator>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->controller, a->controller);
  EXPECT_FLOAT_EQ(copy->speed, 0.5f);
  EXPECT_EQ(copy->GetInteger("DrawId"), 3);
  copy->SetInteger("DrawId", 1);
  EXPECT_EQ(a->GetInteger("DrawId"), 7);
}

TEST_F(AnimatorParameters, AnUnknownNameLogsOnceAndChangesNothing) {
  Animator* a = animated(kParameters);
  // The name differs from "WaitClock" by one letter, so the test also shows that the nearest real
  // parameter is left alone.
  a->SetBool("WaitClok", true);
  a->SetBool("WaitClok", true);
  EXPECT_FALSE(a->GetBool("WaitClok"));
  EXPECT_EQ(linesWith("has no parameter \"WaitClok\""), 1u);
  // Counts the lines about this object so far: two sets and a read of the unknown name have made
  // one line between them.
  EXPECT_EQ(linesWith("\"Root\""), 1u);  // the line names the object
  EXPECT_FALSE(a->GetBool("WaitClock"));
  a->SetInteger("Other", 1);
  EXPECT_EQ(linesWith("has no parameter \"Other\""), 1u);
  // A second animator of the same controller asking for it says nothing more.
  Animator* b = GameObject::Create("Twin")->AddComponent<Animator>();
  // The controller is shared on purpose. What has been logged is remembered for the controller and
  // the name, not for each Animator, so the twin adds no line.
  b->controller = a->controller;
  b->SetBool("WaitClok", true);
  EXPECT_EQ(linesWith("has no parameter \"WaitClok\""), 1u);
}

// The name exists but the type does not match, so the call is refused rather than converted: 1
// does not become true, and true does not become 1. Each parameter gets one line, however often
// the call is repeated.
TEST_F(AnimatorParameters, AnotherTypeLogsOnceAndChangesNothing) {
  Animator* a = animated(kParameters);
  a->SetInteger("WaitClock", 1);
  a->SetInteger("WaitClock", 1);
  a->SetBool("DrawId", true);
  EXPECT_FALSE(a->GetBool("WaitClock"));
  EXPECT_EQ(a->GetInteger("DrawId"), 3);
  EXPECT_EQ(linesWith("\"WaitClock\" of \"test.controller.json\" is a bool, not an int"), 1u);
  EXPECT_EQ(linesWith("\"DrawId\" of \"test.controller.json\" is an int, not a bool"), 1u);
}

// Sets, reads and frames all run without a controller. Reads give false and an empty state name,
// and the whole sequence leaves a single line.
TEST_F(AnimatorParameters, WithoutControllerNothingHappensAndOneLineSaysSo) {
  Animator* a = GameObject::Create("Bare")->AddComponent<Animator>();
  a->SetBool("X", true);
  a->SetBool("X", true);
  EXPECT_FALSE(a->GetBool("X"));
  EXPECT_EQ(a->currentStateName(), "");
  run(2);
  EXPECT_EQ(linesWith("on \"Bare\" has no controller"), 1u);
}

// One text for SetParameter and what must come of it. Where the text is refused, expected is the
// parameter's default, since the value must stay as it was.
struct Assignment {
  const char* text;
  const char* parameter;
  float expected;  // the value read back (bools as 0/1)
  // True if the text is refused, which must leave exactly one log line.
  bool logs;
};

TEST_F(AnimatorParameters, SetParameterReadsTheValueByTheParameterType) {
  // A value follows the "=" and is read by the parameter's type, so "five" is no int, "yes" no
  // bool and an empty text no float. A trigger is set by its bare name; "Go=1" is refused.
  const Assignment cases[] = {
      {"WaitClock=true", "WaitClock", 1, false}, {"Lit=false", "Lit", 0, false},
      {"DrawId=5", "DrawId", 5, false},          {"DrawId=-1", "DrawId", -1, false},
      {"Blend=0.75", "Blend", 0.75f, false},     {"Go", "Go", 1, false},
      {"DrawId=five", "DrawId", 3, true},        {"WaitClock=yes", "WaitClock", 0, true},
      {"Blend=", "Blend", 0.5f, true},           {"Go=1", "Go", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case counts its own lines. Without this the line from "DrawId=five" would still be
    // there when "WaitClock=yes" expects exactly one.
    logLines.clear();
    Animator* a = animated(kParameters);
    a->SetParameter(c.text);
    const std::string name = c.parameter;
    float got = 0;
    // The getter has to match the type, because a read through the wrong one is refused. The last
    // branch serves both the bools and the trigger.
    if (name == "DrawId")
      got = static_cast<float>(a->GetInteger(name));
    else if (name == "Blend")
      got = a->GetFloat(name);
    else
      got = a->GetBool(name) ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(got, c.expected);
    EXPECT_EQ(linesWith("is not a value for"), c.logs ? 1u : 0u);
  }
}

TEST_F(AnimatorParameters, SceneDataReachesThemByMessage) {
  Animator* a = animated(kParameters);
  GameObject& o = a->gameObject();
  // The methods are found by name and take one argument, which is why a bool has a method for each
  // value and SetParameter packs name and value into one text.
  o.SendMessage("SetBoolTrue", std::string("WaitClock"));
  o.SendMessage("SetBoolFalse", std::string("Lit"));
  o.SendMessage("SetTrigger", std::string("Go"));
  o.SendMessage("SetParameter", std::string("DrawId=9"));
  o.SendMessage("SetSpeed", 0.25f);
  EXPECT_TRUE(a->GetBool("WaitClock"));
  EXPECT_FALSE(a->GetBool("Lit"));
  EXPECT_TRUE(a->GetBool("Go"));
  EXPECT_EQ(a->GetInteger("DrawId"), 9);
  EXPECT_FLOAT_EQ(a->speed, 0.25f);
  o.SendMessage("ResetTrigger", std::string("Go"));
  EXPECT_FALSE(a->GetBool("Go"));
}

}  // namespace
}  // namespace tess::testing
