/*
 * Runs two bird-catching levels and two street decorations. In each level a spawn loop calls
 * generateBird, which copies the template bird and hands the copy to a one-shot mover together
 * with _birdList; OnTap then looks in that same list for the collider the touch ray met. Catches
 * raise _currentBirdNum until it reaches the _birdNum set in levelStart, which SceneCity tests in
 * Update and City2 at the end of OnTap. The decorations share no state with the levels.
 */
#include "levels/CityStreet.h"

#include <glm/gtc/quaternion.hpp>

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"
#include "play/SpawnLoop.h"

namespace tess {

using level::componentOf;
using level::firstOnRay;
using level::screenPoint;

namespace {}  // namespace

SceneCity::SceneCity() {
  gameDuration = 5.0f;
}

void SceneCity::levelStart() {
  GlobalObject::Instance()->score = 0;
  _birdNum = BIRDS;
  Time::setTimeScale(1.0f);
  level::resetSteps(_progress, _birdNum);
  // With 3 birds this is 30 / (2 * 3) = 5 seconds, so each wait falls between 1.25 and 5 seconds.
  // _birdNum is the divisor and must be set before this line.
  const float longest = SPAWN_SECONDS / (2.0f * static_cast<float>(_birdNum));
  StartCoroutine(spawn::spawnLoop(
      {[longest] { return Random::Range(0.25f * longest, longest); }, {}, false, true},
      [this] { generateBird(); }));
}

void SceneCity::generateBird() {
  Camera* camera = Camera::main();
  GameObject* bird = _bird.get();
  if (camera == nullptr || bird == nullptr) return;
  spawn::Flight flight;
  // The path runs from the near to the far clip plane, so the bird's speed depends on the camera's
  // clip settings as well as on the duration. The flight can end long before its 400 to 500
  // seconds are up, because stopAfter ends it once z is above 0.
  flight.start = camera->ScreenToWorldPoint(
      screenPoint(0.3f, Random::Range(0.3f, 0.7f), camera->nearClipPlane));
  const float endX = Random::Range(0.2f, 0.8f);
  flight.end = camera->ScreenToWorldPoint(
      screenPoint(endX, Random::Range(0.4f, 0.6f), camera->farClipPlane));
  Handle<GameObject> copy = Instantiate(*bird, flight.start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (GameObject* c = copy.get()) c->SetActive(true);
  flight.duration = Random::Range(400.0f, 500.0f);
  flight.stopBefore = [](GameObject& o) {
    const Bird* b = o.GetComponent<Bird>();
    return b != nullptr && b->isTouched;
  };
  // Past the street the bird is out of reach.
  flight.stopAfter = [](GameObject& o) { return o.transform().position().z > 0.0f; };
  StartCoroutine(spawn::oneShotMover(copy, flight, {&_birdList, nullptr}));
}

bool SceneCity::OnTap(const glm::vec3& touchPos) {
  GameObject* hit = firstOnRay(touchPos);
  if (hit == nullptr) return false;
  for (const Handle<GameObject>& h : _birdList) {
    if (h.get() != hit) continue;
    // The tap only sets the flag; the flight's stopBefore test reads it and ends the flight. The
    // list therefore stays unchanged while this loop walks it.
    if (Bird* bird = hit->GetComponent<Bird>()) bird->isTouched = true;
    ++_currentBirdNum;
    level::showSteps(_progress, _currentBirdNum);
    level::playCaughtBird();
    break;
  }
  // The scenery in the way of the ray is no mistake.
  return true;
}

void SceneCity::Update() {
  LevelController::Update();
  // The _gameover test keeps a level that is already decided from being won here.
  if (!_gameover && _currentBirdNum >= _birdNum) {
    levelWon();
    level::endScene(gameObject());
  }
}

std::vector<TouchTakerKind> SceneCity::collectibleOrder() const {
  return {TouchTakerKind::SecretItem};
}

City2::City2() {
  gameDuration = 10.0f;
}

void City2::levelStart() {
  // The upper bound is exclusive for whole numbers, hence 3 to 7 birds.
  _birdNum = Random::Range(3, 8);
  level::resetSteps(_progress, _birdNum);
  const float r = Random::value();
  // This equals 2 - r. With r = 0.5 it is 1.5 seconds, and each wait is then drawn between 0.75
  // and 1.5 seconds. r is drawn once, so the pace holds for the whole level.
  const float longest = r + 2.0f * (1.0f - r);
  StartCoroutine(spawn::spawnLoop(
      {[longest] { return Random::Range(0.5f * longest, longest); }, {}, false, true},
      [this] { generateBird(); }));
}

void City2::generateBird() {
  Camera* camera = Camera::main();
  GameObject* bird = _bird.get();
  if (camera == nullptr || bird == nullptr) return;
  spawn::Flight flight;
  flight.start = camera->ScreenToWorldPoint(screenPoint(1.0f, 0.3f, FLIGHT_DEPTH));
  flight.end =
      camera->ScreenToWorldPoint(screenPoint(Random::Range(0.0f, 0.5f), 1.0f, FLIGHT_DEPTH));
  Handle<GameObject> copy = Instantiate(*bird, flight.start, bird->transform().rotation());
  if (GameObject* c = copy.get()) c->SetActive(true);
  flight.duration = Random::Range(1.0f, 4.0f);
  flight.stopAfter = [](GameObject& o) { return o.transform().position().z > MAX_Z; };
  StartCoroutine(spawn::oneShotMover(copy, flight, {&_birdList, nullptr}));
}

bool City2::OnTap(const glm::vec3& touchPos) {
  GameObject* hit = firstOnRay(touchPos);
  if (hit == nullptr) return false;
  bool caught = false;
  for (const Handle<GameObject>& h : _birdList) {
    if (h.get() != hit) continue;
    auto* look = hit->GetComponent<SpriteRenderer>();
    // A caught bird stays in the list with its sprite off, so this test keeps it from being
    // counted twice.
    if (look == nullptr || !look->enabled()) continue;
    look->setEnabled(false);
    ++_currentBirdNum;
    level::showSteps(_progress, _currentBirdNum);
    level::playCaughtBird();
    caught = true;
    break;
  }
  // Reached after every tap that met a collider, whether or not it caught a bird; a tap that met
  // nothing has already returned.
  if (!_gameover && _currentBirdNum >= _birdNum) {
    levelWon();
    level::endScene(gameObject());
  }
  return caught;
}

void Traffic::Start() {
  const float a = Random::value();
  const float b = Random::value();
  if (auto* car = componentOf<SpriteRenderer>(_car0)) car->color = Color(a, a, a, 1.0f);
  if (auto* car = componentOf<SpriteRenderer>(_car1)) car->color = Color(b, b, b, 1.0f);
  StartCoroutine(CoTraffic());
}

Routine Traffic::CoTraffic() {
  const float r = Random::value();
  auto* drive = gameObject().GetComponent<Animator>();
  // Switched off before the wait, so that the cars hold still until it is over. The wait runs from
  // 9 seconds at r = 0 down to 0.1 at r = 1; r = 0.5 gives 4.55.
  if (drive != nullptr) drive->setEnabled(false);
  co_await WaitForSeconds(0.1f * r + 9.0f * (1.0f - r));
  if (drive != nullptr) drive->setEnabled(true);
}

void TrafficUV::Start() {
  if (auto* strip = gameObject().GetComponent<MeshRenderer>()) {
    strip->materialColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
  }
}

void TrafficUV::Update() {
  auto* strip = gameObject().GetComponent<MeshRenderer>();
  if (strip == nullptr) return;
  strip->textureOffset.x += speed * Time::deltaTime();
  // At speed 1 this happens about every five seconds. WRAP is a whole number of pictures, so on a
  // repeating texture only the small overshoot past 5 is lost in the jump.
  if (strip->textureOffset.x > WRAP) strip->textureOffset = glm::vec2(0.0f);
}

}  // namespace tess
