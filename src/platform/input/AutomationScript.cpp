/*
 * Parses a text of one JSON object per line into steps and plays them against the running engine
 * as taps, waits, conditions and a quit. parse turns each non-empty line into a ScriptStep,
 * checking component types and fields against the type registry, so a misspelt name is refused
 * before anything runs. After start(), the frame-end hook calls advance on the current step and
 * moves on when it reports completion, so a step can span many frames while stepStarted_, the
 * start time and tapStage_ hold its progress. Targets and values are looked up when a step needs
 * them, never cached from parsing, because scenes and components change underneath the script. A
 * step that cannot be carried out goes through fail, which records the reason and asks the engine
 * to quit.
 */
#include "platform/input/AutomationScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/engine/FileKind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Trace.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tess {
namespace {

using nlohmann::json;

// The keys that name what a step does; parseLine wants exactly one of them per line. A new action
// needs an entry here, a branch in parseLine and a case in advance.
const char* const actionKeys[] = {"tap", "wait", "wait_frames", "wait_scene", "wait_until", "quit"};

bool isActionKey(const std::string& key) {
  for (const char* k : actionKeys) {
    if (key == k) return true;
  }
  return false;
}

// Strips the carriage return as well as blanks, so a file with CRLF line ends parses the same as
// one with LF. A line of blanks alone becomes empty, which parse skips.
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// A line as the failure message shows it: a NUL byte is written "\0".
std::string shown(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}

// Whole numbers and fractions both pass. The type test comes first because get<double>() throws on
// a JSON string, object, array or null.
bool isFiniteNumber(const json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}

// Spells a value the way the script does, for error text: type "Type", field "list" and index 3
// give "@Type.list[3]". A negative index means that none was given and is left out.
std::string valueName(const ScriptValue& value) {
  std::string name = "@" + value.typeName + "." + value.field;
  if (value.index >= 0) name += "[" + std::to_string(value.index) + "]";
  return name;
}

// A stream writes 2 as "2", where std::to_string would write "2.000000"; this keeps error messages
// short.
std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// A registered type and one of its fields (its own or a base's).
bool checkField(const std::string& typeName, const std::string& field, std::string& error) {
  // Component types have to be registered before a script is parsed, or every step that names one
  // is refused here. Code that runs later relies on this check: readValue uses the field it finds
  // without testing for null.
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (type == nullptr) {
    error = "there is no component type \"" + typeName + "\"";
    return false;
  }
  if (!field.empty() && type->findField(field) == nullptr) {
    error = "\"" + typeName + "\" has no field \"" + field + "\"";
    return false;
  }
  return true;
}

// The callers' patterns let only digits through, so the one thing std::stoi can still throw on is
// size: with a 32-bit int, "2147483648" is one too many and is reported instead of wrapping round.
bool parseIndex(const std::string& digits, int& index, std::string& error) {
  try {
    index = std::stoi(digits);
  } catch (const std::exception&) {
    error = "the list index is too large";
    return false;
  }
  return true;
}

// A value: "@Type.field" or "@Type.field[i]".
bool parseValue(const std::string& text, ScriptValue& value, std::string& error) {
  static const std::regex pattern(
      R"(^@([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)(?:\[([0-9]+)\])?$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) {
    error = "a value is \"@Type.field\" or \"@Type.field[i]\"";
    return false;
  }
  value.typeName = m[1].str();
  value.field = m[2].str();
  if (!checkField(value.typeName, value.field, error)) return false;
  // Without brackets the index keeps its default, which readValue takes as the whole field when it
  // is negative.
  return !m[3].matched || parseIndex(m[3].str(), value.index, error);
}

// {"value": "@Type.field", "is": 2} or "is_not"; the operand is a number, true/false or a value.
bool parseCondition(const json& j, ScriptCondition& condition, std::string& error) {
  const char* shape =
      "a condition is {\"value\": \"@Type.field\", \"is\" or \"is_not\": a "
      "number, true, false or \"@Type.field\"}";
  // Comparing the two contains() results refuses both "is" and "is_not" together as well as
  // neither of them. The size test then refuses any extra key, since "value" and one operand make
  // exactly two.
  if (!j.is_object() || !j.contains("value") || !j.at("value").is_string() ||
      j.contains("is") == j.contains("is_not") || j.size() != 2) {
    error = shape;
    return false;
  }
  if (!parseValue(j.at("value").get<std::string>(), condition.value, error)) return false;
  condition.equal = j.contains("is");
  const json& operand = j.at(condition.equal ? "is" : "is_not");
  // true and false become 1 and 0, the same mapping readValue uses for bool fields, so {"is":
  // true} matches a bool field that is set and also a number field that holds 1.
  if (operand.is_boolean()) {
    condition.number = operand.get<bool>() ? 1.0 : 0.0;
  } else if (isFiniteNumber(operand)) {
    condition.number = operand.get<double>();
  } else if (operand.is_string()) {
    ScriptValue other;
    if (!parseValue(operand.get<std::string>(), other, error)) return false;
    condition.other = other;
  } else {
    error = shape;
    return false;
  }
  return true;
}

// "@Type", "@Type.field", "@Type.field[i]" or "@Type.field[@Other.field]".
bool parseComponentTarget(const std::string& text, ScriptStep& step, std::string& error) {
  // Group 1 is the type, group 2 the field and group 3 what stands in the brackets. For
  // "@Type.list[@Other.pick[2]]" group 3 is "@Other.pick[2]". The pattern is loose about the inner
  // value, because parseValue checks that text again with its own stricter pattern.
  static const std::regex pattern(
      R"(^@([A-Za-z_][A-Za-z0-9_]*)(?:\.([A-Za-z_][A-Za-z0-9_]*)(?:\[([0-9]+|@[^\[\]]+(?:\[[0-9]+\])?)\])?)?$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) {
    error = "a component target is \"@Type\", \"@Type.field\" or \"@Type.field[i]\"";
    return false;
  }
  step.typeName = m[1].str();
  const TypeInfo* type = TypeRegistry::global().find(step.typeName);
  if (type == nullptr) {
    error = "there is no component type \"" + step.typeName + "\"";
    return false;
  }
  if (!m[2].matched) {
    step.target = ScriptStep::Target::Component;
    return true;
  }
  step.target = ScriptStep::Target::Field;
  step.field = m[2].str();
  if (type->findField(step.field) == nullptr) {
    error = "\"" + step.typeName + "\" has no field \"" + step.field + "\"";
    return false;
  }
  if (m[3].matched) {
    const std::string index = m[3].str();
    // Digits are a fixed entry, settled now. Anything else that the pattern lets through starts
    // with "@" and is kept as a value, to be read from the game each time the step looks for its
    // target.
    if (index.front() != '@') return parseIndex(index, step.index, error);
    ScriptValue value;
    if (!parseValue(index, value, error)) return false;
    step.indexValue = value;
  }
  return true;
}

// The form of the value picks the kind of target: an array is a screen point, a string starting
// with "@" a component or field, and any other string an object path. An object whose path itself
// starts with "@" can therefore not be named by path.
bool parseTap(const json& value, ScriptStep& step, std::string& error) {
  step.kind = ScriptStep::Kind::Tap;
  if (value.is_array()) {
    if (value.size() != 2 || !isFiniteNumber(value[0]) || !isFiniteNumber(value[1])) {
      error = "a tap point is [x, y] in screen pixels";
      return false;
    }
    step.target = ScriptStep::Target::Point;
    step.point = {value[0].get<float>(), value[1].get<float>()};
    return true;
  }
  // The test for an empty string must come before front() below, which is undefined on one.
  if (!value.is_string() || value.get<std::string>().empty()) {
    error = "a tap names [x, y], an object path or \"@Type.field\"";
    return false;
  }
  const std::string text = value.get<std::string>();
  if (text.front() == '@') return parseComponentTarget(text, step, error);
  step.target = ScriptStep::Target::Path;
  step.path = text;
  return true;
}

// The root scene of an object.
Scene* sceneOf(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  return root->scene();
}

// The first component of a registered type in the active scenes, preferring one on an active
// object.
Component* firstComponentOfType(const TypeInfo& type) {
  // Remembers the first match on an inactive object over all the scenes. It is returned only when
  // no scene holds an active match, so an active component in a later scene wins over an inactive
  // one in an earlier scene.
  Component* inactive = nullptr;
  Engine& engine = Engine::current();
  for (Scene* scene : engine.worldScenes()) {
    for (const auto& root : scene->roots()) {
      Component* found = nullptr;
      root->visit([&](GameObject& o) {
        // Once a match is found, further calls of this visitor do nothing, so the first active
        // component in visiting order is kept.
        if (found != nullptr) return false;
        for (const auto& c : o.components()) {
          // Destroyed components can still be listed on their object, and a component without type
          // info cannot be compared; both are passed over.
          if (c->isDestroyed() || c->typeInfo() == nullptr || !c->typeInfo()->derivesFrom(type)) {
            continue;
          }
          if (o.activeInHierarchy()) {
            found = c.get();
            return false;
          }
          if (inactive == nullptr) inactive = c.get();
        }
        return true;
      });
      if (found != nullptr) return found;
    }
  }
  return inactive;
}

}  // namespace

