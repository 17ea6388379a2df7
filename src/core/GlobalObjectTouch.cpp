// What a tap touched, and the answer to a wrong one. Level code asks whether a touch (a screen
// position in pixels) lies on an object's 2D collider, or whether the main camera's ray through it
// meets the object's 3D collider first. A missing object or a scene without a main camera is a
// miss, so the tap counts as wrong. The wrong-tap hook answers with the shake routine (bad /
// coShake): the object's scale and the camera blur pulse, or, with reduced motion, a red outline
// around the screen (WrongTapOutline) in the same time; it costs nothing but the counted tap.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GlobalObject.h"
#include "core/WrongTapOutline.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/ComfortOptions.h"

namespace tess {
namespace {

// The shake: a short grow and shrink of the tapped object with a blur pulse between.
constexpr float SHAKE_DURATION = 0.1f;
constexpr float PEAK_BLUR_SIZE = 6.0f;
constexpr float RESTING_BLUR_SIZE = 0.0f;
constexpr float HOLD_SECONDS = 0.25f;
constexpr int HOLD_ITERATIONS = 3;
const glm::vec3 ONE{1.0f};
const glm::vec3 GROW_TARGET{1.01f, 1.05f, 1.01f};
const glm::vec3 SHRINK_START{1.01f, 1.01f, 1.01f};

// The blur the shake pulses: the main camera's fast blur, else any blur it carries.
Handle<BlurEffect> mainCameraBlur() {
  Camera* camera = Camera::main();
  if (camera == nullptr) return {};
  BlurEffect* blur = camera->GetComponent<FastBlur>();
  if (blur == nullptr) blur = camera->GetComponent<BlurEffect>();
  return blur != nullptr ? blur->handle<BlurEffect>() : Handle<BlurEffect>();
}

}  // namespace

bool GlobalObject::Object2DHitByTouch(GameObject* obj, const glm::vec3& touchPos) {
  if (obj == nullptr) return false;
  Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  const glm::vec3 world = camera->ScreenToWorldPoint(touchPos);
  Collider2D* hit = Physics2D::OverlapPoint(glm::vec2(world.x, world.y));
  // Only the object's own collider counts, not one on a child or a parent.
  return hit != nullptr && &hit->gameObject() == obj;
}

bool GlobalObject::Object3DHitByTouch(GameObject* obj, const glm::vec3& touchPos) {
  if (obj == nullptr) return false;
  Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(touchPos), hit)) return false;
  return hit.collider != nullptr && &hit.collider->gameObject() == obj;
}

int GlobalObject::Object3DHitCountByTouch(GameObject* /*obj*/, const glm::vec3& touchPos) {
  Camera* camera = Camera::main();
  if (camera == nullptr) return 0;
  return static_cast<int>(Physics::RaycastAll(camera->ScreenPointToRay(touchPos)).size());
}

float GlobalObject::p2s(float objZ, float cameraZ, float minScale, float maxScale, float maxDist) {
  // Limited above only: an object behind the camera's depth grows past maxScale.
  const float t = std::min((objZ - cameraZ) / maxDist, 1.0f);
  return t * minScale + (1.0f - t) * maxScale;
}

std::string GlobalObject::stringFromSeconds(float seconds) {
  const int minutes = static_cast<int>(seconds / 60.0f);
  const int rest = static_cast<int>(seconds - static_cast<float>(minutes) * 60.0f);
  return std::to_string(minutes) + ":" + std::to_string(rest);
}

void GlobalObject::shake(GameObject* obj) {
  // The tutorial promises that a wrong tap shakes the picture; no heart, no difficulty.
  bad(obj);
}

void GlobalObject::bad(GameObject* obj) {
  if (shakeCoroutine) {
    StopCoroutine(shakeCoroutine);
    isShaking = false;
  }
  shakeCoroutine = StartCoroutine(coShake(obj != nullptr ? obj->handle() : Handle<GameObject>()));
}

Routine GlobalObject::coShake(Handle<GameObject> obj) {
  isShaking = true;
  float elapsed = 0.0f;
  const float duration = SHAKE_DURATION;
  // Reduced motion: the same steps and waits, but a red outline pulses where the object would
  // grow and the view blur.
  const bool calm = ComfortOptions::current().reducedMotion;
  Handle<BlurEffect> blur = calm ? Handle<BlurEffect>() : mainCameraBlur();

  while (obj && elapsed < duration) {
    const float r = elapsed / duration;
    const float t = std::clamp(r, 0.0f, 1.0f);
    if (calm)
      WrongTapOutline::show(gameObject(), t);
    else
      obj->transform().setLocalScale(ONE + (GROW_TARGET - ONE) * t);
    if (blur) blur->blurSize = r * PEAK_BLUR_SIZE + (1.0f - r) * RESTING_BLUR_SIZE;
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }

  if (calm) WrongTapOutline::show(gameObject(), 1.0f);
  if (blur) blur->iterations = HOLD_ITERATIONS;
  co_await WaitForSeconds(HOLD_SECONDS);
  if (blur) blur->iterations = 1;
  elapsed = 0.0f;

  while (obj && elapsed < duration) {
    const float r = elapsed / duration;
    const float t = std::clamp(r, 0.0f, 1.0f);
    if (calm)
      WrongTapOutline::show(gameObject(), 1.0f - t);
    else
      obj->transform().setLocalScale(SHRINK_START + (ONE - SHRINK_START) * t);
    if (blur) blur->blurSize = r * RESTING_BLUR_SIZE + (1.0f - r) * PEAK_BLUR_SIZE;
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }

  if (calm) WrongTapOutline::show(gameObject(), 0.0f);
  // The shrink stops just short of one; the shaken object is often a level's root, whose scale
  // every picture of the level inherits, so it is set back exactly.
  if (obj && !calm) obj->transform().setLocalScale(ONE);
  if (blur) blur->blurSize = 0.0f;
  isShaking = false;
}

}  // namespace tess
