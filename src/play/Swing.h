// The per-frame swing: an object turned about its vertical axis, back and forth between -amplitude
// and +amplitude degrees, by a fixed step every frame (not scaled by the frame time, so it stands
// still only when the frames do). A hold flag owned by the caller stops it where it is; clearing
// the flag lets it go on from the same angle. The paper cranes of the crane level and of its hint
// screen swing this way.
//
//   _swings[r] = Swing{20.0f, _maxAngle, _velocity};
//   StartCoroutine(Swing::run(crane, &_swings[r], &_stop0));
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class GameObject;
class Transform;

struct Swing {
  float angle = 0.0f;       // degrees, the turn shown by the next step
  float amplitude = 30.0f;  // degrees either side of the rest position
  float velocity = 1.0f;    // degrees per frame
  float direction = 1.0f;   // +1 or -1

  Swing() = default;
  Swing(float startAngle, float maxAngle, float degreesPerFrame)
      : angle(startAngle), amplitude(maxAngle), velocity(degreesPerFrame) {}

  // One frame: the object takes the turn (0, angle, 0), then the angle moves on by one step and
  // the direction turns back once it has passed the amplitude.
  void step(Transform& transform);

  // Swings the object every frame while *held is false, until the owner of the routine goes.
  // The swing and the flag belong to that owner, so they outlive the routine.
  static Routine run(Handle<GameObject> target, Swing* swing, const bool* held);
};

}  // namespace tess
