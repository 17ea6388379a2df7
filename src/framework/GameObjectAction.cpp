/*
 * Plays a list of records as a chain of coroutines. startRun ends the old run, sets actionId and
 * _stopId and calls InternalRunAction, which checks the current record and starts the routine for
 * its kind. When its step is over, that routine calls OnActionFinished, which moves on to the next
 * record or raises OnActionStop. Routines that change an object copy what they need from the
 * record before they wait and test their handle again afterwards, because the object can be gone
 * by then.
 */
#include "framework/GameObjectAction.h"

#include <cmath>

#include "framework/TimedStep.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {
namespace {

// Every interpolating record steps once a frame in game time and waits for the frame's end.
constexpr StepTiming kActionStep{StepTiming::Clock::Game, StepTiming::Resume::EndOfFrame, false};

// Draws each axis on its own, so the result lies anywhere in the box between the corners, not on
// the line joining them. Separate statements fix the order of the draws as x, y, z.
glm::vec3 randomBetween(const glm::vec3& lo, const glm::vec3& hi) {
  const float x = Random::Range(lo.x, hi.x);
  const float y = Random::Range(lo.y, hi.y);
  const float z = Random::Range(lo.z, hi.z);
  return {x, y, z};
}

// A routine must pass the same local flag here and to place, or start and end would be in
// different spaces.
glm::vec3 positionOf(const GameObject& o, bool local) {
  return local ? o.transform().localPosition() : o.transform().position();
}

void place(GameObject& o, const glm::vec3& p, bool local) {
  if (local)
    o.transform().setLocalPosition(p);
  else
    o.transform().setPosition(p);
}

// The world z angle in (-180, 180].
float zAngleOf(const GameObject& o) {
  // fmod keeps the sign of its input, so negatives are lifted first: -450 becomes -90, then 270,
  // then -90 again. 180 stays 180.
  float z = std::fmod(o.transform().eulerAngles().z, 360.0f);
  if (z < 0.0f) z += 360.0f;
  return z > 180.0f ? z - 360.0f : z;
}

// Keeps the world x and y angles and sets z.
void turnTo(GameObject& o, float z) {
  const glm::vec3 e = o.transform().eulerAngles();
  o.transform().setEulerAngles({e.x, e.y, z});
}

// Lists the kinds whose routines dereference target. The kinds without a step are left to the
// default, so they reach their waiting case in InternalRunAction even with no target.
bool needsTarget(ParametersType type) {
  switch (type) {
    case ParametersType::MoveTo:
    case ParametersType::MoveBy:
    case ParametersType::ScaleTo:
    case ParametersType::ScaleBy:
    case ParametersType::RotateTo:
    case ParametersType::RotateBy:
    case ParametersType::TintTo:
    case ParametersType::JumpTo:
    case ParametersType::JumpBy:
      return true;
    default:
      return false;
  }
}

// What the record lacks for its kind, or nullptr.
const char* missingObject(const IntervalAction& a) {
  // Has to come first: the TintTo test on the next line dereferences the target.
  if (needsTarget(a.type) && !a.target) return "has no target";
  if (a.type == ParametersType::TintTo && a.target->GetComponent<SpriteRenderer>() == nullptr)
    return "has a target without a SpriteRenderer";
  if (a.type == ParametersType::TimeLine && !a.playableDirector) return "has no playableDirector";
  return nullptr;
}

}  // namespace

// The flag is raised before RunAction because startRun refuses to work while it is false.
void GameObjectAction::OnEnable() {
  _enableEvent = true;
  if (playOnAwake) RunAction(0);
  _stopId = static_cast<int>(actionList.size()) - 1;
}

// Ends the run without raising OnActionStop. Until the runner is enabled again, the run and stop
// operations return at once.
void GameObjectAction::OnDisable() {
  _loopCount = 0;
  StopAllCoroutines();
  _enableEvent = false;
}

void GameObjectAction::RunAction(int i) {
  startRun(i, false);
}

void GameObjectAction::RunAndStop(int i) {
  startRun(i, true);
}

// The old run is dropped before the index is checked, so a bad index still stops it. With three
// records, RunAction(3) ends the old run and raises nothing; RunAction(-1) does the same and logs
// a line.
void GameObjectAction::startRun(int i, bool onlyThis) {
  if (!_enableEvent) return;
  _loopCount = 0;
  StopAllCoroutines();  // the old run ends without OnActionStop
  actionId = i;
  const int count = static_cast<int>(actionList.size());
  if (i >= count) return;
  if (i < 0) {
    log("GameObjectAction on \"", gameObject().path(), "\": no record ", i, "; nothing runs");
    return;
  }
  // With five records, starting at 2 gives a _stopId of 4 for RunAction and 2 for RunAndStop.
  _stopId = onlyThis ? i : count - 1;
  OnActionBegan.Invoke(gameObject().path());
  InternalRunAction();
}

