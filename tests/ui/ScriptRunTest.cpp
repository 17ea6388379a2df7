// Running automation scripts on the fixture scene: where taps land, how long waits take, how a
// failed step ends the run, and the trace of the touches read back from its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "UiFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/input/AutomationScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TempFolder.h"

namespace tess {
namespace {

using namespace ui_test;

// Runs a script to its end (at most maxFrames frames); returns the script.
AutomationScript& runScript(FixtureRun& run, const std::string& text, int maxFrames = 600) {
  // The script is a service reached through the run's engine, so the reference handed back is for
  // use only while `run` lives. A text that does not parse is recorded as a test failure, and the
  // function still goes on to start the script.
  auto& script = run.engine().service<AutomationScript>();
  std::string error;
  EXPECT_TRUE(script.parse(text, error)) << error;
  script.start();
  // Three things end the loop: the script is done, something asked the engine to quit (a failed
  // step does that too), or the frame limit is used up. Reaching the limit reports nothing here,
  // so a test that depends on the script getting to its end has to check finished() itself.
  for (int i = 0; i < maxFrames && !script.finished() && !run.engine().quitRequested(); ++i) {
    run.engine().step();
  }
  return script;
}

// Parses a single script line without running it, for the tests that call the resolving functions
// directly. A line that does not parse fails the test but gives back an empty step, so the caller
// carries on and its own checks fail as well.
ScriptStep tapStep(const std::string& line) {
  std::string error;
  auto step = AutomationScript::parseLine(line, 1, error);
  EXPECT_TRUE(step.has_value()) << line << ": " << error;
  return step.value_or(ScriptStep{});
}

TEST(ScriptTargets, PathsFieldsListEntriesAndComponentsResolveToObjects) {
  FixtureRun run;
  struct Case {
    const char* line;
    const char* path;
  };
  const Case cases[] = {
      {R"({"tap": "Canvas/Pause"})", "Canvas/Pause"},
      {R"({"tap": "@UiProbe.target"})", "Canvas/Pause"},
      {R"({"tap": "@UiProbe.targets[0]"})", "Canvas/Volume"},
      {R"({"tap": "@UiProbe.targets[1]"})", "Lamp"},
      {R"({"tap": "@UiProbe"})", "Probe"},
      {R"({"tap": "@Slider"})", "Canvas/Volume"},
      {R"({"tap": "@Selectable"})", "Canvas/Pause"},  // a base type: the first control
  };
  for (const auto& c : cases) {
    std::string error;
    GameObject* o = AutomationScript::resolveObject(tapStep(c.line), error);
    // This has to be an ASSERT: the next line reads the object's path, which a null pointer would
    // crash on.
    ASSERT_NE(o, nullptr) << c.line << ": " << error;
    EXPECT_EQ(o->path(), c.path) << c.line;
  }
}

TEST(ScriptTargets, AListOfReferencesResolvesToItsEntriesUpToTheFirstEmptyOne) {
  FixtureRun run;
  std::vector<std::string> paths;
  // The fixture's list has three entries and the third refers to nothing, so two paths come back.
  // The order is the list's own.
  for (GameObject* o : AutomationScript::resolveList(tapStep(R"({"tap": "@UiProbe.targets"})")))
    paths.push_back(o->path());
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Volume", "Lamp"}));
  // A single reference, one entry of a list, a path and a bare component are not lists. Each gives
  // an empty result, and resolveList has no error text to tell that apart from a list with nothing
  // in it.
  for (const char* notAList : {R"({"tap": "@UiProbe.target"})", R"({"tap": "@UiProbe.targets[0]"})",
                               R"({"tap": "Canvas/Pause"})", R"({"tap": "@UiProbe"})"}) {
    EXPECT_TRUE(AutomationScript::resolveList(tapStep(notAList)).empty()) << notAList;
  }
}

TEST(ScriptTargets, UnresolvableTargetsSayWhy) {
  FixtureRun run;
  struct Case {
    const char* line;
    const char* reason;
  };
  // Index 2 and index 5 fail for different reasons: the list has three entries, so 2 is a real
  // entry that is empty, while 5 is past the end. The reasons are looked for inside the message,
  // so a case may give just a part of it, as the Camera.depth one does.
  const Case cases[] = {
      {R"({"tap": "Canvas/Nope"})", "no object \"Canvas/Nope\" in the active scenes"},
      {R"({"tap": "@UiProbe.targets[2]"})", "UiProbe.targets[2] refers to nothing"},
      {R"({"tap": "@UiProbe.targets[5]"})", "UiProbe.targets has 3 entries"},
      {R"({"tap": "@UiProbe.target[0]"})", "UiProbe.target is not a list"},
      {R"({"tap": "@Dropdown.value"})", "Dropdown.value does not refer to an object"},
      {R"({"tap": "@UiProbe.targets"})", "UiProbe.targets is a list: name an entry"},
      {R"({"tap": "@Camera.depth"})", "does not refer to an object"},
      {R"({"tap": "@Rigidbody"})", "no \"Rigidbody\" component in the active scenes"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(AutomationScript::resolveObject(tapStep(c.line), error), nullptr) << c.line;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
  }
}

TEST(ScriptTargets, ScreenPointsOfElementsCollidersAndPlainObjects) {
  FixtureRun run;
  // The camera shows 10 world units over 1920 pixels: 192 pixels per unit, centred.
  struct Case {
    const char* path;
    glm::vec2 expected;
  };
  // Screen y grows upwards: Lamp, one unit above the centre, is expected at 960 + 192 = 1152, and
  // its x is 540 + 384 = 924. The element is measured from the top right corner of the 1080 x 1920
  // screen, which puts its centre at 960, 1850. The trace test at the end of these tests expects
  // the same points for Pause, Lamp and Ball.
  const Case cases[] = {
      {"Canvas/Pause", {1080 - 20 - 100, 1920 - 20 - 50}},  // the rectangle's centre
      {"Lamp", {540 + 2 * 192, 960 + 1 * 192}},             // the 2D collider's centre
      {"Ball", {540 - 2 * 192, 960 - 2 * 192}},             // the 3D collider's centre
      {"Marker", {540, 960 - 3 * 192}},                     // the position
  };
  for (const auto& c : cases) {
    std::string error;
    auto point = AutomationScript::screenPointOf(*run.find(c.path), error);
    ASSERT_TRUE(point.has_value()) << c.path << ": " << error;
    EXPECT_NEAR(point->x, c.expected.x, 1e-2) << c.path;
    EXPECT_NEAR(point->y, c.expected.y, 1e-2) << c.path;
  }
  // A collider's offset moves the point with it.
  run.find("Lamp")->GetComponent<Collider2D>()->offset = {1, 0};
  std::string error;
  // Lamp's collider was 2 units right of the centre; an offset of 1 makes it 3, so x goes from 924
  // to 1116 although the object itself has not moved.
  EXPECT_NEAR(AutomationScript::screenPointOf(*run.find("Lamp"), error)->x, 540 + 3 * 192, 1e-2);
}

TEST(ScriptTargets, AListEntryIsItsOwnObjectWhenCopiesShareAName) {
  // Both copies have the path "Copy", so comparing paths could not tell them apart; the checks
  // compare the object pointers instead. Resolving an entry by way of its name could give the same
  // copy for both indices.
  FixtureRun run;
  GameObject* first = GameObject::Create("Copy").get();
  GameObject* second = GameObject::Create("Copy").get();
  second->transform().setPosition({2.0f, 0.0f, 0.0f});
  auto* probe = run.probe();
  probe->targets = {first->handle(), second->handle()};
  std::string error;
  EXPECT_EQ(AutomationScript::resolveObject(tapStep(R"({"tap": "@UiProbe.targets[1]"})"), error),
            second)
      << error;
  EXPECT_EQ(AutomationScript::resolveObject(tapStep(R"({"tap": "@UiProbe.targets[0]"})"), error),
            first)
      << error;
  // So is a single reference.
  probe->target = second->handle();
  EXPECT_EQ(AutomationScript::resolveObject(tapStep(R"({"tap": "@UiProbe.target"})"), error),
            second)
      << error;
}

TEST(ScriptTargets, ARepeatedTapAimsAtTheNewestEntryThePlayerCanSee) {
  FixtureRun run;
  GameObject* older = GameObject::Create("Copy").get();
  GameObject* newer = GameObject::Create("Copy").get();
  GameObject* hidden = GameObject::Create("Copy").get();
  GameObject* away = GameObject::Create("Copy").get();
  hidden->SetActive(false);
  away->transform().setPosition({500.0f, 0.0f, 0.0f});  // far off the screen
  auto* probe = run.probe();
  // The step is parsed once and used for all three checks, while the list and the active flags
  // change in between. The target is therefore looked up afresh at each call, which a repeated tap
  // needs when objects come and go.
  const ScriptStep step =
      tapStep(R"({"tap": "@UiProbe.targets", "until_scene": "UiNext", "timeout": 1})");
  probe->targets = {older->handle(), newer->handle(), hidden->handle(), away->handle()};
  // The search prefers the end of the list. `away` is last but lies 500 * 192 = 96000 pixels to
  // the side, `hidden` is inactive, and so `newer` is the first that counts. These objects have no
  // picture: being active and on the screen is enough for them.
  EXPECT_EQ(AutomationScript::resolveSeenObject(step), newer);
  newer->SetActive(false);
  EXPECT_EQ(AutomationScript::resolveSeenObject(step), older);
  older->SetActive(false);
  EXPECT_EQ(AutomationScript::resolveSeenObject(step), nullptr) << "none seen: the tap waits";
}

TEST(ScriptTargets, APictureScaledToNothingIsNotThereToSee) {
  FixtureRun run;
  GameObject* sun = GameObject::Create("Sun").get();
  sun->AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>("shapes/circle");
  auto* probe = run.probe();
  probe->targets = {sun->handle()};
  const ScriptStep step =
      tapStep(R"({"tap": "@UiProbe.targets[0]", "until_scene": "UiNext", "timeout": 1})");
  EXPECT_EQ(AutomationScript::resolveSeenObject(step), sun);
  // The object stays active and at the centre of the screen, so only its scale can make it unseen.
  // Depth keeps its scale of 1: a picture with no width and height is enough to be passed over.
  sun->transform().setLocalScale({0.0f, 0.0f, 1.0f});
  EXPECT_EQ(AutomationScript::resolveSeenObject(step), nullptr) << "between two places";
  sun->transform().setLocalScale({0.5f, 0.5f, 1.0f});
  EXPECT_EQ(AutomationScript::resolveSeenObject(step), sun);
}

TEST(ScriptRun, ARepeatedTapGoesOnUntilItsSceneIsActive) {
  FixtureRun run;
  // The probe's OnClicked loads this scene, so the tap itself brings about what the step waits
  // for. Without it the taps would go on until the timeout, as in the test of a scene that never
  // comes.
  run.probe()->loadOnClick = "UiNext";
  auto& script =
      runScript(run,
                "{\"tap\": \"Canvas/Pause\", \"until_scene\": \"UiNext\", \"timeout\": 2}\n"
                "{\"quit\": true}");
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(SceneManager::activeSceneName(), "UiNext");
}

TEST(ScriptRun, ARepeatedTapOnAPointTapsThere) {
  FixtureRun run;
  run.probe()->loadOnClick = "UiNext";
  std::string error;
  // The point is taken from the button and written into the script as bare numbers, so the step
  // names no object and must work from the coordinates alone.
  const glm::vec2 pause = *AutomationScript::screenPointOf(*run.find("Canvas/Pause"), error);
  std::ostringstream line;
  line << "{\"tap\": [" << pause.x << ", " << pause.y
       << "], \"until_scene\": \"UiNext\", \"timeout\": 2}";
  auto& script = runScript(run, line.str());
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(SceneManager::activeSceneName(), "UiNext");
}

TEST(ScriptRun, ARepeatedTapWhoseSceneNeverComesTapsAtItsPaceAndFails) {
  FixtureRun run;
  auto& script = runScript(
      run, R"({"tap": "Canvas/Pause", "until_scene": "UiNext", "every": 0.25, "timeout": 1})");
  EXPECT_TRUE(script.failed());
  EXPECT_NE(script.failure().find("the scene \"UiNext\" was not active after 1 s of taps"),
            std::string::npos)
      << script.failure();
  // Each click leaves two entries, "OnClicked" and "OnNamed pause", so only the first kind is
  // counted.
  int clicks = 0;
  for (const auto& call : UiProbe::calls()) clicks += call == "OnClicked" ? 1 : 0;
  // A press and a release take two frames, then a quarter second to the next press.
  EXPECT_EQ(clicks, 4);
}

TEST(ScriptRun, ATapOnAButtonClicksItOnEachPlatform) {
  for (RuntimePlatform platform : {RuntimePlatform::Desktop, RuntimePlatform::Android}) {
    FixtureRun run(platform);
    auto& script = runScript(run, R"({"tap": "@UiProbe.target"})");
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.failed()) << script.failure();
    // The list of calls is static and shared by both passes of the loop. The exact comparison
    // holds for the second platform only because its run begins with an empty list.
    EXPECT_EQ(UiProbe::calls(), (std::vector<std::string>{"OnClicked", "OnNamed pause"}));
  }
}

TEST(ScriptRun, APressAndItsReleaseComeInConsecutiveFrames) {
  FixtureRun run(RuntimePlatform::IPhonePlayer);
  auto& script = run.engine().service<AutomationScript>();
  std::string error;
  ASSERT_TRUE(script.parse(R"({"tap": [100, 100]})", error));
  script.start();
  run.engine().step();  // the tap starts at the end of this frame
  EXPECT_EQ(Input::touchCount(), 0);
  run.engine().step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 100));
  // The release still counts as a touch in its own frame, with the phase Ended, and the script is
  // done in that same frame.
  run.engine().step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(script.finished());
}