AutomationScript::AutomationScript(Engine& engine) : engine_(engine) {
  // The hook captures this, so the destructor has to remove it, or the engine would call into a
  // dead object. The engine is held by reference and must outlive the script.
  hook_ = engine_.addHook(FramePhase::FrameEnd, [this] { onFrameEnd(); });
}

AutomationScript::~AutomationScript() {
  engine_.removeHook(hook_);
}

std::optional<ScriptStep> AutomationScript::parseLine(const std::string& text, int line,
                                                      std::string& error) {
  // The JSON reader stops at a NUL byte: what follows it would pass unseen.
  if (text.find('\0') != std::string::npos) {
    error = "the line holds a NUL byte";
    return std::nullopt;
  }
  json j;
  try {
    j = json::parse(text);
  } catch (const json::out_of_range& e) {
    // A number too large for a double, such as 1e999, ends up here with its own message. This
    // handler must stay ahead of the general one, since out_of_range derives from json::exception
    // and would otherwise be caught there.
    error = "the line " + jsonFaultText(e);
    return std::nullopt;
  } catch (const json::exception&) {
    // A syntax error leaves null, which the object test below reports with the same message as a
    // line that is valid JSON but not an object.
    j = json();
  }
  if (!j.is_object()) {
    error = "a step is one JSON object such as {\"tap\": [540, 960]}";
    return std::nullopt;
  }
  ScriptStep step;
  step.line = line;
  step.text = text;
  std::string action;
  // Every key is looked at, so a misspelt option such as "time_out" is an error instead of being
  // silently ignored. nlohmann objects iterate in key order, so a line with "tap" and "quit" is
  // reported as having both "quit" and "tap", whichever was written first.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (isActionKey(it.key())) {
      if (!action.empty()) {
        error = "a step does one thing; it has both \"" + action + "\" and \"" + it.key() + "\"";
        return std::nullopt;
      }
      action = it.key();
    } else if (it.key() != "timeout" && it.key() != "if" && it.key() != "until_scene" &&
               it.key() != "every") {
      error = "unknown key \"" + it.key() + "\"";
      return std::nullopt;
    }
  }
  if (action.empty()) {
    error =
        "a step needs one of \"tap\", \"wait\", \"wait_frames\", \"wait_scene\", "
        "\"wait_until\", \"quit\"";
    return std::nullopt;
  }
  // A tap with "until_scene" is a different step from a plain tap: it repeats, can time out and
  // may carry "every". The checks below refuse options that the chosen action would never use.
  const bool repeated = j.contains("until_scene");
  if ((j.contains("every") || repeated) && action != "tap") {
    error = "\"until_scene\" and \"every\" belong to \"tap\"";
    return std::nullopt;
  }
  if (j.contains("every") && !repeated) {
    error = "\"every\" belongs to a tap with \"until_scene\"";
    return std::nullopt;
  }
  const bool waitsForSomething = action == "wait_scene" || action == "wait_until" || repeated;
  if (j.contains("timeout") && !waitsForSomething) {
    error = "\"timeout\" belongs to \"wait_scene\", \"wait_until\" and a tap with \"until_scene\"";
    return std::nullopt;
  }
  if (j.contains("if")) {
    ScriptCondition condition;
    if (!parseCondition(j.at("if"), condition, error)) return std::nullopt;
    step.condition = condition;
  }
  // seconds has two uses: the time limit of steps that wait for something, and the length of a
  // "wait". The default is set first, "timeout" replaces it, and the "wait" branch below
  // overwrites it with its own number. "wait" cannot carry a "timeout", so the two never collide.
  step.seconds = defaultSceneTimeout;
  if (j.contains("timeout")) {
    const json& t = j.at("timeout");
    if (!isFiniteNumber(t) || t.get<double>() <= 0.0) {
      error = "\"timeout\" needs a number of seconds above 0";
      return std::nullopt;
    }
    step.seconds = t.get<double>();
  }
  const json& value = j.at(action);
  if (action == "tap") {
    if (!parseTap(value, step, error)) return std::nullopt;
    if (repeated) {
      const json& scene = j.at("until_scene");
      if (!scene.is_string() || scene.get<std::string>().empty()) {
        error = "\"until_scene\" needs a scene name";
        return std::nullopt;
      }
      step.untilScene = scene.get<std::string>();
      if (j.contains("every")) {
        const json& t = j.at("every");
        if (!isFiniteNumber(t) || t.get<double>() <= 0.0) {
          error = "\"every\" needs a number of seconds above 0";
          return std::nullopt;
        }
        step.every = t.get<double>();
      }
    }
  } else if (action == "wait") {
    if (!isFiniteNumber(value) || value.get<double>() < 0.0) {
      error = "\"wait\" needs a number of seconds, 0 or more";
      return std::nullopt;
    }
    step.kind = ScriptStep::Kind::Wait;
    step.seconds = value.get<double>();
  } else if (action == "wait_frames") {
    // Only a JSON integer counts, so 3 is accepted and 3.0 is refused.
    if (!value.is_number_integer() || value.get<long long>() < 0) {
      error = "\"wait_frames\" needs a whole number of frames, 0 or more";
      return std::nullopt;
    }
    step.kind = ScriptStep::Kind::WaitFrames;
    step.frames = static_cast<long>(value.get<long long>());
  } else if (action == "wait_scene") {
    if (!value.is_string() || value.get<std::string>().empty()) {
      error = "\"wait_scene\" needs a scene name";
      return std::nullopt;
    }
    step.kind = ScriptStep::Kind::WaitScene;
    step.scene = value.get<std::string>();
  } else if (action == "wait_until") {
    ScriptCondition until;
    if (!parseCondition(value, until, error)) return std::nullopt;
    step.kind = ScriptStep::Kind::WaitUntil;
    step.until = until;
  } else {
    // The comparison is with the JSON boolean, so neither 1 nor "true" is accepted.
    if (value != json(true)) {
      error = "\"quit\" takes true";
      return std::nullopt;
    }
    step.kind = ScriptStep::Kind::Quit;
  }
  return step;
}