// Raises OnActionStop even when no record was running; only a disabled runner stays silent.
void GameObjectAction::StopAction() {
  if (!_enableEvent) return;
  _loopCount = 0;
  StopAllCoroutines();
  OnActionStop.Invoke(gameObject().path());
}

void GameObjectAction::DestoryGameObject(const std::string& objectPath) {
  GameObject* found = nullptr;
  // The runner's own scene wins when the same path exists in several; the world scenes are
  // searched in order only if it has no match.
  if (Scene* own = gameObject().scene()) found = own->Find(objectPath);
  if (found == nullptr) {
    if (Engine* engine = Engine::currentOrNull()) {
      for (Scene* s : engine->worldScenes()) {
        if ((found = s->Find(objectPath)) != nullptr) break;
      }
    }
  }
  if (found == nullptr) {
    log("GameObjectAction on \"", gameObject().path(), "\": no object \"", objectPath,
        "\" to destroy");
    return;
  }
  Destroy(found);
}

IntervalAction* GameObjectAction::record(size_t index) {
  return index < actionList.size() ? &actionList[index] : nullptr;
}

// Does not stop the calling routine, which must return right after this call. The index may be
// past the end of the list; the kind is then logged as "?".
void GameObjectAction::stopWithFault(size_t index, const std::string& what) {
  const IntervalAction* a = record(index);
  log("GameObjectAction on \"", gameObject().path(), "\": record ", index, " (",
      a != nullptr ? parametersTypeName(a->type) : "?", ") ", what, "; the run stops");
  _loopCount = 0;
  _stopId = static_cast<int>(actionList.size()) - 1;
  OnActionStop.Invoke(gameObject().path());
}

void GameObjectAction::InternalRunAction() {
  // Guards against a Loop that jumps below record 0 and a list that has shrunk during the run. A
  // Loop with intVar -3 arrives here with actionId -3.
  if (actionId < 0 || actionId >= static_cast<int>(actionList.size())) {
    log("GameObjectAction on \"", gameObject().path(), "\": no record ", actionId, " in a list of ",
        actionList.size(), "; the run stops");
    _loopCount = 0;
    _stopId = static_cast<int>(actionList.size()) - 1;
    OnActionStop.Invoke(gameObject().path());
    return;
  }
  const size_t i = static_cast<size_t>(actionId);
  const IntervalAction& a = actionList[i];
  // Passes on within the same call: OnActionFinished calls back into this method, so consecutive
  // None records nest without a frame between them.
  if (a.type == ParametersType::None) {
    OnActionFinished();
    return;
  }
  // Must precede the switch, because the routines use their target or director before their first
  // wait without testing it.
  if (const char* missing = missingObject(a)) {
    stopWithFault(i, missing);
    return;
  }
  switch (a.type) {
    case ParametersType::MoveTo:
    case ParametersType::MoveBy:
      StartCoroutine(coMove(i, a.type == ParametersType::MoveBy));
      break;
    case ParametersType::ScaleTo:
    case ParametersType::ScaleBy:
      StartCoroutine(coScale(i, a.type == ParametersType::ScaleBy));
      break;
    case ParametersType::RotateTo:
    case ParametersType::RotateBy:
      StartCoroutine(coRotate(i, a.type == ParametersType::RotateBy));
      break;
    case ParametersType::TintTo:
      StartCoroutine(coTint(i));
      break;
    case ParametersType::JumpTo:
    case ParametersType::JumpBy:
      StartCoroutine(coJump(i, a.type == ParametersType::JumpBy));
      break;
    case ParametersType::Delay:
      StartCoroutine(coDelay(i));
      break;
    case ParametersType::Trigger:
      StartCoroutine(coTrigger(i));
      break;
    case ParametersType::TimeLine:
      StartCoroutine(coTimeLine(i));
      break;
    case ParametersType::Loop:
      StartCoroutine(coLoop(i));
      break;
    case ParametersType::FadeIn:
    case ParametersType::FadeOut:
    case ParametersType::TintBy:
    case ParametersType::Blink:
      // Kinds without a step: the run rests here until an operation starts a new one.
      log("GameObjectAction on \"", gameObject().path(), "\": record ", i, " (",
          parametersTypeName(a.type), ") has no step; the run waits there");
      break;
    case ParametersType::None:
      break;
  }
}

// In a full run of three records _stopId is 2: after record 0 actionId becomes 1, and after record
// 2 the run ends. actionId then stays on the last record, and _loopCount keeps its value until the
// next start or stop.
void GameObjectAction::OnActionFinished() {
  if (actionId < _stopId) {
    ++actionId;
    InternalRunAction();
    return;
  }
  _stopId = static_cast<int>(actionList.size()) - 1;
  OnActionStop.Invoke(gameObject().path());
}

