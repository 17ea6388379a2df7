/*
 * Turns an object back and forth about its y axis, one step a frame, reversing once the angle
 * passes the amplitude.
 */
#include "play/Swing.h"

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace tess {

void Swing::step(Transform& transform) {
  transform.setLocalEulerAngles(glm::vec3(0.0f, angle, 0.0f));
  angle += direction * velocity;
  if (angle > amplitude || angle < -amplitude) direction = -direction;
}

// Both pointers are read again every frame, so they must outlive the routine.
Routine Swing::run(Handle<GameObject> target, Swing* swing, const bool* held) {
  while (true) {
    // Held by the owner, or by a paused level.
    if (!*held && !GlobalObject::timeStandsStill()) {
      if (GameObject* object = target.get()) swing->step(object->transform());
    }
    co_await WaitForNextFrame();
  }
}

}  // namespace tess
