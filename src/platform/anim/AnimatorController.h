// An animator controller: the named parameters, the states with their clips, speeds and state
// hooks, the default state and the transitions of one state machine. Read from
// "<path>.controller.json" under the resources; shared by every Animator that names it (each
// Animator keeps its own parameter values, state and hook instances). The file format is in
// docs/architecture.md ("Animation").
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Resources.h"

namespace tess {

struct TypeInfo;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;  // bools and triggers
  int defaultInt = 0;
  float defaultFloat = 0.0f;
};

enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::True;
  float threshold = 0.0f;  // compared as a whole number for int parameters
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;  // all must hold
  std::optional<float> exitTime;              // normalised time of the state, reached or passed
  bool canTransitionToSelf = false;           // any-state transitions only
};

// A state hook named by its registered type, with the field values the file gives it.
struct StateHookSpec {
  const TypeInfo* type = nullptr;
  nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // none: an empty state, finished as soon as entered
  float speed = 1.0f;
  std::vector<StateHookSpec> hooks;
  std::vector<int> transitions;  // indices into AnimatorController::transitions, in file order
};

class AnimatorController : public Resource {
 public:
  std::string file;  // where it was read from, for log lines
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;  // checked before the current state's own
  int defaultState = 0;

  // The resource path, or the file for a controller read directly.
  const std::string& displayName() const { return resourcePath.empty() ? file : resourcePath; }
  int findParameter(const std::string& name) const;
  int findState(const std::string& name) const;

  // Reads a controller document; a fault is a LoadError naming the file and the place.
  static std::shared_ptr<AnimatorController> parse(const nlohmann::json& doc,
                                                   const std::string& file);
  // Reads a controller file (the resource loader): one log line and none on a fault.
  static std::shared_ptr<AnimatorController> loadFile(const std::string& path);

  // Says a line once per key for this controller (an unknown parameter asked for by many
  // animators is one line).
  void warnOnce(const std::string& key, const std::string& line) const;

 private:
  mutable std::set<std::string> warned_;
};

}  // namespace tess