// Replaces any steps held before and goes back to the first one. It is all or nothing: one bad
// line drops every step, so a faulty script never runs up to its fault.
bool AutomationScript::parse(const std::string& text, std::string& error) {
  steps_.clear();
  current_ = 0;
  stepStarted_ = false;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    // Blank lines are counted before they are skipped, so the number in a message matches the one
    // a text editor shows.
    ++line;
    const std::string lineText = trim(raw);
    if (lineText.empty()) continue;
    std::string why;
    auto step = parseLine(lineText, line, why);
    if (!step) {
      error = "Script line " + std::to_string(line) + " " + shown(lineText) + ": " + why;
      failed_ = true;
      failure_ = error;
      steps_.clear();
      return false;
    }
    steps_.push_back(std::move(*step));
  }
  return true;
}

bool AutomationScript::loadFile(const std::string& path, std::string& error) {
  // A folder opens as a stream that reads nothing. (A pipe is read: "--script <(...)".)
  if (const std::string kind = nonRegularKind(path); kind == "a folder" || kind == "a socket") {
    error = "The script " + path + " is " + kind + ", not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "The script " + path + " cannot be read";
    return false;
  }
  std::ostringstream text;
  // An empty file sets the fail bit of text but leaves its string empty, and parse accepts that as
  // a script of no steps.
  text << in.rdbuf();
  return parse(text.str(), error);
}

