// Controller files: one read by path through the resources and named by a scene, and the one
// clear line (file, place, what was wrong) for each kind of mistake a file can hold.
#include "AnimTestSupport.h"

#include "platform/engine/SceneLoader.h"

namespace tess::testing {
namespace {

using ControllerFiles = AnimTest;

// The clip and the state are checked before anything runs; then one step of the animator shows
// that the hook named in the file was really created and is called.
TEST_F(ControllerFiles, AFileIsLoadedByPathWithItsClipAndHooks) {
  useTestResources();
  auto c = Resources::Load<AnimatorController>("Anim/Door");
  ASSERT_TRUE(c);
  // Asserted, not expected, because states[1] is read below and would be out of range in a shorter
  // list.
  ASSERT_EQ(c->states.size(), 2u);
  // defaultState is an index into states, so the name is reached through it; the cast turns the
  // signed index into the unsigned one the vector takes.
  EXPECT_EQ(c->states[static_cast<size_t>(c->defaultState)].name, "Closed");
  // Asserted because the next line goes through the clip pointer.
  ASSERT_TRUE(c->states[1].clip);
  EXPECT_EQ(c->states[1].clip->name, "Anim/Wave");
  Animator* a = GameObject::Create("Door")->AddComponent<Animator>();
  a->controller = c;
  // The bool is set before the first step, so the door starts in Closed and moves to Opening
  // within that one step.
  a->SetBool("Open", true);
  run(1);
  // Only Opening shows up in the journal: Closed is entered and left in the same step without
  // writing an entry. The new state gets its enter and its first update in the step that enters
  // it.
  EXPECT_EQ(JournalHook::journal(),
            (std::vector<std::string>{"door enter Opening", "door update Opening"}));
}

// A scene gives the controller as a plain resource path, and the built Animator must hold the
// loaded controller, not just the name. The second field, speed, shows that ordinary values of the
// component are still read beside it.
TEST_F(ControllerFiles, ASceneNamesTheControllerOfAnAnimator) {
  useTestResources();
  auto objects = SceneLoader::buildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "Door", "components": [{"type": "Animator", "controller": "Anim/Door", "speed": 0.5}]}]})"),
                                         "door.scene.json");
  // Guards objects[0] below; an empty result stops the test here.
  ASSERT_EQ(objects.size(), 1u);
  auto* a = objects[0]->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->controller);
  // The path is kept without folder prefix or file ending, just as the scene wrote it.
  EXPECT_EQ(a->controller->resourcePath, "Anim/Door");
  EXPECT_FLOAT_EQ(a->speed, 0.5f);
}

// One faulty resource file and the two halves of its log line. They are kept apart because the
// test joins them as file, place and reason with ": " between.
struct BadFile {
  // The path handed to Load; the expected line adds ".controller.json" to it.
  const char* resource;
  // Where in the file the mistake sits, with list positions counted from 0, so transitions[1] is
  // the second transition.
  const char* place;
  const char* what;
};

