/*
 * Runs three levels: a ride steered by touches, a single pick among vehicles, and a star pick that
 * follows two set-up taps. In the ride one hook counts touches for speed and another flips the
 * sideways drift; ride() turns both into a velocity every frame and decides the result, sharing
 * _gameover with the collision watch so that a decided ride is not decided again. The two picks
 * compare the tapped target with the variant stored for their drawing and go on to levelWon or
 * wrongPick. Bridge accepts a star only after its coroutine has brought out the last one.
 */
#include "levels/BicycleBridge.h"

#include <algorithm>
#include <limits>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"
#include "play/SpawnLoop.h"

namespace tess {

using level::componentOf;
using level::firstOnRay;
using level::hit2D;
using level::setActive;

namespace {

// The box collider of a target is switched on.
bool boxOn(const Handle<GameObject>& target) {
  // A target without a 2D box counts as switched off, so callers need no check of their own.
  const auto* box = componentOf<BoxCollider2D>(target);
  return box != nullptr && box->enabled();
}

void lightsOut(const Handle<LightShafts>& shafts) {
  if (LightShafts* s = shafts.get()) s->setEnabled(false);
}

}  // namespace

// ---- "Bicycle"

Bicycle::Bicycle() {
  gameDuration = 10.0f;
}

void Bicycle::levelStart() {
  StartCoroutine(
      spawn::spawnLoop({[] { return Random::Range(0.2f, 2.0f); }, {}, false, false}, [this] {
        // Every tree runs in a coroutine of its own, so several can be on the road at once. A draw
        // of 0 gives a right tree, anything else a left one.
        StartCoroutine(tree(Random::Range(0, 2) == 0 ? eTreeType::Right : eTreeType::Left));
      }));
  StartCoroutine(coBell());
}

// Rings once at the start, then after each wait of five seconds plus one frame. The loop has no
// exit of its own.
Routine Bicycle::coBell() {
  while (true) {
    level::playSound(gameObject().handle());
    co_await WaitForSeconds(BELL_SECONDS);
    co_await WaitForNextFrame();
  }
}

// Copies a template and moves the copy along the road until it reaches TREE_END_Z. The template
// itself is not moved, because its x also marks the road edge that ride() tests.
Routine Bicycle::tree(eTreeType type) {
  GameObject* original = (type == eTreeType::Left ? _treeLeft : _treeRight).get();
  if (original == nullptr) co_return;
  Handle<GameObject> copy =
      Instantiate(*original, original->transform().position(), original->transform().rotation());
  GameObject* t = copy.get();
  if (t == nullptr) co_return;
  glm::vec3 p = t->transform().position();
  // Shifts the tree by up to 2 units to either side: a draw of 0 adds 2, 0.5 leaves x alone and 1
  // subtracts 2.
  p.x += 2.0f - 4.0f * Random::value();
  t->transform().setPosition(p);
  t->SetActive(true);
  // The handle is resolved again after every wait, because the copy may have been destroyed while
  // the coroutine slept.
  while ((t = copy.get()) != nullptr && t->transform().position().z < TREE_END_Z) {
    // A paused ride holds its trees where they are, as it holds the bicycle.
    if (GlobalObject::timeStandsStill()) {
      co_await WaitForNextFrame();
      continue;
    }
    Transform& tr = t->transform();
    const GameObject* bike = _bicycle.get();
    // The bicycle travels towards smaller z, so a positive difference means it has already passed
    // the tree. Without a bicycle the tree stays fully opaque.
    const float behind = bike != nullptr ? tr.position().z - bike->transform().position().z : 0.0f;
    if (auto* look = t->GetComponent<SpriteRenderer>()) {
      // Trees fade out behind the rider: 100 units behind gives an alpha of 0.5, and 200 or more
      // gives 0. Trees still ahead have a negative distance, which is clamped to 0 and keeps them
      // opaque.
      look->color.a = std::max(1.0f - 2.0f * std::max(behind / TREE_END_Z, 0.0f), 0.0f);
    }
    // One unit a frame, not scaled by the frame time.
    tr.setPosition(tr.position() + glm::vec3(0.0f, 0.0f, 1.0f));
    co_await WaitForNextFrame();
  }
  Destroy(copy);
}

// Does not call the base version, which is how the collectibles are left out. ride() reads the
// count each frame, and nothing in this class lowers it.
bool Bicycle::offerToCollectibles(const glm::vec3&) {
  ++_tapCount;
  return false;
}

bool Bicycle::OnTap(const glm::vec3& touchPos) {
  // Any other object hit by the ray makes the method return false, even where the bicycle's
  // picture lies under the touch.
  GameObject* hit = firstOnRay(touchPos);
  // The bicycle is touched where the player sees it: its collider, or anywhere on its picture
  // that no other collider covers.
  if (hit == _bicycle.get() || (hit == nullptr && onBicyclePicture(touchPos))) {
    _rotate = -_rotate;
    return true;
  }
  // A touch on nothing still speeds the ride up and is no mistake.
  return hit == nullptr;
}

bool Bicycle::onBicyclePicture(const glm::vec3& touchPos) const {
  const GameObject* bike = _bicycle.get();
  const Camera* camera = Camera::main();
  const auto* look = bike != nullptr ? bike->GetComponent<SpriteRenderer>() : nullptr;
  if (camera == nullptr || look == nullptr || !look->enabled()) return false;
  // The picture faces the camera, so its box's corners on the screen span exactly the picture.
  const Bounds box = look->bounds();
  // Both start at the opposite extreme so that the first corner replaces them. lowest() is needed
  // because min() of a float is the smallest positive normal value, not the most negative one.
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner choose the signs of x, y and z: corner 5 is binary 101 and gives
    // (1, -1, 1).
    const glm::vec3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                         (corner & 4) != 0 ? 1.0f : -1.0f);
    const glm::vec3 on = camera->WorldToScreenPoint(box.center + box.extents * sign);
    low = glm::min(low, glm::vec2(on));
    high = glm::max(high, glm::vec2(on));
  }
  return touchPos.x >= low.x && touchPos.x <= high.x && touchPos.y >= low.y && touchPos.y <= high.y;
}