void AutomationScript::start() {
  // Until this is called the frame-end hook returns at once, so a script can be parsed well ahead
  // of the moment it should begin.
  running_ = true;
}

// The same preference as firstComponentOfType: an active object in any scene wins, and the first
// inactive one is only a fallback. Within one scene, Scene::Find decides which object a path
// means.
GameObject* AutomationScript::findInActiveScenes(const std::string& path) {
  GameObject* inactive = nullptr;
  for (Scene* scene : Engine::current().worldScenes()) {
    GameObject* o = scene->Find(path);
    if (o == nullptr) continue;
    if (o->activeInHierarchy()) return o;
    if (inactive == nullptr) inactive = o;
  }
  return inactive;
}

namespace {

// An object whose root has no scene counts as outside, as does one in a scene that the engine does
// not list among its world scenes.
bool inActiveScenes(const GameObject& object) {
  const Scene* scene = sceneOf(object);
  const auto& scenes = Engine::current().worldScenes();
  return scene != nullptr && std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// The object a reference field (or the entry index of a list of them) refers to, read from the
// references themselves: a player script asks for these every frame, and writing the list out
// as paths to find them again costs far more than the frame.
GameObject* referredObject(const FieldInfo& field, const Component& component,
                           const std::string& name, int index, std::string& error) {
  const std::vector<GameObject*> objects = field.objects(component);
  std::string where = name;
  GameObject* o = nullptr;
  if (index >= 0) {
    where += "[" + std::to_string(index) + "]";
    if (!field.listOfObjects) {
      error = name + " is not a list";
      return nullptr;
    }
    if (static_cast<size_t>(index) >= objects.size()) {
      error = name + " has " + std::to_string(objects.size()) + " entries";
      return nullptr;
    }
    // The entry itself: copies of one template share their path.
    o = objects[static_cast<size_t>(index)];
  } else if (field.listOfObjects) {
    error = where + " is a list: name an entry, as " + name + "[0]";
    return nullptr;
  } else {
    // A single reference is taken from the front of the list that objects() gives. It may point to
    // something outside the world scenes, which cannot be tapped, so that is refused with the
    // object's path in the message.
    o = objects.empty() ? nullptr : objects.front();
    if (o != nullptr && !inActiveScenes(*o)) {
      error = where + " refers to \"" + o->path() + "\", which is not in the active scenes";
      return nullptr;
    }
  }
  if (o == nullptr) error = where + " refers to nothing";
  return o;
}

}  // namespace

// Gives the object a tap aims at, or null with the reason in error. A path is searched directly;
// the "@" forms go through the first component of the type and then, if a field is named, through
// what that field refers to.
GameObject* AutomationScript::resolveObject(const ScriptStep& step, std::string& error) {
  if (step.target == ScriptStep::Target::Path) {
    GameObject* o = findInActiveScenes(step.path);
    if (o == nullptr) error = "no object \"" + step.path + "\" in the active scenes";
    return o;
  }
  const TypeInfo* type = TypeRegistry::global().find(step.typeName);
  Component* component = type != nullptr ? firstComponentOfType(*type) : nullptr;
  if (component == nullptr) {
    error = "no \"" + step.typeName + "\" component in the active scenes";
    return nullptr;
  }
  if (step.target == ScriptStep::Target::Component) return &component->gameObject();

  const std::string name = step.typeName + "." + step.field;
  const FieldInfo* field = type->findField(step.field);
  int index = step.index;
  if (step.indexValue) {
    // Read afresh on each call, so the entry follows the game: if the named value is 2 now, entry
    // 2 is tapped. A negative or fractional value such as -1 or 2.5 is an error, not rounded to a
    // nearby entry.
    const auto read = readValue(*step.indexValue, error);
    if (!read) return nullptr;
    if (*read < 0.0 || *read != std::floor(*read)) {
      error = name + " has no entry " + valueName(*step.indexValue) + " = " + number(*read);
      return nullptr;
    }
    index = static_cast<int>(*read);
  }
  // Fields that can hand out their objects are finished here. The code below serves the other
  // fields through their JSON form, where a string is taken as an object path.
  if (field->objects) return referredObject(*field, *component, name, index, error);

  json value = field->write(*component);
  std::string where = name;
  if (index >= 0) {
    where += "[" + std::to_string(index) + "]";
    if (!value.is_array()) {
      error = name + " is not a list";
      return nullptr;
    }
    if (static_cast<size_t>(index) >= value.size()) {
      error = name + " has " + std::to_string(value.size()) + " entries";
      return nullptr;
    }
    value = value[static_cast<size_t>(index)];
    // The entry itself: copies of one template share their path.
    if (field->objects && !value.is_null()) {
      const std::vector<GameObject*> objects = field->objects(*component);
      if (static_cast<size_t>(index) < objects.size() &&
          objects[static_cast<size_t>(index)] != nullptr) {
        return objects[static_cast<size_t>(index)];
      }
    }
  }
  if (value.is_null()) {
    error = where + " refers to nothing";
    return nullptr;
  }
  if (value.is_array()) {
    error = where + " is a list: name an entry, as " + name + "[0]";
    return nullptr;
  }
  if (!value.is_string()) {
    error = where + " does not refer to an object";
    return nullptr;
  }
  // The path is from the root of the component's own scene; look there first.
  const std::string path = value.get<std::string>();
  GameObject* o = nullptr;
  // The same path may exist in several scenes, so the component's own scene is asked before the
  // general search.
  if (Scene* own = sceneOf(component->gameObject())) o = own->Find(path);
  if (o == nullptr) o = findInActiveScenes(path);
  if (o == nullptr)
    error = where + " refers to \"" + path + "\", which is not in the active scenes";
  return o;
}

namespace {

// The player can see it: active, its picture (if it has one) shown and of some size (a picture
// scaled to nothing, as the blinking sun between two places, is not there to see), its point on
// the screen.
bool seen(GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // Only an object with a Renderer gets the picture tests. One without, such as an element with
  // just a Graphic, is judged by being active and by its screen point alone.
  if (const auto* picture = object.GetComponent<Renderer>(); picture != nullptr) {
    if (!picture->enabled()) return false;
    const glm::vec3 size = picture->bounds().size();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
  }
  std::string why;
  const auto point = AutomationScript::screenPointOf(object, why);
  // The screen edges count as inside: on a screen 1080 wide, an x of 0 or 1080 passes and 1081
  // does not.
  return point && point->x >= 0.0f && point->y >= 0.0f &&
         point->x <= static_cast<float>(Screen::width()) &&
         point->y <= static_cast<float>(Screen::height());
}

}  // namespace

// The lookup for repeated taps. Where resolveObject gives a reason for failing, this gives only
// null, because a target that is missing or hidden now may appear before the step times out.
GameObject* AutomationScript::resolveSeenObject(const ScriptStep& step) {
  if (step.target == ScriptStep::Target::Field && step.index < 0 && !step.indexValue) {
    const TypeInfo* type = TypeRegistry::global().find(step.typeName);
    Component* component = type != nullptr ? firstComponentOfType(*type) : nullptr;
    const FieldInfo* field = type != nullptr ? type->findField(step.field) : nullptr;
    if (component != nullptr && field != nullptr && field->objects && field->listOfObjects) {
      const std::vector<GameObject*> objects = field->objects(*component);
      // A list named without an index means whichever entry can be seen. The search runs from the
      // back, so with entries 0 and 3 both visible, entry 3 is chosen.
      for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (*it != nullptr && seen(**it)) return *it;
      }
      return nullptr;
    }
  }
  std::string why;
  GameObject* o = resolveObject(step, why);
  return o != nullptr && seen(*o) ? o : nullptr;
}

