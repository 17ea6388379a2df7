/*
 * Runs four tap puzzles on one pattern: levelStart, where a level has one, deals a random layout,
 * OnTap changes the state and tells whether the tap was right, and the change that completes the
 * puzzle reports the win and the grade. Balloon wins from a coroutine, once enough balloons have
 * reached the top, and ends its scene there; the other three win inside OnTap and leave endScene
 * to a coEnding coroutine that waits first. Colliders are switched off as objects are used up, so
 * that a balloon, rose or letter is not taken twice.
 */
#include "levels/Keepsake.h"

#include <algorithm>

#include "core/AchievementType.h"
#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"

namespace tess {

using level::componentOf;
using level::endScene;
using level::grade;
using level::hit2D;
using level::hit3D;
using level::setActive;
using level::setCollider2D;

namespace {

constexpr int WON = 100;

void setBoxCollider(GameObject& object, bool on) {
  if (auto* box = object.GetComponent<BoxCollider>()) box->setEnabled(on);
}

}  // namespace

// ---- Balloon

void Balloon::levelStart() {
  const int n = static_cast<int>(_balloonList.size());
  _bollon0 = Random::Range(0, n);
  const int a = Random::Range(1, n - 1);
  if (n > 1) {
    // Picks a second index that differs from the first. As a lies between 1 and n - 2, adding it
    // modulo n - 1 cannot lead back to _bollon0: with five balloons, 3 and a = 2 give 5 % 4 = 1,
    // and 4 and a = 3 give 7 % 4 = 3.
    _bollon1 = (_bollon0 + a) % (n - 1);
  } else {
    log(gameObject().path(), ": the balloon level needs at least three balloons, it has ", n);
    _bollon1 = _bollon0;
  }
  for (int i = 0; i < n; ++i) {
    const Handle<GameObject>& balloon = _balloonList[static_cast<size_t>(i)];
    if (stays(i)) {
      if (auto* anim = componentOf<Animator>(balloon)) anim->SetBool(STAY_PARAMETER, true);
    }
    StartCoroutine(coStartSway(balloon));
  }
}

Routine Balloon::coStartSway(Handle<GameObject> balloon) {
  // Half a second at a speed between 1 and 5 carries the animation forward by 0.5 to 2.5 seconds,
  // which spreads the balloons over the sway before all return to normal speed.
  if (auto* anim = componentOf<Animator>(balloon)) anim->speed = 1.0f + 4.0f * Random::value();
  co_await WaitForSeconds(0.5f);
  if (auto* anim = componentOf<Animator>(balloon)) anim->speed = 1.0f;
}

bool Balloon::OnTap(const glm::vec3& touchPos) {
  for (size_t i = 0; i < _balloonList.size(); ++i) {
    const Handle<GameObject>& balloon = _balloonList[i];
    if (!hit2D(balloon, touchPos)) continue;
    // A staying balloon is a wrong tap.
    if (stays(static_cast<int>(i))) return false;
    // Switched off before the flight starts, so a second tap cannot launch the same balloon again
    // and count it twice.
    setCollider2D(balloon, false);
    StartCoroutine(coFly(balloon));
    return true;
  }
  return false;
}

Routine Balloon::coFly(Handle<GameObject> balloon) {
  while (GameObject* b = balloon.get()) {
    if (b->transform().position().y >= FLIGHT_TOP) break;
    // A step a frame; a paused level holds the balloon where it is.
    if (!GlobalObject::timeStandsStill())
      b->transform().setPosition(b->transform().position() + glm::vec3(0.0f, FLIGHT_STEP, 0.0f));
    co_await WaitForNextFrame();
  }
  // A balloon destroyed on its way up is not counted.
  if (!balloon) co_return;
  ++_flyCount;
  // Counts arrivals, not taps: with five balloons the win comes as the third reaches the top. The
  // _gameover test keeps the win from being reported twice.
  if (!_gameover && _flyCount >= static_cast<int>(_balloonList.size()) - 2) {
    endScene(gameObject());
    levelWon();
    grade(AchievementType::ACH_BALLOON, WON);
  }
}

// ---- FlowerScene

bool FlowerScene::OnTap(const glm::vec3& touchPos) {
  const int n = static_cast<int>(_roseList.size());
  int h = -1;
  for (int i = 0; i < n && h < 0; ++i) {
    if (hit2D(_roseList[static_cast<size_t>(i)], touchPos)) h = i;
  }
  if (h >= 0) {
    bloom(h);
    // A few more open with it; one that is open already is counted again.
    const int k = Random::Range(0, n - _bloomCount);
    for (int i = 1; i <= k; ++i) bloom((h + i) % (k + 1));
  }
  if (_bloomCount >= n) {
    StartCoroutine(coEnding());
    levelWon();
    grade(AchievementType::ACH_FLOWER, WON);
  }
  return h >= 0;
}

void FlowerScene::bloom(int index) {
  const Handle<GameObject>& rose = _roseList[static_cast<size_t>(index)];
  if (auto* anim = componentOf<Animator>(rose)) anim->SetBool(BLOOM_PARAMETER, true);
  // An open rose no longer takes taps, though it can still be opened again as one of the extras.
  setCollider2D(rose, false);
  ++_bloomCount;
}

Routine FlowerScene::coEnding() {
  co_await WaitForSeconds(ENDING_DELAY);
  endScene(gameObject());
}

// ---- MilkScene

void MilkScene::levelStart() {
  _sunID = Random::Range(0, static_cast<int>(_sunList.size()));
  if (_sunID < static_cast<int>(_sunList.size()))
    setActive(_sunList[static_cast<size_t>(_sunID)], true);
}

bool MilkScene::OnTap(const glm::vec3& touchPos) {
  bool accepted = false;
  if (hit2D(_drink, touchPos)) {
    accepted = tapDrink();
    place(_drink, _drinkID);
  } else if (hit2D(_milk, touchPos)) {
    accepted = tapMilk();
    place(_milk, _milkID);
  }
  // Tested after the move. With the sun at 1, a tap on the drink turns slots 0 and 3 into 1 and 3,
  // and a tap on the milk then gives 1 and 2, which wins.
  if (_drinkID == _sunID && _milkID == _sunID + 1) {
    levelWon();
    grade(AchievementType::ACH_MILK, WON);
    StartCoroutine(coEnding());
  }
  return accepted;
}

bool MilkScene::tapDrink() {
  // Keeps the drink left of the milk: it advances only into a free slot. Next to the milk it jumps
  // back instead, and at slot 0 there is nowhere to go, so the tap counts as wrong.
  if (_drinkID + 1 != _milkID) {
    ++_drinkID;
  } else if (_drinkID != FIRST_SLOT) {
    // The milk stands in the way: the drink goes back to the first slot.
    _drinkID = FIRST_SLOT;
  } else {
    return false;
  }
  return true;
}

bool MilkScene::tapMilk() {
  // The mirror of tapDrink: the milk steps left into a free slot, returns to the last slot when
  // the drink blocks it, and refuses the tap if it already stands there.
  if (_milkID - 1 != _drinkID) {
    --_milkID;
  } else if (_milkID != LAST_SLOT) {
    _milkID = LAST_SLOT;
  } else {
    return false;
  }
  return true;
}

void MilkScene::place(const Handle<GameObject>& object, int slot) {
  GameObject* o = object.get();
  // A slot outside the list leaves the object where it stands, although its slot number has
  // changed.
  if (o == nullptr || slot < 0 || slot >= static_cast<int>(_posList.size())) return;
  if (GameObject* at = _posList[static_cast<size_t>(slot)].get()) {
    o->transform().setPosition(at->transform().position());
  }
}

Routine MilkScene::coEnding() {
  Handle<GameObject> sun;
  if (_sunID >= 0 && _sunID < static_cast<int>(_sunList.size()))
    sun = _sunList[static_cast<size_t>(_sunID)];
  float elapsed = 0.0f;
  while (elapsed < SUN_GROW_SECONDS) {
    const float t = std::clamp(elapsed / SUN_GROW_SECONDS, 0.0f, 1.0f);
    // The scale is set outright, starting from 1, and not multiplied onto the sun's own. Without a
    // sun the time still runs, so the scene ends all the same.
    if (GameObject* s = sun.get())
      s->transform().setLocalScale(glm::vec3(1.0f + 0.35f * t, 1.0f + 0.5f * t, 1.0f + 0.35f * t));
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  endScene(gameObject());
}

// ---- LetterScene

void LetterScene::levelStart() {
  std::vector<Handle<GameObject>> work = _letterList;
  _rankLetterList.clear();
  _cloneRankLetterList.clear();
  int layer = FIRST_LAYER;
  while (!work.empty()) {
    // Drawing from a shrinking copy shuffles the letters without repeats and leaves _letterList as
    // it was. Later draws get higher layers: three letters receive 5, 6 and 7, and the last one
    // lies on top.
    const int i = Random::Range(0, static_cast<int>(work.size()));
    Handle<GameObject> letter = work[static_cast<size_t>(i)];
    work.erase(work.begin() + i);
    GameObject* l = letter.get();
    if (l == nullptr) continue;
    if (auto* sprite = l->GetComponent<SpriteRenderer>()) sprite->sortingOrder = layer;
    ++layer;
    // Done before the copy is made, so that the copies, and the letters rebuilt from them, start
    // with the collider off as well.
    setBoxCollider(*l, false);
    _rankLetterList.push_back(letter);
    // The copy keeps the letter's place in the pile for a rebuild.
    Handle<GameObject> copy = Instantiate(*l, l->parent());
    if (GameObject* c = copy.get()) c->SetActive(false);
    _cloneRankLetterList.push_back(copy);
  }
  openTop();
  GlobalObject* g = GlobalObject::Instance();
  if (PICTURE_MARK < static_cast<int>(g->pictureState.size())) g->pictureState[PICTURE_MARK] = true;
}

bool LetterScene::OnTap(const glm::vec3& touchPos) {
  if (!_rankLetterList.empty() && hit3D(_rankLetterList.back(), touchPos)) {
    GameObject* top = _rankLetterList.back().get();
    // Taken off the list before the test for an empty pile, so the last letter wins at once and
    // otherwise openTop finds the next one.
    _rankLetterList.pop_back();
    take(*top);
    if (_rankLetterList.empty()) {
      levelWon();
      grade(AchievementType::ACH_LETTER, WON);
      StartCoroutine(coEnding());
    } else {
      openTop();
    }
    return true;
  }
  // A tap that misses the top letter costs all progress and counts as wrong.
  rebuildPile();
  return false;
}

void LetterScene::take(GameObject& letter) {
  setActive(_hpBonus, false);
  if (GameObject* target = _target.get()) {
    // Parent first, then the local position: zero is meant relative to the target, so the letter
    // lands exactly on it.
    letter.SetParent(target, false);
    letter.transform().setLocalPosition(glm::vec3(0.0f));
    letter.transform().setRotation(target->transform().rotation());
  }
  if (auto* sprite = letter.GetComponent<SpriteRenderer>()) sprite->sortingOrder = _newLayer;
  // Each letter taken is drawn above those taken before it.
  ++_newLayer;
  setBoxCollider(letter, false);
}

void LetterScene::rebuildPile() {
  if (GameObject* target = _target.get()) {
    // Clears everything below the target, so nothing but taken letters may be placed there.
    for (const auto& taken : target->children()) Destroy(taken.get());
  }
  for (const Handle<GameObject>& letter : _rankLetterList) Destroy(letter.get());
  _rankLetterList.clear();
  for (const Handle<GameObject>& copy : _cloneRankLetterList) {
    GameObject* c = copy.get();
    if (c == nullptr) continue;
    // Instantiates from the hidden copy instead of using it up, so the pile can be rebuilt any
    // number of times in the dealt order.
    Handle<GameObject> letter = Instantiate(*c, c->parent());
    if (GameObject* l = letter.get()) l->SetActive(true);
    _rankLetterList.push_back(letter);
  }
  openTop();
}

void LetterScene::openTop() {
  if (_rankLetterList.empty()) return;
  // Only the top letter gets its collider; the ones below stay closed until it is taken.
  if (GameObject* top = _rankLetterList.back().get()) setBoxCollider(*top, true);
}

Routine LetterScene::coEnding() {
  co_await WaitForSeconds(ENDING_DELAY);
  endScene(gameObject());
}

}  // namespace tess