TEST(ScriptRun, WaitsCountTheRunsOwnClockEvenWhenTheGameIsPaused) {
  struct Case {
    const char* script;
    float timeScale;
    long frames;  // the frame at which the script is done
  };
  // A frame lasts 1/60 s, so 0.5 s is 30 frames and 0.1 s is 6. The leading 1 is the frame in
  // which the script takes up its first step, which is why a wait of 0 is over at frame 1. The
  // cases with time scale 0 would never end if waits used the game's scaled time.
  const Case cases[] = {
      {R"({"wait": 0.5})", 1.0f, 1 + 30},
      {R"({"wait": 0.5})", 0.0f, 1 + 30},
      {R"({"wait": 0})", 1.0f, 1},
      {R"({"wait_frames": 5})", 0.0f, 1 + 5},
      {"{\"wait_frames\": 2}\n{\"wait\": 0.1}", 1.0f, 1 + 2 + 6},
  };
  for (const auto& c : cases) {
    // A new run for each case, because the check below compares the engine's total frame count,
    // not a difference.
    FixtureRun run;
    Time::setTimeScale(c.timeScale);
    auto& script = runScript(run, c.script);
    EXPECT_TRUE(script.finished()) << c.script;
    EXPECT_EQ(run.engine().frameCount(), c.frames) << c.script;
  }
}

