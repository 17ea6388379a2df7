/*
 * Plays a controller's state machine on one object. Setters store parameter values at once and
 * Play leaves a request; both take effect in step, which settles the state, advances the clock,
 * writes the clip, sends its events and then calls the state hooks. Nearly every entry point first
 * goes through bindController, so a newly assigned controller is taken up on the next call. The
 * stored values and hook lists are indexed like the bound controller's parameters and states, and
 * are meaningful only together with it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

namespace {

// Words for log lines, as in "is a float, not an int"; the final return covers a value outside the
// enum.
const char* typeWord(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "?";
}

// A static string, because currentStateName returns a reference that must outlive the call.
const std::string& noName() {
  static const std::string empty;
  return empty;
}

}  // namespace

void Animator::OnEnable() {
  Engine::current().service<AnimationSystem>().add(*this);
}

// The engine or the system may be absent by now, and then there is nothing to sign out of.
void Animator::OnDisable() {
  if (Engine* e = Engine::currentOrNull()) {
    if (auto* system = e->findService<AnimationSystem>()) system->remove(*this);
  }
}

std::string Animator::describe() const {
  return "The Animator on \"" + gameObject().path() + "\"";
}

void Animator::warnNoController() {
  warnings_.warn(describe() + " has no controller: its parameters and states do nothing");
}

// Compares the public controller pointer with the one last taken up, so repeated calls cost almost
// nothing. A change drops all run state, including a pending Play and queued hook calls: the old
// state gets no exit call. Assigning null also clears everything and returns false.
bool Animator::bindController() {
  if (controller == bound_) return bound_ != nullptr;
  bound_ = controller;
  values_.clear();
  hooks_.clear();
  hookCalls_.clear();
  binding_.clear();
  current_ = -1;
  time_ = 0.0;
  pendingPlay_ = -1;
  if (!bound_) return false;
  for (const auto& p : bound_->parameters) {
    ParameterValue v;
    v.b = p.defaultBool;
    v.i = p.defaultInt;
    v.f = p.defaultFloat;
    values_.push_back(v);
  }
  // Each animator has its own hook instances, so a hook may keep state of its own.
  LoadContext ctx(bound_->file);
  for (const auto& state : bound_->states) {
    HookList list;
    for (const auto& spec : state.hooks) {
      auto hook = std::dynamic_pointer_cast<StateMachineBehaviour>(spec.type->create());
      if (!hook) continue;
      for (auto it = spec.fields.begin(); it != spec.fields.end(); ++it) {
        if (const FieldInfo* f = spec.type->findField(it.key()))
          f->read(*hook, it.value(), ctx, FieldSite{state.name, spec.type->name, it.key()});
      }
      list.push_back(std::move(hook));
    }
    // Pushed even when empty, so that a state's index also finds its hooks.
    hooks_.push_back(std::move(list));
  }
  return true;
}

// Every typed setter and getter goes through here, and a result of 0 or more is a valid index into
// values_. Types must match exactly: SetFloat on an int parameter is refused, not converted.
int Animator::parameterFor(const std::string& name, AnimatorParameterType type, const char* call,
                           bool readsTriggers) {
  if (!bindController()) {
    warnNoController();
    return -1;
  }
  const int index = bound_->findParameter(name);
  if (index < 0) {
    // The controller remembers what was logged, so animators sharing one controller log a missing
    // name once between them.
    bound_->warnOnce("parameter " + name, describe() + ": the controller \"" +
                                              bound_->displayName() + "\" has no parameter \"" +
                                              name + "\"");
    return -1;
  }
  const AnimatorParameterType actual = bound_->parameters[static_cast<size_t>(index)].type;
  const bool readsTrigger = readsTriggers && actual == AnimatorParameterType::Trigger;
  if (actual != type && !readsTrigger) {
    // The key includes the call, so SetBool and GetInteger on the same wrong parameter log a line
    // each.
    bound_->warnOnce("type " + name + " " + call, describe() + ": the parameter \"" + name +
                                                      "\" of \"" + bound_->displayName() +
                                                      "\" is " + typeWord(actual) + ", not " +
                                                      typeWord(type) + " (" + call + ")");
    return -1;
  }
  return index;
}

void Animator::SetBool(const std::string& name, bool value) {
  const int p = parameterFor(name, AnimatorParameterType::Bool, "SetBool");
  if (p >= 0) values_[static_cast<size_t>(p)].b = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  const int p = parameterFor(name, AnimatorParameterType::Int, "SetInteger");
  if (p >= 0) values_[static_cast<size_t>(p)].i = value;
}

void Animator::SetFloat(const std::string& name, float value) {
  const int p = parameterFor(name, AnimatorParameterType::Float, "SetFloat");
  if (p >= 0) values_[static_cast<size_t>(p)].f = value;
}

// A trigger uses the bool slot. It stays set until a transition testing it is taken, ResetTrigger
// clears it or another controller is bound.
void Animator::SetTrigger(const std::string& name) {
  const int p = parameterFor(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (p >= 0) values_[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  const int p = parameterFor(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (p >= 0) values_[static_cast<size_t>(p)].b = false;
}

bool Animator::GetBool(const std::string& name) {
  const int p = parameterFor(name, AnimatorParameterType::Bool, "GetBool", true);
  return p >= 0 && values_[static_cast<size_t>(p)].b;
}

int Animator::GetInteger(const std::string& name) {
  const int p = parameterFor(name, AnimatorParameterType::Int, "GetInteger");
  return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}

float Animator::GetFloat(const std::string& name) {
  const int p = parameterFor(name, AnimatorParameterType::Float, "GetFloat");
  return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}

bool Animator::HasParameter(const std::string& name) {
  return bindController() && bound_->findParameter(name) >= 0;
}

// Splits at the first '=': "DrawId=2" gives "DrawId" and "2". Without '=' the whole text is the
// name and the value is empty, which suits only a trigger.
void Animator::SetParameter(const std::string& assignment) {
  const size_t eq = assignment.find('=');
  const std::string name = assignment.substr(0, eq);
  const std::string text = eq == std::string::npos ? std::string() : assignment.substr(eq + 1);
  if (!bindController()) {
    warnNoController();
    return;
  }
  const int index = bound_->findParameter(name);
  if (index < 0) {
    // Called only for its log line about the unknown name.
    parameterFor(name, AnimatorParameterType::Bool, "SetParameter");
    return;
  }
  const auto bad = [&] {
    bound_->warnOnce("value " + assignment,
                     describe() + ": SetParameter(\"" + assignment + "\"): \"" + text +
                         "\" is not a value for " +
                         typeWord(bound_->parameters[static_cast<size_t>(index)].type));
  };
  switch (bound_->parameters[static_cast<size_t>(index)].type) {
    case AnimatorParameterType::Trigger:
      if (!text.empty()) return bad();
      SetTrigger(name);
      return;
    case AnimatorParameterType::Bool:
      if (text != "true" && text != "false") return bad();
      SetBool(name, text == "true");
      return;
    case AnimatorParameterType::Int: {
      int value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be one int: "2x" stops early, "+2" does not parse and 99999999999 is
      // out of range, so all three are refused.
      if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return bad();
      SetInteger(name, value);
      return;
    }
    case AnimatorParameterType::Float: {
      char* end = nullptr;
      const float value = std::strtof(text.c_str(), &end);
      // The end pointer must reach the end of the text, so "0.5s" is refused.
      if (text.empty() || end != text.c_str() + text.size()) return bad();
      SetFloat(name, value);
      return;
    }
  }
}

const std::string& Animator::currentStateName() {
  if (!bindController()) return noName();
  // Before the first step no state has been entered, so the default state is reported.
  const int state = current_ >= 0 ? current_ : bound_->defaultState;
  return bound_->states[static_cast<size_t>(state)].name;
}

bool Animator::IsInState(const std::string& name) {
  return bindController() && currentStateName() == name;
}

// The play time is not wrapped for looping clips: 3 seconds into a 2 second clip reads 1.5.
// Reading 1 for a state without a clip lets an exit time of up to 1 pass at once.
float Animator::normalizedTime() {
  if (!bindController() || current_ < 0) return 0.0f;
  const auto& clip = bound_->states[static_cast<size_t>(current_)].clip;
  if (!clip || clip->length <= 0.0f) return 1.0f;
  return static_cast<float>(time_ / clip->length);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!bindController()) {
    warnNoController();
    return;
  }
  const int index = bound_->findState(state);
  if (index < 0) {
    bound_->warnOnce("state " + state, describe() + ": the controller \"" + bound_->displayName() +
                                           "\" has no state \"" + state + "\"");
    return;
  }
  // Only the request is stored, so a later Play before the next step replaces this one, and a call
  // from an event or hook waits for the following step.
  pendingPlay_ = index;
  pendingTime_ = normalizedTime;
}

// All conditions must hold together with the exit time; a transition with neither holds at once.
// With a 2 second clip, an exit time of 0.75 passes from 1.5 seconds on and keeps passing on later
// loops.
bool Animator::holds(const AnimatorTransition& t) {
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const AnimatorParameter& p = bound_->parameters[static_cast<size_t>(c.parameter)];
    const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
    const bool isInt = p.type == AnimatorParameterType::Int;
    const float value = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::True:
        ok = v.b;
        break;
      case ConditionMode::False:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case ConditionMode::Less:
        ok = value < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = isInt ? v.i == static_cast<int>(c.threshold) : v.f == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = isInt ? v.i != static_cast<int>(c.threshold) : v.f != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per step, so a chain of states whose transitions already hold
// advances one state per frame.
void Animator::takeTransitions() {
  const AnimatorTransition* chosen = nullptr;
  for (int index : bound_->anyStateTransitions) {
    const AnimatorTransition& t = bound_->transitions[static_cast<size_t>(index)];
    // Without this an any-state transition whose conditions stay true would restart its own target
    // every frame.
    if (t.to == current_ && !t.canTransitionToSelf) continue;
    if (holds(t)) {
      chosen = &t;
      break;
    }
  }
  if (chosen == nullptr) {
    for (int index : bound_->states[static_cast<size_t>(current_)].transitions) {
      const AnimatorTransition& t = bound_->transitions[static_cast<size_t>(index)];
      if (holds(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (chosen == nullptr) return;
  // Only triggers tested by the chosen transition are cleared; others stay set for later steps.
  for (const auto& c : chosen->conditions) {
    if (bound_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)].b = false;
  }
  enterState(chosen->to, 0.0);
}

// Hook calls are queued, not made here, so hooks run after the new state's keyframes are written.
// Entering the current state again still queues an exit and an enter.
void Animator::enterState(int state, double startTime) {
  if (current_ >= 0) hookCalls_.push_back({HookMoment::Exit, current_});
  current_ = state;
  time_ = startTime;
  justEntered_ = true;
  hookCalls_.push_back({HookMoment::Enter, current_});
  binding_.bind(bound_->states[static_cast<size_t>(state)].clip, gameObject(), warnings_);
}

// Works on local copies, because a hook that assigns a controller and then calls, say, SetBool
// makes bindController clear hooks_ and replace bound_. The queued calls still finish with the old
// instances.
void Animator::runHooks() {
  auto calls = std::move(hookCalls_);
  hookCalls_.clear();
  auto keep = bound_;  // a hook may change the controller
  auto hooks = hooks_;
  auto each = [&](int state, auto fn) {
    if (state < 0 || static_cast<size_t>(state) >= hooks.size()) return;
    const std::string& name = keep->states[static_cast<size_t>(state)].name;
    for (auto& h : hooks[static_cast<size_t>(state)]) fn(*h, name);
  };
  for (const auto& call : calls) {
    if (call.moment == HookMoment::Exit)
      each(call.state,
           [this](StateMachineBehaviour& h, const std::string& n) { h.OnStateExit(*this, n); });
    else
      each(call.state,
           [this](StateMachineBehaviour& h, const std::string& n) { h.OnStateEnter(*this, n); });
  }
  // After a rebind current_ no longer refers to the copied hooks, so the update call is dropped.
  if (keep == bound_)
    each(current_,
         [this](StateMachineBehaviour& h, const std::string& n) { h.OnStateUpdate(*this, n); });
}

void Animator::step(float deltaTime) {
  if (!bindController()) return;
  // Also keeps the state reference below valid if an event rebinds and drops the last other owner.
  auto keep = bound_;  // events and hooks may change the controller
  // Runs even when a Play is pending, so a first step with one queues enter default, exit default,
  // enter requested.
  if (current_ < 0) enterState(bound_->defaultState, 0.0);
  if (pendingPlay_ >= 0) {
    const int state = pendingPlay_;
    pendingPlay_ = -1;
    const auto& clip = bound_->states[static_cast<size_t>(state)].clip;
    // A request for 0.5 on a 2 second clip starts at 1.0 second; a state without a clip starts at
    // 0.
    enterState(state, clip ? static_cast<double>(pendingTime_) * clip->length : 0.0);
  }
  // Runs before the clock moves, so exit times are judged on the time reached by the previous
  // step, and a newly entered state already advances in this one.
  takeTransitions();

  const AnimatorState& state = bound_->states[static_cast<size_t>(current_)];
  const double before = time_;
  // Speeds multiply: 2 x 1.5 over a 0.02 second frame adds 0.06. A negative product holds the clip
  // instead of reversing it; transitions and hooks still run at rate 0.
  const float rate = std::max(0.0f, speed * state.speed);
  time_ += static_cast<double>(deltaTime) * rate;
  const bool entered = justEntered_;
  justEntered_ = false;
  if (state.clip) {
    // Keyframes go first, so event receivers see this step's pose. The clip gets wrapped or held
    // time, while events get the unwrapped span to count loops passed.
    binding_.apply(state.clip->localTime(time_), warnings_);
    binding_.fireEvents(before, time_, entered);
  }
  // If an event caused a rebind, the hook queue and current state were already reset, so there is
  // nothing to report.
  if (keep == bound_) runHooks();
}

}  // namespace tess
