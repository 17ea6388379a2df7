// The action runner: a small sequencer any scene object can carry, playing its list of records
// (IntervalAction) one after the other. Each record is one timed routine that changes one
// property of its target every frame (value = start + (end - start) * t, no easing), in game
// time, so actions freeze while the time scale is 0. A run is started by the runner itself when
// it is enabled (playOnAwake) or by events bound in the scene (a button, the end of another
// runner, an animation event) calling RunAction, RunAndStop or StopAction.
//
// What each kind reads (every kind with a duration first draws floatVar from
// [floatVar1, floatVar2] when boolVar1 is set; random draws are written back into the record):
//   MoveTo    target's position (local with boolVar3, else world) to vector3Var; transformVar,
//             when set, gives vector3Var (its position); else boolVar2 draws it between
//             vector3Var1 and vector3Var2; boolVar5/6/7 keep the start's x/y/z; boolVar4: floatVar
//             is a speed (units per second)
//   MoveBy    world position by vector3Var (boolVar2: drawn); boolVar4: speed
//   ScaleTo   local scale to vector3Var          ScaleBy  local scale times vector3Var
//   RotateTo  world z angle (from (-180, 180]) to floatVar3 degrees, not wrapped, so it may turn
//             the long way (boolVar2: drawn from [floatVar4, floatVar5]); boolVar4: degrees/s
//   RotateBy  by floatVar3 degrees (same draw)
//   TintTo    the target's sprite colour to colorVar (boolVar2: a blend of colorVar1 and
//             colorVar2 at one random factor)
//   JumpTo    two straight halves through an apex h above the start, to vector3Var (the MoveTo
//             rule for transformVar and boolVar2, no axis locks); local with boolVar3; h is
//             floatVar3, or drawn from [floatVar4, floatVar5] with boolVar4
//   JumpBy    the same by vector3Var; local with boolVar4, drawn height with boolVar3
//   Delay     waits floatVar seconds          Trigger  raises OnTriggerEvent1, waits a frame
//   TimeLine  plays playableDirector for its duration + 0.1 s, then stops it
//   Loop      waits a frame, then jumps back to record intVar until the run has made intVar1
//             passes (negative: for ever); the pass counter _loopCount is one per runner
//   None      passed at once          FadeIn, FadeOut, TintBy, Blink: the run waits there
//
// A record's last step and the next record's first step run in the same frame. A record that
// lacks the object its kind reads (its target, the target's sprite renderer, its timeline) logs
// one line naming the runner's object and the record and ends the run with OnActionStop.
//
// Events carry plain values: OnActionBegan and OnActionStop the runner's object path,
// OnTriggerEvent1 the record's index in the list.
#pragma once

#include <string>
#include <vector>

#include "framework/IntervalAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace tess {

class GameObjectAction : public Behaviour {
 public:
  int actionId = 0;          // the record running now
  int _stopId = 0;           // the last record of the current run
  int _loopCount = 0;        // passes made by Loop records in this run
  bool playOnAwake = false;  // start a run at record 0 whenever the runner is enabled
  bool play = false;         // not read
  Event OnActionBegan;
  Event OnActionStop;
  std::vector<IntervalAction> actionList;
  bool _enableEvent = false;  // enabled: operations are taken
  bool paused = false;        // not read

  void OnEnable() override;
  void OnDisable() override;

  // Runs the records from i to the end of the list.
  void RunAction(int i);
  // Runs record i only.
  void RunAndStop(int i);
  // Stops the run and raises OnActionStop.
  void StopAction();
  // Destroys the object at that path (the runner's scene first); the run goes on.
  void DestoryGameObject(const std::string& objectPath);

  // Starts the record at actionId.
  void InternalRunAction();
  // Every record calls this when it is done: the next record, or the end of the run.
  void OnActionFinished();

 private:
  void startRun(int i, bool onlyThis);
  // Logs the record's fault and ends the run.
  void stopWithFault(size_t index, const std::string& what);
  float drawDuration(IntervalAction& a) const;
  // The record at index while the run still has it, else nullptr.
  IntervalAction* record(size_t index);

  Routine coMove(size_t index, bool by);
  Routine coScale(size_t index, bool by);
  Routine coRotate(size_t index, bool by);
  Routine coTint(size_t index);
  Routine coJump(size_t index, bool by);
  Routine coDelay(size_t index);
  Routine coTrigger(size_t index);
  Routine coTimeLine(size_t index);
  Routine coLoop(size_t index);
};

}  // namespace tess