std::vector<GameObject*> AutomationScript::resolveList(const ScriptStep& step) {
  // Only a field target that names no entry can stand for a whole list; a point, a path, a
  // component or a single entry gives an empty result.
  if (step.target != ScriptStep::Target::Field || step.index >= 0 || step.indexValue) return {};
  const TypeInfo* type = TypeRegistry::global().find(step.typeName);
  Component* component = type != nullptr ? firstComponentOfType(*type) : nullptr;
  const FieldInfo* field = type != nullptr ? type->findField(step.field) : nullptr;
  if (component == nullptr || field == nullptr || !field->objects || !field->listOfObjects)
    return {};
  std::vector<GameObject*> objects = field->objects(*component);
  objects.erase(std::find(objects.begin(), objects.end(), nullptr), objects.end());
  return objects;
}

std::optional<double> AutomationScript::readValue(const ScriptValue& value, std::string& error) {
  const TypeInfo* type = TypeRegistry::global().find(value.typeName);
  Component* component = type != nullptr ? firstComponentOfType(*type) : nullptr;
  if (component == nullptr) {
    error = "no \"" + value.typeName + "\" component in the active scenes";
    return std::nullopt;
  }
  // The value is taken from the field's JSON form, so one path serves every field type. findField
  // is not tested for null because parseValue has already refused unknown fields.
  json read = type->findField(value.field)->write(*component);
  if (value.index >= 0) {
    if (!read.is_array() || static_cast<size_t>(value.index) >= read.size()) {
      error = valueName(value) + " is not there (" + value.typeName + "." + value.field +
              (read.is_array() ? " has " + std::to_string(read.size()) + " entries)"
                               : " is not a list)");
      return std::nullopt;
    }
    read = read[static_cast<size_t>(value.index)];
  }
  if (read.is_boolean()) return read.get<bool>() ? 1.0 : 0.0;
  if (read.is_number()) return read.get<double>();
  error = valueName(value) + " is not a number";
  return std::nullopt;
}