void Bicycle::Update() {
  // The override replaces the base's frame work, so it has to be called here.
  LevelController::Update();
  ride();
}

void Bicycle::ride() {
  GameObject* bike = _bicycle.get();
  if (bike == nullptr) return;
  // The sideways gain stops growing at ten touches, while the forward speed has no cap. With
  // _rotate at 4, five touches give a drift of 6 and a z speed of -7.5; twenty give 8 and -30.
  // With no touches the bicycle only drifts.
  const float c = std::min(static_cast<float>(_tapCount) / 10.0f, 1.0f);
  if (auto* body = bike->GetComponent<Rigidbody>()) {
    body->velocity = {_rotate * (1.0f + c), 0.0f, -1.5f * static_cast<float>(_tapCount)};
  }
  const glm::vec3 at = bike->transform().position();
  const GameObject* left = _treeLeft.get();
  const GameObject* right = _treeRight.get();
  // Tested before the finish and left with a return, so a bicycle that is off the road and past
  // the end in the same frame loses. With the left template at x = -6, the ride is lost below x =
  // -11.
  if (!_gameover && ((left != nullptr && at.x < left->transform().position().x - OFF_ROAD) ||
                     (right != nullptr && at.x > right->transform().position().x + OFF_ROAD))) {
    levelLost();
    GlobalObject::Instance()->GameOverWithType(0);
    return;
  }
  if (at.z < 0.0f && !_gameover) {
    levelWon();
    level::endScene(gameObject());
  }
}

void BicycleGirl::OnCollisionEnter(const std::string&) {
  // One ride costs one heart: once the ride is decided (won, off the road, or a collision a
  // moment ago while the game-over screen loads) a further collision changes nothing.
  if (auto* ride = gameObject().GetComponentInParent<Bicycle>()) {
    if (ride->_gameover) return;
    // This also silences ride(), whose loss and win tests both require _gameover to be false.
    ride->_gameover = true;
  }
  GlobalObject::Instance()->GameOverWithType(0);
}

// ---- "Bicycle2"

Bicycle2::Bicycle2() {
  gameDuration = 10.0f;
}

bool Bicycle2::OnTap(const glm::vec3& touchPos) {
  // The position in this list is the pick's number, which the variant and the hint texts below
  // rely on: 0 bicycle, 1 first car, 2 second car.
  const int picked = pickAt({_bicycle, _Car, _Car2}, touchPos);
  if (picked == NO_PICK) return false;
  const int v = drawnVariant(DRAWING);
  // Any variant other than 0 or 1 makes the second car the right answer.
  const int right = v == 0 ? 0 : (v == 1 ? 1 : 2);
  if (picked == right) {
    setAnimBool("NextLevel", true);
    levelWon();
    return true;
  }
  setActive(picked == 0 ? ftsBicycle : (picked == 1 ? ftsCar : ftsCar2), true);
  wrongPick();
  lightsOut(ss);
  return true;
}

std::vector<TouchTakerKind> Bicycle2::collectibleOrder() const {
  return {TouchTakerKind::Monolog, TouchTakerKind::HPBonus};
}

// ---- "Bridge"

Bridge::Bridge() {
  gameDuration = 10.0f;
}

void Bridge::OnEnterStarsState() {
  StartCoroutine(StarBlink());
}

Routine Bridge::StarBlink() {
  co_await WaitForSeconds(STARS_WAIT);
  for (const Handle<GameObject>& star : _starList) {
    setActive(star, true);
    co_await WaitForSeconds(STAR_STEP);
  }
  _starShown = true;
}

bool Bridge::OnTap(const glm::vec3& touchPos) {
  // The boy and the lamp can be tapped in either order; no order is kept here.
  if (!_starShown) {
    if (boxOn(_boy) && hit2D(_boy, touchPos)) {
      setAnimBool("Go", true);
      return true;
    }
    if (boxOn(_light) && hit2D(_light, touchPos)) {
      setAnimBool("TurnOn", true);
      return true;
    }
    return false;
  }
  const int v = drawnVariant(DRAWING);
  // Variant 1 makes the star at index 3 the right one. A variant outside 0 to 2 leaves no star as
  // the right one.
  const int right = (v >= 0 && v <= 2) ? FIRST_DRAWN_STAR + v : NO_PICK;
  // The first star hit in list order decides, so where stars overlap the lower index wins.
  for (size_t k = 0; k < _starList.size(); ++k) {
    if (!boxOn(_starList[k]) || !hit2D(_starList[k], touchPos)) continue;
    if (static_cast<int>(k) == right) {
      setAnimBool("NextLevel", true);
      levelWon();
      return true;
    }
    wrongPick();
    lightsOut(ss);
    // The wrong star is also a wrong tap.
    return false;
  }
  return false;
}

}  // namespace tess
