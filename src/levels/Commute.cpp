/*
 * Plays four levels in which levelStart sets the scene and OnTap answers false for a mistake. In
 * the tube level taps slow a train that TubeMove drives, and the verdict falls once it stands. The
 * vendor level keeps its progress in animator parameters, which must be set in a fixed order. The
 * pole level counts birds caught from a spawn loop. In the passenger level OnTap changes only a
 * distance and a flag: the girl coroutine answers the flag by placing her anew, and Update decides
 * the win from the distance.
 */
#include "levels/Commute.h"

#include <algorithm>
#include <cmath>

#include "collectibles/Unlock.h"
#include "core/AchievementRecorder.h"
#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"
#include "play/SpawnLoop.h"

namespace tess {

using level::componentOf;
using level::hit2D;
using level::isActive;
using level::normalised;
using level::playSound;
using level::setActive;

namespace {

float screenWidth() {
  return static_cast<float>(Screen::width());
}

float screenHeight() {
  return static_cast<float>(Screen::height());
}

}  // namespace

// ---- "Tube"

SceneTube::SceneTube() {
  gameDuration = 10.0f;
}

void SceneTube::levelStart() {
  buildTrain();
  // New figures come only while count is below maxCount; people() passes the same counter to the
  // mover, which ties the size of the crowd to the figures under way.
  StartCoroutine(spawn::spawnLoop(
      {[] { return Random::Range(0.1f, 0.5f); }, [this] { return count < maxCount; }},
      [this] { StartCoroutine(people()); }));
  StartCoroutine(TubeMove());
  GlobalObject* g = GlobalObject::Instance();
  if (static_cast<int>(g->pictureState.size()) > PICTURE_MARK) g->pictureState[PICTURE_MARK] = true;
}

// Lines the carriages up behind the head at equal steps and puts the tail one step after the last.
// With the front at x = 0, a width of 4 and three carriages, they stand at 4, 8 and 12 and the
// tail at 16. Without a head or carriage nothing is built, and doorAtGate then finds no door.
void SceneTube::buildTrain() {
  GameObject* head = _head.get();
  GameObject* carriage = _carriage.get();
  if (head == nullptr || carriage == nullptr) {
    log(gameObject().path(), ": the train needs its head and its carriage");
    return;
  }
  auto* look = carriage->GetComponent<SpriteRenderer>();
  const glm::vec3 front = head->transform().position();
  // The width is scaled by the head because the copies become its children and take on its scale.
  // A carriage without a sprite gives width 0, which puts all the copies on the head's own
  // position.
  const float width =
      (look != nullptr ? look->bounds().size().x : 0.0f) * head->transform().localScale().x;
  for (int k = 1; k <= _carriageCount; ++k) {
    Handle<GameObject> copy = Instantiate(*carriage, head);
    GameObject* c = copy.get();
    if (c == nullptr) continue;
    // Local scale 1 leaves the head's scale as the only one in play; both the spacing here and the
    // sum in doorAtGate count on that.
    c->transform().setLocalScale(glm::vec3(1.0f));
    c->transform().setPosition({front.x + static_cast<float>(k) * width, front.y, front.z});
    c->SetActive(true);
    _carriageList.push_back(copy);
  }
  if (GameObject* tail = _tail.get()) {
    tail->transform().setPosition(
        {front.x + static_cast<float>(_carriageCount + 1) * width, front.y, front.z});
  }
}

// Drives the train from the lead-in to the verdict. Braking is allowed only after the lead-in, the
// loop runs until taps have brought speed down to STOPPED, and the door position is then judged
// once, before the gate doors fade in and the level ends.
Routine SceneTube::TubeMove() {
  co_await WaitForSeconds(LEAD_IN);
  setActive(_hpBonus, false);
  _canStopTube = true;
  playSound(gameObject().handle());
  GlobalObject* g = GlobalObject::Instance();
  while (speed > STOPPED) {
    if (GameObject* head = _head.get()) {
      Transform& t = head->transform();
      const glm::vec3 local = t.localPosition();
      // A train that has run past the left limit comes round again at full speed 1, which undoes
      // the braking so far. The player has to bring it to a stop within one pass.
      if (local.x < WRAP_BELOW) {
        t.setLocalPosition({WRAP_TO, local.y, local.z});
        speed = 1.0f;
      }
      // One step a frame, not scaled by the frame time.
      if (!g->isPaused) t.setPosition(t.position() - glm::vec3(speed, 0.0f, 0.0f));
    }
    co_await WaitForNextFrame();
  }
  // Taken before the fade, so the result is fixed by where the train came to rest; the doors only
  // delay its announcement.
  const bool success = doorAtGate();

  auto* left = componentOf<SpriteRenderer>(_gateLeft);
  auto* right = componentOf<SpriteRenderer>(_gateRight);
  float t = 0.0f;
  while (t < DOOR_FADE) {
    const float a = std::clamp(t / DOOR_FADE, 0.0f, 1.0f);
    if (left != nullptr) left->color = Color(a, a, a, a);
    if (right != nullptr) right->color = Color(a, a, a, a);
    t += Time::deltaTime();
    co_await WaitForNextFrame();
  }

  if (success) {
    levelWon();
    level::endScene(gameObject());
    log("OK!!!");
  } else {
    levelLost();
    g->GameOverWithType(0);
    log("Failed!!!");
  }
}

// True when at least one carriage door stands within DOOR_TOLERANCE of either gate half. Missing
// carriages and gates are skipped, and a carriage without a box collider is measured from its own
// origin.
bool SceneTube::doorAtGate() const {
  const GameObject* head = _head.get();
  if (head == nullptr) return false;
  const float headX = head->transform().position().x;
  const float headScale = head->transform().localScale().x;
  const GameObject* right = _gateRight.get();
  const GameObject* left = _gateLeft.get();
  for (const Handle<GameObject>& h : _carriageList) {
    const GameObject* c = h.get();
    if (c == nullptr) continue;
    const auto* door = c->GetComponent<BoxCollider2D>();
    const float offset = door != nullptr ? door->offset.x : 0.0f;
    // Turns the door's place in the head's space into a world x. With the head at 2, its scale 2,
    // the carriage at local 3 and a door offset of 0.5, the door is at 2 + 3.5 * 2 = 9. This
    // presumes an unrotated head without a scaled parent.
    const float doorX = headX + (c->transform().localPosition().x + offset) * headScale;
    if (right != nullptr && std::abs(doorX - right->transform().position().x) < DOOR_TOLERANCE) {
      return true;
    }
    if (left != nullptr && std::abs(doorX - left->transform().position().x) < DOOR_TOLERANCE) {
      return true;
    }
  }
  return false;
}

bool SceneTube::OnTap(const glm::vec3& touchPos) {
  // A train that stands still takes no brake: the tap is neither right nor wrong.
  if (speed <= STOPPED) return true;
  if (!_canStopTube || !isActive(_touchArea)) return false;
  if (!hit2D(_touchArea, touchPos)) return false;
  // Each tap halves the speed: 1, 0.5, 0.25 and so on. Halving never reaches zero by itself in a
  // few taps, which is why the train counts as standing at STOPPED and not at 0.
  speed = std::max(speed * 0.5f, 0.0f);
  return true;
}

void SceneTube::Update() {
  LevelController::Update();
  // The train's noise fades as it slows.
  if (auto* noise = gameObject().GetComponent<AudioSource>()) noise->volume = std::max(speed, 0.0f);
}

// Sends one silhouette across the platform. The index is drawn from 0 to 5, and one beyond the
// list sends nobody this time. A figure without an entry in _directionList gets a zero direction
// and so stays where it appeared for the length of its flight.
Routine SceneTube::people() {
  const int i = Random::Range(0, 6);
  Camera* camera = Camera::main();
  if (camera == nullptr || i >= static_cast<int>(_peopleList.size())) co_return;
  GameObject* figure = _peopleList[static_cast<size_t>(i)].get();
  if (figure == nullptr) co_return;
  const glm::vec3 direction = i < static_cast<int>(_directionList.size())
                                  ? normalised(_directionList[static_cast<size_t>(i)])
                                  : glm::vec3(0.0f);
  spawn::Flight flight;
  flight.start = camera->ScreenToWorldPoint(
      {Random::Range(0.0f, screenWidth()), 0.27f * screenHeight(), 1.0f});
  Handle<GameObject> copy = Instantiate(*figure, flight.start, figure->transform().rotation());
  if (GameObject* c = copy.get()) {
    c->SetActive(true);
    c->transform().setLocalScale(glm::vec3(SILHOUETTE_SCALE));
    if (auto* look = c->GetComponent<SpriteRenderer>()) look->color = SILHOUETTE_COLOR;
    // A silhouette never catches a tap.
    if (auto* outline = c->GetComponent<PolygonCollider2D>()) outline->setEnabled(false);
  }
  flight.end = flight.start + direction * Random::Range(5.0f, 10.0f);
  flight.duration = Random::Range(0.25f, 0.5f);
  co_await spawn::oneShotMover(copy, flight, {&_peopleList, &count});
}

// ---- "Vendor"

SceneVendor::SceneVendor() {
  gameDuration = 10.0f;
}

void SceneVendor::levelStart() {
  if (auto* hum = gameObject().GetComponent<AudioSource>()) hum->PlayDelayed(2.0f);
}

// Takes the machine through selection, coin and water. The animator's "Ready", "Coin" and "Get"
// hold the progress, so no step is stored in the class itself.
bool SceneVendor::OnTap(const glm::vec3& touchPos) {
  Animator* a = animator();
  // Reads as false without an animator, in which case the coin is always a mistake and the level
  // cannot be won.
  const auto param = [a](const char* name) { return a != nullptr && a->GetBool(name); };
  if (isActive(_btnNum) && hit2D(_btnNum, touchPos)) {
    setAnimBool("Ready", true);
    return true;
  }
  if (isActive(_btnCoin) && hit2D(_btnCoin, touchPos)) {
    // The coin before the selection is a mistake.
    if (!param("Ready")) return false;
    if (auto* reveal = componentOf<Unlock>(_unlock)) reveal->showOnce();
    playSound(_btnCoin);
    if (auto* pour = componentOf<AudioSource>(_btnWater)) pour->PlayDelayed(1.0f);
    setAnimBool("Coin", true);
    return true;
  }
  // Before the coin this condition fails and the tap falls through to the final false, so touching
  // the water too early is a mistake as well.
  if (isActive(_btnWater) && hit2D(_btnWater, touchPos) && param("Coin")) {
    setAnimBool("Get", true);
    levelWon();
    level::grade(AchievementType::ACH_VENDOR, 100);
    return true;
  }
  return false;
}

std::vector<TouchTakerKind> SceneVendor::collectibleOrder() const {
  return {TouchTakerKind::SecretItem, TouchTakerKind::Monolog};
}

// ---- "ScenePole"

Pole::Pole() {
  gameDuration = 10.0f;
}

void Pole::levelStart() {
  _birdNum = Random::Range(3, 8);
  level::resetSteps(_progress, _birdNum);
  const float v = Random::value();
  // Drawn once and captured by value, so the birds of one level come at an even pace between 0.25
  // and 1.75 seconds; v = 0.5 gives 1 second.
  const float delay = 0.25f * v + 1.75f * (1.0f - v);
  StartCoroutine(
      spawn::spawnLoop({[delay] { return delay; }, {}, false, true}, [this] { generateBird(); }));
}

void Pole::generateBird() {
  Camera* camera = Camera::main();
  GameObject* bird = _bird.get();
  if (camera == nullptr || bird == nullptr) return;
  spawn::Flight flight;
  // The bird starts on the bottom edge of the screen, away from the sides, and rises straight up
  // by RISE world units. The random duration therefore sets only its speed.
  flight.start =
      camera->ScreenToWorldPoint({Random::Range(0.15f, 0.85f) * screenWidth(), 0.0f, FLIGHT_DEPTH});
  flight.end = flight.start + glm::vec3(0.0f, RISE, 0.0f);
  Handle<GameObject> copy = Instantiate(*bird, flight.start, bird->transform().rotation());
  if (GameObject* c = copy.get()) c->SetActive(true);
  flight.duration = Random::Range(2.5f, 5.5f);
  flight.stopAfter = [](GameObject& o) { return o.transform().position().z > MAX_Z; };
  StartCoroutine(spawn::oneShotMover(copy, flight, {&_birdList, nullptr}));
}

bool Pole::OnTap(const glm::vec3& touchPos) {
  bool caught = false;
  for (const Handle<GameObject>& h : _birdList) {
    auto* look = componentOf<SpriteRenderer>(h);
    // Birds already caught are still listed with their sprite off; skipping them keeps each from
    // counting twice and lets a tap reach a visible bird behind.
    if (look == nullptr || !look->enabled() || !hit2D(h, touchPos)) continue;
    // The bird vanishes; its copy flies on unseen until its flight ends.
    look->setEnabled(false);
    ++_currentBirdNum;
    level::showSteps(_progress, _currentBirdNum);
    level::playCaughtBird();
    caught = true;
    break;
  }
  if (_currentBirdNum >= _birdNum) {
    levelWon();
    level::endScene(gameObject());
  }
  return caught;
}

// ---- "ScenePassenger"

Passenger::Passenger() {
  gameDuration = 10.0f;
}

void Passenger::levelStart() {
  _girlX = Random::Range(0.25f, 0.75f) * screenWidth();
  _dist = _maxDist;
  // The listed passengers serve only as templates for people(), which switches on its copies.
  for (const Handle<GameObject>& t : _passengerList) setActive(t, false);
  _height = 0.15f * screenHeight();
  StartCoroutine(spawn::spawnLoop(
      {[] { return Random::Range(1.0f, 3.0f); }, [this] { return count < maxCount; }},
      [this] { StartCoroutine(people()); }));
  StartCoroutine(girl());
}

// Places the girl _dist beyond the near plane, then bobs and scales her each frame. When a tap
// raises _resetGirl, this routine starts a successor that places her at the new distance, and ends
// itself, so that one routine at a time moves her.
Routine Passenger::girl() {
  Camera* camera = Camera::main();
  GameObject* g = _girl.get();
  if (camera == nullptr || g == nullptr) co_return;
  glm::vec3 place = camera->ScreenToWorldPoint({_girlX, _height, camera->nearClipPlane});
  place.z += _dist;
  g->transform().setPosition(place);
  float t = 0.0f;
  GlobalObject* game = GlobalObject::Instance();
  while (true) {
    if (_resetGirl) {
      // Cleared before the successor starts; otherwise that one would find the flag still set and
      // restart in turn.
      _resetGirl = false;
      StartCoroutine(girl());
      co_return;
    }
    if (!game->isPaused) {
      // Time counts only while the game is not paused, so the bob goes on from the same phase
      // afterwards. The sine below makes two full swings per second of t.
      t += Time::deltaTime();
      Transform& tr = g->transform();
      glm::vec3 local = tr.localPosition();
      // A small bob, added every frame.
      local.y += 0.0075f * std::sin(t * 2.0f * 3.14159265f * 2.0f);
      tr.setLocalPosition(local);
      const float s =
          GlobalObject::p2s(tr.position().z, camera->transform().position().z, 0.5f, 1.25f, 30.0f);
      tr.setLocalScale(glm::vec3(s));
    }
    co_await WaitForNextFrame();
  }
}

Routine Passenger::people() {
  const int i = Random::Range(0, 6);
  Camera* camera = Camera::main();
  if (camera == nullptr || i >= static_cast<int>(_passengerList.size())) co_return;
  GameObject* figure = _passengerList[static_cast<size_t>(i)].get();
  if (figure == nullptr) co_return;
  const glm::vec3 direction = i < static_cast<int>(_directionList.size())
                                  ? normalised(_directionList[static_cast<size_t>(i)])
                                  : glm::vec3(0.0f);
  spawn::Flight flight;
  flight.start = camera->ScreenToWorldPoint(
      {Random::Range(0.0f, screenWidth()), 0.3f * screenHeight(), camera->nearClipPlane});
  flight.start.z += Random::Range(1.0f, 5.0f);
  Handle<GameObject> copy = Instantiate(*figure, flight.start, figure->transform().rotation());
  if (GameObject* c = copy.get()) c->SetActive(true);
  flight.end = flight.start + direction * Random::Range(2.0f, 4.0f);
  flight.duration = Random::Range(0.2f, 0.6f);
  const float cameraZ = camera->transform().position().z;
  // The scale is worked out anew after each move, because the passenger's z may change along the
  // way. The camera's z is captured once, at the start of the flight.
  flight.afterMove = [cameraZ](GameObject& o) {
    const float s = GlobalObject::p2s(o.transform().position().z, cameraZ, 0.35f, 1.75f, 30.0f);
    o.transform().setLocalScale(glm::vec3(s));
  };
  co_await spawn::oneShotMover(copy, flight, {&_peopleList, &count});
}

bool Passenger::OnTap(const glm::vec3& touchPos) {
  // Raised for a miss too, since both outcomes change _dist and she has to be placed again. The
  // routine sees the flag on its next pass, after _dist has been updated below.
  _resetGirl = true;
  if (hit2D(_girl, touchPos)) {
    _dist -= STEP;
    return true;
  }
  // Any other collider (a passenger in front of her) or none: she is lost in the crowd again.
  _dist = _maxDist;
  return false;
}

void Passenger::Update() {
  // Paused, the whole step stands still, the timer included.
  if (GlobalObject::Instance()->isPaused) return;
  LevelController::Update();
  // Each hit takes STEP off the distance and a miss restores all of it, so only an unbroken run of
  // hits gets here.
  if (_dist <= WON_DIST && !_gameover) {
    levelWon();
    level::endScene(gameObject());
  }
}

std::vector<TouchTakerKind> Passenger::collectibleOrder() const {
  return {TouchTakerKind::Monolog, TouchTakerKind::HPBonus};
}

}  // namespace tess