TEST(ScriptRun, WaitSceneEndsWhenTheSceneIsActive) {
  FixtureRun run;
  run.probe()->loadOnClick = "UiNext";
  auto& script =
      runScript(run, "{\"tap\": \"Canvas/Pause\"}\n{\"wait_scene\": \"UiNext\", \"timeout\": 1}");
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(SceneManager::activeSceneName(), "UiNext");
}

TEST(ScriptRun, AWaitSceneThatTimesOutFailsTheRunWithStatusThree) {
  FixtureRun run;
  auto& script = runScript(
      run,
      "{\"wait_frames\": 1}\n{\"wait_scene\": \"UiNext\", \"timeout\": 0.25}\n{\"quit\": true}");
  EXPECT_TRUE(script.failed());
  EXPECT_EQ(script.exitStatus(), AutomationScript::failureExitStatus);
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // message begins with the line number and the step's own text and leaves the rest open.
  EXPECT_EQ(
      script.failure().rfind(
          "Script line 2 {\"wait_scene\": \"UiNext\", \"timeout\": 0.25}: the scene \"UiNext\"", 0),
      0u)
      << script.failure();
  // The script's quit step is not reached; the failure itself asks the engine to stop.
  EXPECT_TRUE(run.engine().quitRequested());
  // One frame to start, one for wait_frames and 0.25 * 60 = 15 for the timeout: 17 in all.
  EXPECT_EQ(run.engine().frameCount(), 1 + 1 + 15);
}

