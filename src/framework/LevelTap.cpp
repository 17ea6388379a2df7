/*
 * Reads the frame's new touch and passes its outcome to GlobalObject, the trace and the vibration.
 * The functions don't check each other, so a caller tests shaking or overUi itself before count
 * and wrong.
 */
#include "framework/LevelTap.h"

#include "core/GlobalObject.h"
#include "core/Vibration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Trace.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace tess::LevelTap {

std::optional<glm::vec3> newTouch() {
  if (Input::isPhone()) {
    if (Input::touchCount() < 1) return std::nullopt;
    const Touch first = Input::GetTouch(0);
    // Only touch 0 is looked at, so a second finger landing while the first is held gives nothing.
    if (first.phase != TouchPhase::Began) return std::nullopt;
    return glm::vec3(first.position, 0.0f);
  }
  if (!Input::GetMouseButtonDown(0)) return std::nullopt;
  return Input::mousePosition();
}

bool overUi() {
  return EventSystem::current().IsPointerOverGameObject();
}

bool shaking() {
  return GlobalObject::Instance()->isShaking;
}

void count(GameObject* canvas) {
  GlobalObject* g = GlobalObject::Instance();
  // Raised first, so the trace and the label both carry the new total.
  g->tap += 1;
  Trace::emit("tap", {{"count", g->tap}});
  // The display lives a folder above this one; it answers the message by name.
  if (canvas != nullptr) canvas->SendMessage("UpdateTap", g->tap);
}

// Leaves the tap counter alone; EmptyScene calls count just before it.
void wrong(GameObject* root) {
  Trace::emit("wrong_tap", {{"scene", SceneManager::activeSceneName()}});
  GlobalObject::Instance()->shake(root);
  Vibration::wrongTap();
}

}  // namespace tess::LevelTap