// Writes the draw into floatVar as well as returning it. Move and rotate ignore the return value
// and read floatVar later, since it may be a speed instead of a duration.
float GameObjectAction::drawDuration(IntervalAction& a) const {
  if (a.boolVar1) a.floatVar = Random::Range(a.floatVar1, a.floatVar2);
  return a.floatVar;
}

Routine GameObjectAction::coMove(size_t index, bool by) {
  IntervalAction& a = actionList[index];
  drawDuration(a);
  GameObject& o = *a.target;
  // MoveBy works in world space whatever boolVar3 says.
  const bool local = !by && a.boolVar3;
  const glm::vec3 start = positionOf(o, local);
  glm::vec3 end;
  if (by) {
    if (a.boolVar2) a.vector3Var = randomBetween(a.vector3Var1, a.vector3Var2);
    end = start + a.vector3Var;
  } else {
    if (GameObject* destination = a.transformVar.get())
      a.vector3Var = positionOf(*destination, local);
    else if (a.boolVar2)
      a.vector3Var = randomBetween(a.vector3Var1, a.vector3Var2);
    end = a.vector3Var;
    // The locks change only end, so vector3Var keeps the full destination. They come before the
    // duration is worked out, so a locked axis adds no distance to a move by speed.
    if (a.boolVar5) end.x = start.x;
    if (a.boolVar6) end.y = start.y;
    if (a.boolVar7) end.z = start.z;
  }
  // By speed, a move from (0, 0, 0) to (3, 4, 0) with floatVar 2 covers 5 units in 2.5 seconds.
  const float duration = a.boolVar4 ? glm::distance(start, end) / a.floatVar : a.floatVar;
  const Handle<GameObject> target = a.target;
  // Captures copies and a handle, never the record, so a change to actionList during the wait
  // cannot affect the movement.
  const StepFunction step = [target, start, end, local](float t) {
    if (!target) return false;
    place(*target, interpolate(start, end, t), local);
    return true;
  };
  co_await coTimedStep(duration, kActionStep, step);
  if (!target) {
    stopWithFault(index, "lost its target");
    co_return;
  }
  // Sets the exact end, so the next record starts from it and not from an interpolated value.
  place(*target, end, local);
  OnActionFinished();
}

Routine GameObjectAction::coScale(size_t index, bool by) {
  IntervalAction& a = actionList[index];
  const float duration = drawDuration(a);
  const Handle<GameObject> target = a.target;
  const glm::vec3 start = target->transform().localScale();
  // ScaleBy multiplies axis by axis: a scale of (2, 2, 1) with factors (0.5, 3, 1) ends at (1, 6,
  // 1).
  const glm::vec3 end = by ? start * a.vector3Var : a.vector3Var;
  const StepFunction step = [target, start, end](float t) {
    if (!target) return false;
    target->transform().setLocalScale(interpolate(start, end, t));
    return true;
  };
  co_await coTimedStep(duration, kActionStep, step);
  if (!target) {
    stopWithFault(index, "lost its target");
    co_return;
  }
  target->transform().setLocalScale(end);
  OnActionFinished();
}

Routine GameObjectAction::coRotate(size_t index, bool by) {
  IntervalAction& a = actionList[index];
  drawDuration(a);
  const Handle<GameObject> target = a.target;
  const float start = zAngleOf(*target);
  if (a.boolVar2) a.floatVar3 = Random::Range(a.floatVar4, a.floatVar5);
  // The end is not wrapped: RotateTo from 170 to -170 turns back through 340 degrees, not on
  // through 20. At 85 degrees per second that takes 4 seconds. RotateBy always reads floatVar as a
  // duration.
  const float end = by ? start + a.floatVar3 : a.floatVar3;
  const float duration = (!by && a.boolVar4) ? std::fabs(start - end) / a.floatVar : a.floatVar;
  const StepFunction step = [target, start, end](float t) {
    if (!target) return false;
    turnTo(*target, interpolate(start, end, t));
    return true;
  };
  co_await coTimedStep(duration, kActionStep, step);
  if (!target) {
    stopWithFault(index, "lost its target");
    co_return;
  }
  turnTo(*target, end);
  OnActionFinished();
}

Routine GameObjectAction::coTint(size_t index) {
  IntervalAction& a = actionList[index];
  const float duration = drawDuration(a);
  // The handle is to the renderer, not to the target, so the loss of the component alone is
  // noticed too. missingObject has already made sure that it exists.
  const Handle<SpriteRenderer> sprite =
      a.target->GetComponent<SpriteRenderer>()->handle<SpriteRenderer>();
  const Color start = sprite->color;
  // One factor serves the whole colour, so the result lies on the blend between the two colours
  // instead of mixing channels at random.
  if (a.boolVar2) a.colorVar = Color::lerp(a.colorVar1, a.colorVar2, Random::value());
  const Color end = a.colorVar;
  const StepFunction step = [sprite, start, end](float t) {
    if (!sprite) return false;
    sprite->color = interpolate(start, end, t);
    return true;
  };
  co_await coTimedStep(duration, kActionStep, step);
  if (!sprite) {
    stopWithFault(index, "lost its target's SpriteRenderer");
    co_return;
  }
  sprite->color = end;
  OnActionFinished();
}