// Unlike the table of inline JSON further down, this goes through Resources::Load, so it shows how
// a failure reaches the caller: a null result and one log line.
TEST_F(ControllerFiles, AFaultyFileIsOneLineNamingFileAndPlace) {
  useTestResources();
  const BadFile cases[] = {
      {"Anim/BrokenTransition", "transitions[1]: to", "no state \"Opend\""},
      {"Anim/BrokenValue", "states[0] \"Glow\": clip.tracks[0].keys[1].value",
       "expected a value of the same kind as the first key, got the string \"bright\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    // Emptied for each case, because the count below must be of this load alone; lines left from
    // the previous case would make it 2.
    logLines.clear();
    EXPECT_FALSE(Resources::Load<AnimatorController>(c.resource));
    // Exactly one line: a second message for the same mistake fails too. The assert also guards
    // logLines[0].
    ASSERT_EQ(logLines.size(), 1u);
    const std::string& line = logLines[0];
    // For the first case the text sought is: Anim/BrokenTransition.controller.json:
    // transitions[1]: to: no state "Opend". It is searched for, not compared, so the logged line
    // may have more text before or after it.
    EXPECT_NE(line.find(std::string(c.resource) + ".controller.json: " + c.place + ": " + c.what),
              std::string::npos)
        << line;
  }
}

// A controller written inline with one mistake in it, and the error it must give.
struct Mistake {
  // Shown by SCOPED_TRACE when a check fails, so the failing row can be found.
  const char* name;
  const char* json;
  // May be a part of the message: some rows leave off the leading states[0] "A" and one stops in
  // the middle of the reason.
  const char* expected;  // the place and the reason, as the line gives them
};

// Each row should be valid apart from its one mistake, or another complaint could come first. That
// is why the rows for an unknown from state and for a duration carry an exitTime: without it they
// would also be transitions that always hold.
TEST_F(ControllerFiles, EachMistakeNamesItsPlace) {
  // The expected places follow a pattern. Mistakes about the top level start with "(file)", those
  // in a list give its name and index, and those inside a state's hooks or clip add the state's
  // name, as in states[0] "A": hooks[0].type. A new row should follow it.
  const Mistake cases[] = {
      {"unknown default state", R"({"states": [{"name": "A"}], "defaultState": "B"})",
       "(file): defaultState: no state \"B\""},
      {"unknown from state",
       R"({"states": [{"name": "A"}], "transitions": [{"from": "X", "to": "A", "exitTime": 1}]})",
       "transitions[0]: from: no state \"X\""},
      {"no states", R"({"states": []})", "(file): states: a controller needs a state"},
      {"two states of one name", R"({"states": [{"name": "A"}, {"name": "A"}]})",
       "states[1]: a second state named \"A\""},
      {"wrong default type",
       R"({"parameters": [{"name": "N", "type": "int", "default": 0.5}], "states": [{"name": "A"}]})",
       "parameters[0]: default: expected a whole number, got the number 0.5"},
      {"unknown parameter type",
       R"({"parameters": [{"name": "N", "type": "string"}], "states": [{"name": "A"}]})",
       "parameters[0]: type: unknown parameter type \"string\""},
      {"condition on an unknown parameter",
       R"({"states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Q"}]}]})",
       "transitions[0]: conditions[0].parameter: no parameter \"Q\""},
      {"int compared with a fraction",
       R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B",
                            "conditions": [{"parameter": "N", "op": "equals", "value": 1.5}]}]})",
       "transitions[0]: conditions[0].value: expected a whole number, got the number 1.5"},
      {"bool compared as a number",
       R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "*", "to": "A",
                            "conditions": [{"parameter": "B", "op": "greater", "value": 1}]}]})",
       "transitions[0]: conditions[0].op: the bool \"B\" takes the op \"true\" or \"false\""},
      {"a transition that always holds",
       R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
       "transitions[0]: a transition needs a condition or an exit time"},
      {"a blended transition",
       R"({"states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "exitTime": 1, "duration": 0.25}]})",
       "transitions[0]: duration: states switch at once"},
      {"unknown key", R"({"states": [{"name": "A", "sped": 2}]})",
       "states[0]: unknown key \"sped\""},
      {"unknown hook type", R"({"states": [{"name": "A", "hooks": [{"type": "Nope"}]}]})",
       "states[0] \"A\": hooks[0].type: unknown state hook type \"Nope\""},
      {"a component that is no hook",
       R"({"states": [{"name": "A", "hooks": [{"type": "TestGlow"}]}]})",
       "states[0] \"A\": hooks[0].type: \"TestGlow\" is not a state hook type"},
      {"hook field of the wrong type",
       R"({"states": [{"name": "A", "hooks": [{"type": "TestRiseHook", "step": "up"}]}]})",
       "states[0] \"A\": hooks[0].step: expected a number, got the string \"up\""},
      {"unknown property",
       R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}]})",
       "states[0] \"A\": clip.tracks[0].property: unknown property \"size\""},
      {"position with two numbers",
       R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[0, [1, 2]]]}]}}]})",
       "states[0] \"A\": clip.tracks[0].keys[0].value: expected a list of 3 numbers"},
      {"keys going back in time",
       R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale.x", "keys": [[1, 1], [0.5, 2]]}]}}]})",
       "states[0] \"A\": clip.tracks[0].keys[1]: key times start at 0 or later and do not go back"},
      {"unknown field",
       R"({"states": [{"name": "A", "clip": {"tracks": [{"component": "TestGlow", "field": "glare", "keys": [[0, 1]]}]}}]})",
       "clip.tracks[0].field: the component type TestGlow has no field \"glare\""},
      {"a field given the wrong kind of value",
       R"({"states": [{"name": "A", "clip": {"tracks": [{"component": "TestGlow", "field": "lit", "keys": [[0, 1]]}]}}]})",
       "clip.tracks[0].keys[0].value: the field TestGlow.lit takes true or false, not the number "
       "1"},
      {"an event no component can take",
       R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "method": "OnPong"}]}}]})",
       "states[0] \"A\": clip.events[0].method: no component type has a method \"OnPong\""},
      {"a length shorter than the keys",
       R"({"states": [{"name": "A", "clip": {"length": 0.5, "tracks": [{"property": "scale.x", "keys": [[1, 1]]}]}}]})",
       "states[0] \"A\": clip.length: the length"},
      {"a clip file that is not there", R"({"states": [{"name": "A", "clip": "Anim/Nowhere"}]})",
       "states[0] \"A\": clip: no animation clip \"Anim/Nowhere\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row is loaded under the same file name, so the prefix tested next is the same for all
    // of them.
    const std::string error = loadError(c.json);
    // rfind with position 0 can match only at the start, so this is a prefix test. It also fails
    // when the error is empty, which catches a mistake that was not reported.
    EXPECT_EQ(error.rfind("bad.controller.json: ", 0), 0u) << error;
    // Both checks are expectations, so one wrong row does not keep the later ones from running.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tess::testing
