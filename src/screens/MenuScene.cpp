/*
 * Resets the shared tap count and the global time scale at start.
 */
#include "screens/MenuScene.h"

#include "core/GlobalObject.h"
#include "platform/engine/Time.h"

namespace tess {

void MenuScene::Start() {
  GlobalObject::Instance()->tap = 0;
  Time::setTimeScale(1.0f);
}

}  // namespace tess
