/*
 * Looks up the recorder component on the GlobalObject's object at each call, caching nothing.
 */
#include "core/AchievementRecorder.h"

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"

namespace tess {

AchievementRecorder* AchievementRecorder::current() {
  return GlobalObject::Instance()->gameObject().GetComponent<AchievementRecorder>();
}

}  // namespace tess
