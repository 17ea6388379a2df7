// Reading automation scripts: which lines are steps, what each step holds, and how a malformed
// line is reported.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/AutomationScript.h"

namespace tess {
namespace {

using Kind = ScriptStep::Kind;
using Target = ScriptStep::Target;

// Script text is turned into steps at two levels. parseLine reads one JSON object into a
// ScriptStep, or gives no step and fills in an error text; the ScriptLines tests call it directly
// with tables of good and bad lines. The AutomationScript service taken from an Engine reads whole
// texts or files, and the ScriptFiles tests check its line numbers, its error prefix and its
// failed state. One malformed line discards all the steps, while a file that cannot be read does
// not count as a failed script.
TEST(ScriptLines, GoodLinesGiveTheirSteps) {
  struct Case {
    const char* line;
    Kind kind;
    // Meaningful for taps only. The other rows carry Point as a filler that is not compared.
    Target target;
    std::string name;  // path, type or scene
    std::string field;
    // -1 means that no index was written: "@Dropdown.options" gives -1 and "@Dropdown.options[12]"
    // gives 12.
    int index;
    double number;  // point x, seconds or frames
  };
  const Case cases[] = {
      {R"({"tap": [540, 960.5]})", Kind::Tap, Target::Point, "", "", -1, 540},
      {R"({"tap": "Canvas/Pause"})", Kind::Tap, Target::Path, "Canvas/Pause", "", -1, 0},
      {R"({"tap": "@Button"})", Kind::Tap, Target::Component, "Button", "", -1, 0},
      {R"({"tap": "@Toggle.graphic"})", Kind::Tap, Target::Field, "Toggle", "graphic", -1, 0},
      {R"({"tap": "@Dropdown.options[12]"})", Kind::Tap, Target::Field, "Dropdown", "options", 12,
       0},
      {R"({"tap": "@Button.interactable"})", Kind::Tap, Target::Field, "Button", "interactable", -1,
       0},  // a base type's field
      {R"({"wait": 1.5})", Kind::Wait, Target::Point, "", "", -1, 1.5},
      {R"({"wait": 0})", Kind::Wait, Target::Point, "", "", -1, 0},
      {R"({"wait_frames": 3})", Kind::WaitFrames, Target::Point, "", "", -1, 3},
      {R"({"wait_scene": "HomeScene"})", Kind::WaitScene, Target::Point, "HomeScene", "", -1,
       AutomationScript::defaultSceneTimeout},
      {R"({"wait_scene": "HomeScene", "timeout": 4})", Kind::WaitScene, Target::Point, "HomeScene",
       "", -1, 4},
      {R"({"quit": true})", Kind::Quit, Target::Point, "", "", -1, 0},
      {R"({"tap": "@Dropdown.options", "until_scene": "Next"})", Kind::Tap, Target::Field,
       "Dropdown", "options", -1, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    auto step = AutomationScript::parseLine(c.line, 7, error);
    ASSERT_TRUE(step.has_value()) << c.line << ": " << error;
    // The line number is handed in by the caller and only carried along, so any value would do
    // here.
    EXPECT_EQ(step->line, 7);
    EXPECT_EQ(step->text, c.line);
    EXPECT_EQ(step->kind, c.kind) << c.line;
    // Only the members that belong to the step's kind are compared, since a row says nothing about
    // the rest.
    switch (c.kind) {
      case Kind::Tap:
        EXPECT_EQ(step->target, c.target) << c.line;
        // A row holds one number, so only x is compared: 540 for the first row. Its y of 960.5 is
        // not checked.
        if (c.target == Target::Point) {
          EXPECT_FLOAT_EQ(step->point.x, c.number) << c.line;
        }
        if (c.target == Target::Path) {
          EXPECT_EQ(step->path, c.name) << c.line;
        }
        if (c.target == Target::Component || c.target == Target::Field) {
          EXPECT_EQ(step->typeName, c.name) << c.line;
          EXPECT_EQ(step->field, c.field) << c.line;
          EXPECT_EQ(step->index, c.index) << c.line;
        }
        break;
      case Kind::Wait:
        EXPECT_DOUBLE_EQ(step->seconds, c.number) << c.line;
        break;
      case Kind::WaitFrames:
        // The table stores the frames as a double, so they are converted back before comparing.
        EXPECT_EQ(step->frames, static_cast<long>(c.number)) << c.line;
        break;
      case Kind::WaitScene:
        EXPECT_EQ(step->scene, c.name) << c.line;
        // A scene wait keeps its timeout in the same member that a plain wait uses for its length.
        // Without "timeout" it holds the default.
        EXPECT_DOUBLE_EQ(step->seconds, c.number) << c.line;
        break;
      // No row in the table waits on a condition, and a quit step has nothing more to compare.
      case Kind::WaitUntil:
      case Kind::Quit:
        break;
    }
  }
}

TEST(ScriptLines, ValuesConditionsAndWaitsOnTheGamesState) {
  std::string error;
  auto chosen =
      AutomationScript::parseLine(R"({"tap": "@Dropdown.options[@Dropdown.value]"})", 1, error);
  ASSERT_TRUE(chosen.has_value()) << error;
  EXPECT_EQ(chosen->target, Target::Field);
  // An index taken from another field is not known while parsing. The fixed index stays -1 and
  // indexValue names the field to read, here Dropdown.value.
  EXPECT_EQ(chosen->index, -1);
  ASSERT_TRUE(chosen->indexValue.has_value());
  EXPECT_EQ(chosen->indexValue->typeName, "Dropdown");
  EXPECT_EQ(chosen->indexValue->field, "value");

  auto guarded = AutomationScript::parseLine(
      R"({"tap": [1, 2], "if": {"value": "@Dropdown.options[3]", "is_not": 2.5}})", 1, error);
  ASSERT_TRUE(guarded.has_value()) << error;
  ASSERT_TRUE(guarded->condition.has_value());
  EXPECT_EQ(guarded->condition->value.index, 3);
  // "is_not" is stored as the same comparison with equal set to false.
  EXPECT_FALSE(guarded->condition->equal);
  // A condition compares with either another field or a plain number. An empty "other" means that
  // the number counts, 2.5 in this case.
  EXPECT_FALSE(guarded->condition->other.has_value());
  EXPECT_DOUBLE_EQ(guarded->condition->number, 2.5);

  auto until = AutomationScript::parseLine(
      R"({"wait_until": {"value": "@Dropdown.value", "is": "@Button.interactable"}, "timeout": 4})",
      1, error);
  ASSERT_TRUE(until.has_value()) << error;
  EXPECT_EQ(until->kind, Kind::WaitUntil);
  ASSERT_TRUE(until->until.has_value());
  EXPECT_TRUE(until->until->equal);
  ASSERT_TRUE(until->until->other.has_value());
  EXPECT_EQ(until->until->other->field, "interactable");
  EXPECT_DOUBLE_EQ(until->seconds, 4);

  auto untilTrue = AutomationScript::parseLine(
      R"({"wait_until": {"value": "@Button.interactable", "is": true}})", 1, error);
  ASSERT_TRUE(untilTrue.has_value()) << error;
  // A JSON true is stored as the number 1, so that it can be compared like any other value.
  EXPECT_DOUBLE_EQ(untilTrue->until->number, 1.0);
  EXPECT_DOUBLE_EQ(untilTrue->seconds, AutomationScript::defaultSceneTimeout);
}

TEST(ScriptLines, MalformedLinesAreRefusedWithAReason) {
  struct Case {
    const char* line;
    const char* reason;  // a part of the error text
  };
  // The reason is only a part of the error text, so the wording around it may change. Limits
  // differ by key: a wait may be 0 but not negative, while "timeout" and "every" must be above 0.
  // "timeout" is refused on a plain wait and on a tap without "until_scene", and "every" needs
  // "until_scene" too. The last three rows hold numbers beyond the range of a double, about
  // 1.8e308, and the error must quote them as written.
  const Case cases[] = {
      {R"({"tap": [540, 960])", "one JSON object"},
      {R"([540, 960])", "one JSON object"},
      {R"("tap")", "one JSON object"},
      {R"({})", "needs one of"},
      {R"({"tap": [1]})", "[x, y]"},
      {R"({"tap": [1, 2, 3]})", "[x, y]"},
      {R"({"tap": ["a", 2]})", "[x, y]"},
      {R"({"tap": ""})", "a tap names"},
      {R"({"tap": 5})", "a tap names"},
      {R"({"tap": "@"})", "@Type"},
      {R"({"tap": "@Button.onClick[x]"})", "@Type"},
      {R"({"tap": "@Button.onClick["})", "@Type"},
      {R"({"tap": "@NoSuchType"})", "no component type \"NoSuchType\""},
      {R"({"tap": "@Button.nothing"})", "\"Button\" has no field \"nothing\""},
      {R"({"tap": "@Button.onClick[99999999999]"})", "too large"},
      {R"({"wait": -1})", "0 or more"},
      {R"({"wait": "1"})", "number of seconds"},
      {R"({"wait_frames": 1.5})", "whole number"},
      {R"({"wait_frames": -2})", "whole number"},
      {R"({"wait_scene": ""})", "scene name"},
      {R"({"wait_scene": 3})", "scene name"},
      {R"({"wait_scene": "A", "timeout": 0})", "above 0"},
      {R"({"wait_scene": "A", "timeout": "5"})", "above 0"},
      {R"({"wait": 1, "timeout": 2})", "belongs to \"wait_scene\""},
      {R"({"quit": false})", "takes true"},
      {R"({"quit": 1})", "takes true"},
      {R"({"tap": [1, 2], "wait": 1})", "does one thing"},
      {R"({"tap": [1, 2], "hold": 1})", "unknown key \"hold\""},
      {R"({"wait": 1, "until_scene": "A"})", "belong to \"tap\""},
      {R"({"wait_scene": "A", "every": 1})", "belong to \"tap\""},
      {R"({"tap": [1, 2], "every": 1})", "belongs to a tap with \"until_scene\""},
      {R"({"tap": [1, 2], "timeout": 1})", "belongs to \"wait_scene\""},
      {R"({"tap": [1, 2], "until_scene": ""})", "scene name"},
      {R"({"tap": [1, 2], "until_scene": 4})", "scene name"},
      {R"({"tap": [1, 2], "until_scene": "A", "every": 0})", "above 0"},
      {R"({"tap": [1, 2], "until_scene": "A", "timeout": -3})", "above 0"},
      {R"({"tap": "@Dropdown.options[@Dropdown]"})", "a value is"},
      {R"({"tap": "@Dropdown.options[@Nope.value]"})", "no component type \"Nope\""},
      {R"({"tap": [1, 2], "if": {"value": "@Dropdown.value"}})", "a condition is"},
      {R"({"tap": [1, 2], "if": {"value": "@Dropdown.value", "is": 1, "is_not": 2}})",
       "a condition is"},
      {R"({"tap": [1, 2], "if": {"value": 3, "is": 1}})", "a condition is"},
      {R"({"tap": [1, 2], "if": {"value": "@Dropdown.value", "is": [1]}})", "a condition is"},
      {R"({"tap": [1, 2], "if": {"value": "@Dropdown.nothing", "is": 1}})",
       "\"Dropdown\" has no field \"nothing\""},
      {R"({"tap": [1, 2], "if": {"value": "@Dropdown.value", "is": "@Dropdown"}})", "a value is"},
      {R"({"wait_until": true})", "a condition is"},
      {R"({"wait_until": {"value": "@Dropdown.value", "is": 1}, "timeout": -1})", "above 0"},
      {R"({"wait": 1e400})", "number too large to read: 1e400"},
      {R"({"tap": [-1e999, 2]})", "number too large to read: -1e999"},
      {R"({"wait_scene": "A", "timeout": 9e9999})", "number too large to read: 9e9999"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row keeps the text of an earlier error from satisfying the search
    // below.
    std::string error;
    EXPECT_FALSE(AutomationScript::parseLine(c.line, 1, error).has_value()) << c.line;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
  }
}

TEST(ScriptLines, ARepeatedTapKeepsItsSceneItsPaceAndItsTimeout) {
  struct Case {
    const char* line;
    double every, timeout;
  };
  // The first row leaves out both settings and gets a tap every 0.5 with the default scene
  // timeout. The second sets both and must get 0.25 and 12.
  const Case cases[] = {
      {R"({"tap": "@Button", "until_scene": "Next"})", 0.5, AutomationScript::defaultSceneTimeout},
      {R"({"tap": [3, 4], "until_scene": "Next", "every": 0.25, "timeout": 12})", 0.25, 12},
  };
  for (const auto& c : cases) {
    std::string error;
    auto step = AutomationScript::parseLine(c.line, 1, error);
    ASSERT_TRUE(step.has_value()) << c.line << ": " << error;
    EXPECT_EQ(step->untilScene, "Next") << c.line;
    EXPECT_DOUBLE_EQ(step->every, c.every) << c.line;
    EXPECT_DOUBLE_EQ(step->seconds, c.timeout) << c.line;
  }
  std::string error;
  // An empty untilScene is what marks a tap as not repeated.
  EXPECT_TRUE(AutomationScript::parseLine(R"({"tap": [3, 4]})", 1, error)->untilScene.empty());
}

TEST(ScriptFiles, BlankLinesArePassedOverAndLineNumbersKept) {
  Engine engine;
  auto& script = engine.service<AutomationScript>();
  std::string error;
  ASSERT_TRUE(script.parse("{\"wait\": 1}\n\n  \r\n{\"tap\": [1, 2]}\r\n{\"quit\": true}", error))
      << error;
  ASSERT_EQ(script.steps().size(), 3u);
  EXPECT_EQ(script.steps()[0].line, 1);
  EXPECT_EQ(script.steps()[1].line, 4);
  // The carriage return of a Windows line ending is not kept in the step's text.
  EXPECT_EQ(script.steps()[1].text, "{\"tap\": [1, 2]}");
  EXPECT_EQ(script.steps()[2].line, 5);
  EXPECT_FALSE(script.failed());
}

TEST(ScriptFiles, AMalformedLineFailsTheWholeScriptNamingIt) {
  Engine engine;
  auto& script = engine.service<AutomationScript>();
  std::string error;
  EXPECT_FALSE(
      script.parse("{\"wait\": 1}\n{\"wait\": 1}\n{\"tap\": [1]}\n{\"quit\": true}", error));
  // rfind with start 0 can only match at the beginning, so this checks that the error starts with
  // the line number and the text of the line.
  EXPECT_EQ(error.rfind("Script line 3 {\"tap\": [1]}: ", 0), 0u) << error;
  // The two good lines before the bad one are dropped along with it.
  EXPECT_TRUE(script.steps().empty()) << "nothing of a broken script runs";
  EXPECT_TRUE(script.failed());
  EXPECT_EQ(script.exitStatus(), AutomationScript::failureExitStatus);
}

// The JSON reader would stop at a NUL byte and run what stands before it.
TEST(ScriptFiles, ALineHoldingANulByteIsMalformed) {
  Engine engine;
  auto& script = engine.service<AutomationScript>();
  std::string error;
  // The NUL is added as a single char, because a string built from one literal would end at it. It
  // sits between two objects that would each be a good line alone.
  const std::string text =
      std::string("{\"wait\": 1}\n{\"tap\": [1, 2]}") + '\0' + "{\"quit\": true}\n{\"wait\": 1}";
  EXPECT_FALSE(script.parse(text, error));
  // The NUL is shown as a backslash and a zero, so the message stays printable and the text behind
  // it is still seen.
  EXPECT_EQ(error, "Script line 2 {\"tap\": [1, 2]}\\0{\"quit\": true}: the line holds a NUL byte");
  EXPECT_TRUE(script.steps().empty());
  EXPECT_EQ(script.exitStatus(), AutomationScript::failureExitStatus);
}

TEST(ScriptFiles, AMissingFileIsNotAFailedScript) {
  Engine engine;
  auto& script = engine.service<AutomationScript>();
  std::string error;
  EXPECT_FALSE(script.loadFile("/nonexistent/dir/script.jsonl", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  // loadFile returns false and fills in the error, but the failed state is kept for scripts that
  // were read and found malformed. A caller has to check the result as well as failed().
  EXPECT_FALSE(script.failed());
}

}  // namespace
}  // namespace tess
