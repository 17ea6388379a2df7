// The Animator component: plays an animator controller on its object. It keeps this object's
// parameter values, the current state of the state machine (layer 0, the only layer), the state's
// play time and the state hooks' instances.
//
// Each frame's animation step (after Update and the routines) runs, for every enabled Animator:
// the transitions (any-state ones first, then the current state's, in file order; the first that
// holds is taken and the triggers it tests are consumed), the play time advances by game time x
// `speed` x the state's speed, the clip's keyframes are written, the animation events passed are
// sent, then the hooks are told: exit of a state left, enter of a state entered, update of the
// current state. While game time stands still (time scale 0) the step does nothing at all.
//
// An unknown parameter name, or a parameter of another type, logs one line (once per name and
// controller) and changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipBinding.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Component.h"

namespace tess {

class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> controller;  // the state machine, by resource path
  float speed = 1.0f;                              // playback speed; 0 holds the animation

  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // A parameter's value; false or 0 for a name the controller does not have. GetBool also reads
  // whether a trigger is set.
  bool GetBool(const std::string& name);
  int GetInteger(const std::string& name);
  float GetFloat(const std::string& name);
  bool HasParameter(const std::string& name);

  // The current state of layer 0 (before the first step: the default state).
  const std::string& currentStateName();
  bool IsInState(const std::string& name);
  // Play time in the current state over its clip's length: 0.5 is halfway, 2 is two loops; an
  // empty state or a clip of length 0 reads 1 (finished) at once.
  float normalizedTime();
  // Seconds of play time in the current state (game time x speeds).
  double stateTime() const { return time_; }
  // Switches to the state at the next animation step, at this normalised time.
  void Play(const std::string& state, float normalizedTime = 0.0f);

  // The first hook instance of type T in any state, or nullptr.
  template <class T>
  T* GetBehaviour();

  // For scene data, whose bindings pass one argument.
  void SetBoolTrue(const std::string& name) { SetBool(name, true); }
  void SetBoolFalse(const std::string& name) { SetBool(name, false); }
  // "DrawId=2", "GoHome=true", "Blend=0.5", "Go" (a trigger): sets by the parameter's type.
  void SetParameter(const std::string& assignment);
  void PlayState(const std::string& state) { Play(state); }
  void SetSpeed(float value) { speed = value; }

  // The frame's animation step with this frame's game time (AnimationSystem calls it).
  void step(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    bool b = false;
    int i = 0;
    float f = 0.0f;
  };
  enum class HookMoment { Enter, Exit };
  struct HookCall {
    HookMoment moment;
    int state;
  };
  using HookList = std::vector<std::shared_ptr<StateMachineBehaviour>>;

  // Takes up a changed controller: defaults, no state yet, fresh hooks. False without one.
  bool bindController();
  // The parameter for a call, or -1 after one log line; readsTriggers lets a bool read a trigger.
  int parameterFor(const std::string& name, AnimatorParameterType type, const char* call,
                   bool readsTriggers = false);
  std::string describe() const;
  void warnNoController();
  bool holds(const AnimatorTransition& t);
  void takeTransitions();
  void enterState(int state, double startTime);
  void runHooks();

  std::shared_ptr<AnimatorController> bound_;
  std::vector<ParameterValue> values_;
  std::vector<HookList> hooks_;  // per state
  int current_ = -1;
  double time_ = 0.0;
  bool justEntered_ = false;
  int pendingPlay_ = -1;
  float pendingTime_ = 0.0f;
  std::vector<HookCall> hookCalls_;
  ClipBinding binding_;
  WarnOnce warnings_;
};

template <class T>
T* Animator::GetBehaviour() {
  bindController();
  for (auto& list : hooks_) {
    for (auto& h : list) {
      if (auto* t = dynamic_cast<T*>(h.get())) return t;
    }
  }
  return nullptr;
}

}  // namespace tess
