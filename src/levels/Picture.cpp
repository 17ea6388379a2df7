/*
 * Deals four pictures onto four papers, swaps the papers the player picks and watches for the
 * right order. _paperID carries the first pick over to the second tap, and isMoving closes the
 * level to touches while ExchangePictures() runs. The order of _paperList is the slot order, so a
 * swap must exchange list entries as well as positions. CheckSquence() reads that list both to
 * reject a solved deal and, from levelIdle(), to find the win; PictureGuide only reads the same
 * state.
 */
#include "levels/Picture.h"

#include <algorithm>
#include <string>

#include "core/AchievementRecorder.h"
#include "core/GlobalObject.h"
#include "framework/SceneFadeInOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"

namespace tess {

using level::componentOf;
using level::hit3D;
using level::setActive;

namespace {

// Gives the object's own sprite, and those of its direct children, this sorting order.
void setSortingOrder(GameObject& object, int order) {
  // A picture is a child of its paper, so both must change layer together or one would be drawn at
  // the old depth.
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
  for (const auto& child : object.children()) {
    if (auto* sprite = child->GetComponent<SpriteRenderer>()) sprite->sortingOrder = order;
  }
}

int sortingOrderOf(const GameObject& object) {
  const auto* sprite = object.GetComponent<SpriteRenderer>();
  return sprite != nullptr ? sprite->sortingOrder : 0;
}

}  // namespace

Picture::Picture() {
  gameDuration = 10.0f;
}

std::vector<TouchTakerKind> Picture::collectibleOrder() const {
  return {TouchTakerKind::Monolog, TouchTakerKind::HPBonus};
}

void Picture::levelStart() {
  if (_paperList.size() != PAPER_COUNT || _picList.size() != PAPER_COUNT) {
    log("Picture ", gameObject().path(), ": the scene gives ", _paperList.size(), " papers and ",
        _picList.size(), " pictures; the level needs ", PAPER_COUNT, " of each");
    return;
  }
  // A deal that already matches would win without a swap; deal again until it does not. The
  // order of the run's slots is a permutation, so some deal never matches.
  do {
    // Four pictures can lie in 24 ways and one of them matches, so a second round is rarely
    // needed.
    deal();
  } while (CheckSquence());
}

// Can be repeated: giving a picture a new parent takes it off its old paper, so a full round
// leaves one on each. The picture takes its paper's sorting order, which lets a swap set one
// number for both.
void Picture::deal() {
  const std::vector<Handle<GameObject>> drawn = Random::Shuffled(_picList);
  for (size_t i = 0; i < drawn.size() && i < _paperList.size(); ++i) {
    GameObject* picture = drawn[i].get();
    GameObject* paper = _paperList[i].get();
    if (picture == nullptr || paper == nullptr) continue;
    picture->SetParent(paper, false);
    picture->transform().setLocalPosition({0.0f, 0.0f, -1.0f});
    picture->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* sprite = picture->GetComponent<SpriteRenderer>()) {
      sprite->sortingOrder = sortingOrderOf(*paper);
    }
  }
}

// With secretIdList starting 2, 0, the first paper must carry imgPic_2 and the second imgPic_0.
// The picture has to be the paper's first child. A short list, a number out of range or an empty
// paper counts as not solved.
bool Picture::CheckSquence() const {
  const auto& order = GlobalObject::Instance()->secretIdList;
  for (size_t i = 0; i < PAPER_COUNT; ++i) {
    if (i >= order.size() || i >= _paperList.size()) return false;
    const int n = order[i];
    const GameObject* paper = _paperList[i].get();
    if (n < 0 || n >= PAPER_COUNT || paper == nullptr || paper->childCount() == 0) return false;
    if (paper->child(0)->name() != PICTURE_PREFIX + std::to_string(n)) return false;
  }
  return true;
}

// A second swap begun during the first would take half-way positions as its end points.
bool Picture::touchesOpen() const {
  return !isMoving;
}