Routine GameObjectAction::coJump(size_t index, bool by) {
  IntervalAction& a = actionList[index];
  drawDuration(a);
  const Handle<GameObject> target = a.target;
  // JumpBy and JumpTo swap the meanings of boolVar3 and boolVar4.
  const bool local = by ? a.boolVar4 : a.boolVar3;
  const bool randomHeight = by ? a.boolVar3 : a.boolVar4;
  const glm::vec3 start = positionOf(*target, local);
  glm::vec3 end;
  if (by) {
    // The offset is used as authored: boolVar2 has no effect on JumpBy.
    end = start + a.vector3Var;
  } else {
    if (GameObject* destination = a.transformVar.get())
      a.vector3Var = positionOf(*destination, local);
    else if (a.boolVar2)
      a.vector3Var = randomBetween(a.vector3Var1, a.vector3Var2);
    end = a.vector3Var;
  }
  // The random height is the one draw that is not written back.
  const float height = randomHeight ? Random::Range(a.floatVar4, a.floatVar5) : a.floatVar3;
  // Measured from the start, not from the middle of start and end.
  const glm::vec3 apex((start.x + end.x) * 0.5f, start.y + height, (start.z + end.z) * 0.5f);
  // floatVar is the time of the whole jump. From (0, 0, 0) to (4, 1, 0) with height 3 and floatVar
  // 1, the apex is (2, 3, 0) and each half lasts 0.5 seconds.
  const float half = a.floatVar * 0.5f;
  // The inner function copies from and to, because they are parameters of the outer one and are
  // gone by the time the step runs.
  auto line = [target, local](glm::vec3 from, glm::vec3 to) -> StepFunction {
    return [target, from, to, local](float t) {
      if (!target) return false;
      place(*target, interpolate(from, to, t), local);
      return true;
    };
  };
  const StepFunction rise = line(start, apex), fall = line(apex, end);
  co_await coTimedStep(half, kActionStep, rise);
  if (!target) {
    stopWithFault(index, "lost its target");
    co_return;
  }
  // Closes the gap to the apex, where the fall begins.
  place(*target, apex, local);
  co_await coTimedStep(half, kActionStep, fall);
  if (!target) {
    stopWithFault(index, "lost its target");
    co_return;
  }
  place(*target, end, local);
  OnActionFinished();
}

Routine GameObjectAction::coDelay(size_t index) {
  const float seconds = drawDuration(actionList[index]);
  co_await WaitForSeconds(seconds);
  OnActionFinished();
}

Routine GameObjectAction::coTrigger(size_t index) {
  actionList[index].OnTriggerEvent1.Invoke(static_cast<int>(index));
  // Waiting after the event keeps the next record out of the frame in which the listeners ran.
  co_await WaitForNextFrame();
  OnActionFinished();
}

Routine GameObjectAction::coTimeLine(size_t index) {
  const Handle<PlayableDirector> director = actionList[index].playableDirector;
  // Read before the wait, when the director is known to exist. A 2 second timeline holds the run
  // for 2.1 seconds.
  const float seconds = static_cast<float>(director->duration());
  director->Play();
  co_await WaitForSeconds(seconds + 0.1f);
  if (!director) {
    stopWithFault(index, "lost its playableDirector");
    co_return;
  }
  director->Stop();
  OnActionFinished();
}

Routine GameObjectAction::coLoop(size_t index) {
  // Without this wait, a loop over records that take no time would call itself endlessly within
  // one frame. The record is looked up again afterwards because the list may have changed.
  co_await WaitForNextFrame();
  const IntervalAction* a = record(index);
  if (a == nullptr) {
    stopWithFault(index, "is no longer in the list");
    co_return;
  }
  // With intVar1 3 the loop is reached with _loopCount 0, 1 and 2; the first two jump back and the
  // third goes on, so the records run three times. 0 and 1 both mean a single pass. The count is
  // not cleared here, so a later Loop in the same run continues from it.
  if (a->intVar1 >= 0 && _loopCount >= a->intVar1 - 1) {
    OnActionFinished();  // done: the run goes on after the loop
    co_return;
  }
  if (a->intVar1 >= 0) ++_loopCount;
  // One less than the destination, because OnActionFinished adds 1: intVar 0 gives -1, then 0. If
  // this value is not below _stopId, the run ends instead of jumping.
  actionId = a->intVar - 1;
  OnActionFinished();
}

}  // namespace tess