std::optional<bool> AutomationScript::holds(const ScriptCondition& condition, std::string& error) {
  // An unreadable side gives nullopt, not false, so that "is_not" does not come out true merely
  // because a component is absent.
  const auto left = readValue(condition.value, error);
  if (!left) return std::nullopt;
  double right = condition.number;
  if (condition.other) {
    const auto read = readValue(*condition.other, error);
    if (!read) return std::nullopt;
    right = *read;
  }
  // The comparison is exact, with no tolerance. With 2 on both sides, "is" gives true == true and
  // holds, while "is_not" gives true == false and does not.
  return (*left == right) == condition.equal;
}

std::optional<glm::vec2> AutomationScript::screenPointOf(GameObject& object, std::string& error) {
  // Uses the game's main camera; the other overload takes the camera as a function, which is
  // called only when the object turns out not to be on a canvas.
  return screenPointOf(object, error, &Camera::main);
}

std::optional<glm::vec2> AutomationScript::screenPointOf(GameObject& object, std::string& error,
                                                         Camera* (*mainCamera)()) {
  const bool uiElement =
      object.GetComponent<RectTransform>() != nullptr || object.GetComponent<Graphic>() != nullptr;
  // Both parts are needed: a UI component that sits under no canvas is projected through the
  // camera like any object in the world.
  if (uiElement && object.GetComponentInParent<Canvas>() != nullptr) {
    return RectTransform::screenRectOf(object).center();
  }
  Camera* camera = mainCamera();
  if (camera == nullptr) {
    error = "\"" + object.path() + "\" is not on a canvas and there is no camera to project it";
    return std::nullopt;
  }
  glm::vec3 world = object.transform().position();
  // A collider can be offset from its object's position, so its centre is preferred as the point
  // to tap. With both kinds present the 2D one decides.
  if (const auto* c2 = object.GetComponent<Collider2D>()) {
    world = c2->bounds().center;
  } else if (const auto* c3 = object.GetComponent<Collider>()) {
    world = c3->bounds().center;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  return glm::vec2(screen);
}

// Plays one frame of a tap with "until_scene". A target that cannot be seen is not a failure here;
// the step simply tries again next frame until its time is up.
bool AutomationScript::advanceRepeatedTap(const ScriptStep& step, double now) {
  // A press is finished before anything else is considered, so neither reaching the scene nor the
  // time limit leaves a finger or button held down. With "every" at 0.5, a press at 1.00 s
  // released at 1.02 s allows the next one from 1.52 s.
  if (tapStage_ == 1) {
    release(engine_, tapPoint_);
    tapStage_ = 0;
    nextTapTime_ = now + step.every;
    return false;
  }
  // Checked ahead of the time limit, so a scene that becomes active in the very last frame still
  // counts. A scene that is active while another load is under way does not count yet.
  if (SceneManager::activeSceneName() == step.untilScene && !SceneManager::isLoading()) return true;
  if (now - stepStartTime_ + 1e-6 >= step.seconds) {
    std::ostringstream why;
    why << "the scene \"" << step.untilScene << "\" was not active after " << step.seconds
        << " s of taps (the active scene is \"" << SceneManager::activeSceneName() << "\")";
    fail(step, why.str());
    return false;
  }
  if (now + 1e-6 < nextTapTime_) return false;
  std::optional<glm::vec2> point = step.point;
  if (step.target != ScriptStep::Target::Point) {
    GameObject* target = resolveSeenObject(step);
    std::string why;
    point = target != nullptr ? screenPointOf(*target, why) : std::nullopt;
  }
  if (!point) return false;
  tapPoint_ = *point;
  press(engine_, tapPoint_);
  tapStage_ = 1;
  return false;
}

void AutomationScript::press(Engine& engine, glm::vec2 point) {
  InputState& input = engine.service<InputState>();
  using K = InputEvent::Kind;
  if (Input::isPhone()) {
    input.push({K::FingerDown, 0, point});
  } else {
    // The pointer is moved to the point first, so the button goes down with the mouse already
    // there. A finger carries its own position and needs no move.
    input.push({K::MouseMove, 0, point});
    input.push({K::MouseDown, 0, point});
  }
}

void AutomationScript::release(Engine& engine, glm::vec2 point) {
  // Must match what press sent: the same finger or button number 0, and the same point, which
  // callers keep in tapPoint_ in case the target moves or disappears between the two frames.
  engine.service<InputState>().push(
      {Input::isPhone() ? InputEvent::Kind::FingerUp : InputEvent::Kind::MouseUp, 0, point});
}

// Callers return false after this, so current_ stays on the step that failed. requestQuit only
// asks; the failure is kept in failed_ and failure_ for whoever inspects the script afterwards.
void AutomationScript::fail(const ScriptStep& step, const std::string& why) {
  failed_ = true;
  failure_ = "Script line " + std::to_string(step.line) + " " + step.text + ": " + why;
  log(failure_);
  Trace::emit("script_failed", {{"line", step.line}, {"step", step.text}, {"reason", why}});
  engine_.requestQuit();
}

void AutomationScript::onFrameEnd() {
  if (!running_) return;
  // Steps that complete at once run on within the same frame: a "wait_scene" that already holds is
  // followed by the press of the next tap without losing a frame. The loop stops at the first step
  // that needs more time.
  while (!finished() && advance()) {
    ++current_;
    stepStarted_ = false;
  }
}

bool AutomationScript::advance() {
  const ScriptStep& step = steps_[current_];
  const double now = engine_.time().realTime;
  const long frame = engine_.frameCount();
  // Runs once per step, in the first frame it is current. Clearing stepStarted_ in onFrameEnd is
  // what makes the next step take fresh start marks instead of inheriting the old ones.
  if (!stepStarted_) {
    stepStarted_ = true;
    stepStartTime_ = now;
    stepStartFrame_ = frame;
    tapStage_ = 0;
    nextTapTime_ = now;
    bool runs = true;
    // "if" is decided once, at the start; a change of the value later neither stops nor starts the
    // step. A condition that cannot be read fails the script, while one that is not met skips the
    // step and lets the next begin in the same frame.
    if (step.condition) {
      std::string why;
      const auto met = holds(*step.condition, why);
      if (!met) {
        fail(step, why);
        return false;
      }
      runs = *met;
    }
    Trace::emit("script_step", {{"line", step.line}, {"step", step.text}, {"skipped", !runs}});
    if (!runs) return true;
  }
  switch (step.kind) {
    case ScriptStep::Kind::Tap: {
      if (!step.untilScene.empty()) return advanceRepeatedTap(step, now);
      // A plain tap takes three frame ends: press, release, then done. The game thus gets a frame
      // to see the press before the release, and another to react to the release before the next
      // step starts.
      if (tapStage_ == 0) {
        std::optional<glm::vec2> point = step.point;
        std::string why;
        if (step.target != ScriptStep::Target::Point) {
          GameObject* target = resolveObject(step, why);
          point = target != nullptr ? screenPointOf(*target, why) : std::nullopt;
        }
        // Unlike a repeated tap, a single tap does not wait for its target: if it cannot be found
        // or projected now, the script fails. A "wait_scene" or "wait_until" line before it gives
        // the game time to get ready.
        if (!point) {
          fail(step, why);
          return false;
        }
        tapPoint_ = *point;
        press(engine_, tapPoint_);
        tapStage_ = 1;
        return false;
      }
      if (tapStage_ == 1) {
        release(engine_, tapPoint_);
        tapStage_ = 2;
        return false;
      }
      return true;
    }
    case ScriptStep::Kind::Wait:
      // A little slack: the clock is a sum of frame times.
      return now - stepStartTime_ + 1e-6 >= step.seconds;
    case ScriptStep::Kind::WaitFrames:
      // A wait of 3 that starts in frame 10 ends in frame 13, and a wait of 0 ends in the frame it
      // starts.
      return frame - stepStartFrame_ >= step.frames;
    case ScriptStep::Kind::WaitScene: {
      if (SceneManager::activeSceneName() == step.scene && !SceneManager::isLoading()) return true;
      if (now - stepStartTime_ + 1e-6 >= step.seconds) {
        std::ostringstream why;
        why << "the scene \"" << step.scene << "\" was not active after " << step.seconds
            << " s (the active scene is \"" << SceneManager::activeSceneName() << "\")";
        fail(step, why.str());
      }
      return false;
    }
    case ScriptStep::Kind::WaitUntil: {
      std::string why;
      const auto met = holds(*step.until, why);
      // A value that cannot be read fails at once instead of being waited for, so the component
      // has to exist before this step starts.
      if (!met) {
        fail(step, why);
        return false;
      }
      if (*met) return true;
      if (now - stepStartTime_ + 1e-6 >= step.seconds) {
        std::ostringstream text;
        text << "the condition did not hold within " << step.seconds << " s";
        fail(step, text.str());
      }
      return false;
    }
    case ScriptStep::Kind::Quit:
      engine_.requestQuit();
      return true;
  }
  return true;
}

}  // namespace tess