TEST(ScriptRun, ATapOnAMissingObjectFailsTheRunNamingTheStep) {
  FixtureRun run;
  auto& script =
      runScript(run, "{\"wait_frames\": 1}\n\n{\"tap\": \"Canvas/Gone\"}\n{\"quit\": true}");
  EXPECT_TRUE(script.failed());
  EXPECT_EQ(
      script.failure(),
      "Script line 3 {\"tap\": \"Canvas/Gone\"}: no object \"Canvas/Gone\" in the active scenes");
  EXPECT_TRUE(UiProbe::calls().empty());
}

TEST(ScriptRun, QuitAsksTheEngineToStop) {
  FixtureRun run;
  auto& script = runScript(run, "{\"quit\": true}\n{\"wait\": 100}");
  EXPECT_TRUE(run.engine().quitRequested());
  EXPECT_FALSE(script.failed());
  // The wait of 100 s would need 6000 frames, so a count of 1 shows that nothing after the quit
  // was waited for.
  EXPECT_EQ(run.engine().frameCount(), 1);
}

TEST(ScriptState, AListEntryCanBeChosenByAValueOfTheGame) {
  FixtureRun run;
  // These values serve as indices into `targets`: 1 picks Lamp, 0 picks Canvas/Volume, and 7 is
  // past its three entries. `count` is 0 as no click has happened, so it picks Canvas/Volume too.
  // In the numbers[5] case the inner list is the one that is too short, and the message names that
  // list.
  run.probe()->numbers = {1, 0, 7};
  struct Case {
    const char* line;
    const char* path;  // nullptr: the target cannot be resolved
    const char* reason;
  };
  const Case cases[] = {
      {R"({"tap": "@UiProbe.targets[@UiProbe.numbers[0]]"})", "Lamp", ""},
      {R"({"tap": "@UiProbe.targets[@UiProbe.numbers[1]]"})", "Canvas/Volume", ""},
      {R"({"tap": "@UiProbe.targets[@UiProbe.count]"})", "Canvas/Volume", ""},
      {R"({"tap": "@UiProbe.targets[@UiProbe.numbers[2]]"})", nullptr, "has 3 entries"},
      {R"({"tap": "@UiProbe.targets[@UiProbe.numbers[5]]"})", nullptr,
       "@UiProbe.numbers[5] is not there (UiProbe.numbers has 3 entries)"},
      {R"({"tap": "@UiProbe.targets[@UiProbe.target]"})", nullptr,
       "@UiProbe.target is not a number"},
      {R"({"tap": "@UiProbe.targets[@Rigidbody.mass]"})", nullptr,
       "no \"Rigidbody\" component in the active scenes"},
  };
  for (const auto& c : cases) {
    std::string error;
    GameObject* o = AutomationScript::resolveObject(tapStep(c.line), error);
    if (c.path == nullptr) {
      EXPECT_EQ(o, nullptr) << c.line;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
    } else {
      ASSERT_NE(o, nullptr) << c.line << ": " << error;
      EXPECT_EQ(o->path(), c.path) << c.line;
    }
  }
  // A negative value is refused, not counted from the end, and the message shows both the
  // reference and the value it had.
  run.probe()->numbers = {-1};
  std::string error;
  EXPECT_EQ(AutomationScript::resolveObject(
                tapStep(R"({"tap": "@UiProbe.targets[@UiProbe.numbers[0]]"})"), error),
            nullptr);
  EXPECT_NE(error.find("has no entry @UiProbe.numbers[0] = -1"), std::string::npos) << error;
}