bool Picture::OnTap(const glm::vec3& touchPos) {
  for (size_t i = 0; i < _paperList.size(); ++i) {
    if (!hit3D(_paperList[i], touchPos)) continue;
    const int index = static_cast<int>(i);
    if (_paperID < 0) {
      _paperID = index;
      if (AudioSource* sound = _pickSound.get()) sound->Play();
    } else {
      StartCoroutine(ExchangePictures(_paperID, index));
    }
    return true;
  }
  return false;
}

// The list changes only after a swap has finished moving, so the win cannot come while papers are
// still on their way. _gameover keeps it from being reported again.
void Picture::levelIdle() {
  if (_gameover || !CheckSquence()) return;
  levelWon();
  if (auto* achievements = AchievementRecorder::current()) {
    achievements->SetAchievement(AchievementType::ACH_PICTURE, 100);
  }
  if (auto* fader = GetComponent<SceneFadeInOut>()) {
    fader->sceneEnding = true;
  } else {
    log("Picture ", gameObject().path(),
        ": no SceneFadeInOut on the level's root; the level cannot end");
  }
}

Routine Picture::ExchangePictures(int id0, int id1) {
  GameObject* p0 = _paperList[static_cast<size_t>(id0)].get();
  GameObject* p1 = _paperList[static_cast<size_t>(id1)].get();
  if (p0 == nullptr || p1 == nullptr) {
    _paperID = -1;
    co_return;
  }
  // End points are read once, before anything moves. The papers trade layers first and then slide;
  // at t = 0.5 both are at the midpoint.
  const glm::vec3 q0 = p0->transform().position();
  const glm::vec3 q1 = p1->transform().position();
  const int a = sortingOrderOf(*p0);
  const int b = sortingOrderOf(*p1);
  setSortingOrder(*p0, b);
  setSortingOrder(*p1, a);
  isMoving = true;
  if (AudioSource* sound = _swapSound.get()) sound->Play();

  float elapsed = 0.0f;
  while (elapsed < SWAP_SECONDS) {
    const float t = std::clamp(elapsed / SWAP_SECONDS, 0.0f, 1.0f);
    // p0 and p1 were resolved before the waits, so the handles are tested before each use in case
    // a paper has been destroyed.
    if (_paperList[static_cast<size_t>(id0)]) p0->transform().setPosition(q0 + (q1 - q0) * t);
    if (_paperList[static_cast<size_t>(id1)]) p1->transform().setPosition(q1 + (q0 - q1) * t);
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  // The loop ends with t still below 1, so the exact end points are set here.
  if (_paperList[static_cast<size_t>(id0)]) p0->transform().setPosition(q1);
  if (_paperList[static_cast<size_t>(id1)]) p1->transform().setPosition(q0);
  std::swap(_paperList[static_cast<size_t>(id0)], _paperList[static_cast<size_t>(id1)]);

  isMoving = false;
  _paperID = -1;
  gameDuration -= SECONDS_PER_SWAP;
}

// Runs after the frame's updates, so the glow takes the paper's latest position. It keeps its own
// z and so its depth, and it is hidden during a swap.
void PictureGuide::LateUpdate() {
  const Picture* picture = _picture.get();
  GameObject* glow = _selection.get();
  if (picture == nullptr || glow == nullptr) return;
  const int id = picture->_paperID;
  const bool show = !picture->_gameover && !picture->isMoving && id >= 0 &&
                    id < static_cast<int>(picture->_paperList.size()) &&
                    picture->_paperList[static_cast<size_t>(id)];
  if (glow->activeSelf() != show) glow->SetActive(show);
  if (!show) return;
  const glm::vec3 at = picture->_paperList[static_cast<size_t>(id)].get()->transform().position();
  glow->transform().setPosition({at.x, at.y, glow->transform().position().z});
}

}  // namespace tess
