/*
 * Turns a press into an animation flag: Update takes the held point, converts it to world
 * coordinates and tests it against the boxes of five objects. The first box hit sets its flag on
 * the Animator beside this controller, not on one of the touched object.
 */
#include "play/GameScene.h"

#include <optional>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace tess {

namespace {

// This controller takes a finger in any phase, unlike the levels.
std::optional<glm::vec3> heldPoint() {
  if (Input::isPhone()) {
    if (Input::touchCount() < 1) return std::nullopt;
    return glm::vec3(Input::GetTouch(0).position, 0.0f);
  }
  // The mouse counts only in the frame the button goes down, while a resting finger gives a point
  // in each frame.
  if (!Input::GetMouseButtonDown(0)) return std::nullopt;
  return Input::mousePosition();
}

bool boxContains(GameObject* target, const glm::vec3& world) {
  if (target == nullptr || !target->activeInHierarchy()) return false;
  auto* box = target->GetComponent<BoxCollider2D>();
  if (box == nullptr) return false;
  const Bounds b = box->bounds();
  // The box has no depth: only the plane of the picture counts.
  return world.x >= b.min().x && world.x <= b.max().x && world.y >= b.min().y &&
         world.y <= b.max().y;
}

}  // namespace

void GameScene::Start() {
  // These flags are static and outlive the scene, so each start must reset them.
  gamePaused = false;
  gameOver = false;
  overShown = false;
  scoreNum = 0;
  Time::setTimeScale(1.0f);
}

void GameScene::Update() {
  const auto point = heldPoint();
  Camera* camera = Camera::main();
  if (!point || camera == nullptr) return;
  const glm::vec3 world = camera->ScreenToWorldPoint(*point);
  struct Target {
    const Handle<GameObject>* object;
    const char* parameter;
  };
  // Order decides where boxes overlap: the alarm clock wins over the bed. The strings must match
  // the animation's parameter names letter for letter.
  const Target targets[] = {{&_alarmClock, "TurnOffAlarmClock"},
                            {&_desklamp, "TurnOnDeskLamp"},
                            {&_bed, "GetUp"},
                            {&_slippers, "PutOnSlipers"},
                            {&_curtain, "GragCurtain"}};
  for (const Target& t : targets) {
    if (boxContains(t.object->get(), world)) {
      if (auto* animator = gameObject().GetComponent<Animator>())
        animator->SetBool(t.parameter, true);
      return;
    }
  }
}

}  // namespace tess