TEST(ScriptState, AStepWhoseConditionDoesNotHoldIsPassedOver) {
  FixtureRun run;
  run.probe()->numbers = {2};
  // With numbers[0] at 2, the first condition (is 3) fails and the second (is not 3) holds, so its
  // click makes count 1. The third compares two values of the game, 1 and 2, and fails. Were the
  // first tap made as well, count would be 2 by then and the third would click too, giving 3.
  auto& script =
      runScript(run,
                "{\"tap\": \"Canvas/Pause\", \"if\": {\"value\": \"@UiProbe.numbers[0]\", "
                "\"is\": 3}}\n"
                "{\"tap\": \"Canvas/Pause\", \"if\": {\"value\": \"@UiProbe.numbers[0]\", "
                "\"is_not\": 3}}\n"
                "{\"tap\": \"Canvas/Pause\", \"if\": {\"value\": \"@UiProbe.count\", "
                "\"is\": \"@UiProbe.numbers[0]\"}}");
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(run.probe()->count, 1) << "only the second tap's condition held";
}

TEST(ScriptState, WaitUntilEndsWhenTheConditionHoldsAndFailsAfterItsTimeout) {
  {
    FixtureRun run;
    auto& script = runScript(run,
                             "{\"tap\": \"Canvas/Pause\"}\n"
                             "{\"wait_until\": {\"value\": \"@UiProbe.count\", \"is\": 1}, "
                             "\"timeout\": 1}\n{\"quit\": true}");
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_TRUE(run.engine().quitRequested());
  }
  {
    FixtureRun run;
    auto& script = runScript(run,
                             "{\"wait_until\": {\"value\": \"@UiProbe.count\", \"is\": 1}, "
                             "\"timeout\": 0.25}\n{\"quit\": true}");
    EXPECT_TRUE(script.failed());
    EXPECT_EQ(script.exitStatus(), AutomationScript::failureExitStatus);
    EXPECT_NE(script.failure().find("the condition did not hold within 0.25 s"), std::string::npos)
        << script.failure();
    EXPECT_EQ(run.engine().frameCount(), 1 + 15);
  }
  {
    FixtureRun run;
    auto& script = runScript(
        run, "{\"wait_until\": {\"value\": \"@UiProbe.target\", \"is\": 1}}\n{\"quit\": true}");
    // A condition whose value cannot be read fails the step with that reason; it is not treated as
    // one that does not hold yet.
    EXPECT_TRUE(script.failed());
    EXPECT_NE(script.failure().find("@UiProbe.target is not a number"), std::string::npos)
        << script.failure();
  }
}

// Reads one JSON value per line. A file that cannot be opened gives an empty list, and a line that
// is not valid JSON throws, which ends the test as failed.
std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(ScriptTrace, TouchesAreWrittenWithWhereTheyLanded) {
  const test::TempFolder scratch("ui-trace");
  const auto file = scratch / "trace.jsonl";
  {
    FixtureRun run;
    ASSERT_TRUE(Trace::open(file.string()));
    auto& script = runScript(run,
                             "{\"tap\": \"Canvas/Pause\"}\n"
                             "{\"tap\": \"@UiProbe.targets[1]\"}\n"
                             "{\"tap\": \"Ball\"}\n"
                             "{\"tap\": [540, 960]}\n"
                             "{\"quit\": true}");
    // The trace is closed before the file is read below, so that what was written is in it, and
    // while the run that writes to it still exists.
    Trace::close();
    EXPECT_FALSE(script.failed()) << script.failure();
  }
  std::vector<nlohmann::json> touches;
  int steps = 0;
  for (const auto& line : readTrace(file)) {
    if (line["event"] == "touch") touches.push_back(line);
    if (line["event"] == "script_step") ++steps;
  }
  std::filesystem::remove(file);
  // Each of the five script lines leaves one step event, the quit included. There are four touches
  // for four taps, so a press and its release together make one touch event.
  EXPECT_EQ(steps, 5);
  ASSERT_EQ(touches.size(), 4u);
  struct Expected {
    float x, y;
    bool overUi;
    const char* hit;  // nullptr: nothing there
  };
  const Expected expected[] = {
      {960, 1850, true, "Canvas/Pause"},
      {924, 1152, false, "Lamp"},
      {156, 576, false, "Ball"},
      {540, 960, false, nullptr},
  };
  long lastFrame = 0;
  for (size_t i = 0; i < touches.size(); ++i) {
    const auto& t = touches[i];
    EXPECT_NEAR(t["x"].get<float>(), expected[i].x, 1e-2) << i;
    EXPECT_NEAR(t["y"].get<float>(), expected[i].y, 1e-2) << i;
    EXPECT_EQ(t["over_ui"].get<bool>(), expected[i].overUi) << i;
    if (expected[i].hit != nullptr) {
      // A missing "hit" reads as an empty string here and so fails the comparison. Where nothing
      // was hit the key must be absent altogether, which the other branch checks.
      EXPECT_EQ(t.value("hit", ""), expected[i].hit) << i;
    } else {
      EXPECT_FALSE(t.contains("hit")) << i;
    }
    // Strictly later frames show that the taps ran one after another and were written in that
    // order. Starting from 0 also requires the first touch to have a frame above 0.
    EXPECT_GT(t["frame"].get<long>(), lastFrame) << i;
    lastFrame = t["frame"].get<long>();
  }
}

}  // namespace
}  // namespace tess
