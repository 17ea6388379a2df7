/*
 * Runs two puzzles about order and the two timed hint scenes that go with them. The calendar wants
 * its days tapped from the first up to a random target, and the cranes want to be tapped in a
 * shuffled order that their lights show; a wrong tap in either starts the count again. The swing
 * coroutines read the scene's stop flags through pointers, so setting or clearing a flag halts or
 * frees a crane without restarting anything. CraneSwings serves both the puzzle and its hint, and
 * each hint ends by loading the game-over scene.
 */
#include "levels/CalendarCrane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "collectibles/Unlock.h"
#include "core/AchievementType.h"
#include "core/GlobalObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "play/LevelHelpers.h"

namespace tess {

using level::componentOf;
using level::endScene;
using level::grade;
using level::hit2D;
using level::hit3D;
using level::setCollider2D;

namespace {

// The grade both puzzles hand in when solved; no partial grade is given here.
constexpr int WON = 100;

// Gives an empty handle when the parent is gone or has no such child, so callers can pass the
// result straight on and test once at the end.
Handle<GameObject> childOf(const Handle<GameObject>& parent, std::string_view name) {
  const GameObject* p = parent.get();
  GameObject* child = p != nullptr ? p->Find(name) : nullptr;
  return child != nullptr ? child->handle() : Handle<GameObject>();
}

void showMark(const Handle<GameObject>& cell, bool on) {
  if (auto* mark = componentOf<SpriteRenderer>(cell)) mark->setEnabled(on);
}

}  // namespace

// ---- Callendar

void Callendar::levelStart() {
  const int n = static_cast<int>(_dayList.size());
  // The target is both an index and a count. With 12, the marker sits on cell 12 and the twelve
  // cells 0 to 11 have to be tapped.
  _targetDayID = Random::Range(FIRST_TARGET, n);
  if (GameObject* marker = _targetDay.get()) {
    // Guards the list access against a draw that is no valid index, as can happen with a list too
    // short for FIRST_TARGET.
    if (_targetDayID < n) {
      if (GameObject* cell = _dayList[static_cast<size_t>(_targetDayID)].get())
        marker->transform().setPosition(cell->transform().position());
    }
  }
  _dayInUseList.clear();
  for (int i = 0; i < n; ++i) {
    const Handle<GameObject>& cell = _dayList[static_cast<size_t>(i)];
    const bool inUse = i < _targetDayID;
    // Cells from the target onwards lose their colliders, so a tap there finds no day and counts
    // as a miss.
    setCollider2D(cell, inUse);
    if (inUse) _dayInUseList.push_back(cell);
  }
  resetDays();
}

// Starts the same puzzle again: the target and the list of days stay. The colliders have to come
// back on because OnTap switches off that of each day it marks.
void Callendar::resetDays() {
  _currentDayID = 0;
  for (const Handle<GameObject>& cell : _dayInUseList) {
    showMark(cell, false);
    setCollider2D(cell, true);
  }
}

bool Callendar::offerToCollectibles(const glm::vec3& touchPos) {
  // The first counted touch shows the reveal; later ones find it shown already.
  if (auto* reveal = componentOf<Unlock>(_unlock)) reveal->showOnce();
  return LevelController::offerToCollectibles(touchPos);
}

bool Callendar::OnTap(const glm::vec3& touchPos) {
  for (size_t i = 0; i < _dayInUseList.size(); ++i) {
    const Handle<GameObject>& cell = _dayInUseList[i];
    if (!hit2D(cell, touchPos)) continue;
    // A day out of turn leaves the loop and falls through to the reset below, just as a tap on no
    // day does.
    if (static_cast<int>(i) != _currentDayID) break;
    if (auto* sound = gameObject().GetComponent<AudioSource>()) {
      // Varies the loudness from tap to tap: a draw of 20 gives a volume of 0.2 and 50 gives 0.5.
      sound->volume = static_cast<float>(Random::Range(20, 100)) / 100.0f;
      sound->Play();
    }
    showMark(cell, true);
    setCollider2D(cell, false);
    ++_currentDayID;
    // The count has already been raised, so with a target of 12 the tap on cell 11 makes it 12 and
    // wins.
    if (_currentDayID == _targetDayID) {
      levelWon();
      grade(AchievementType::ACH_CELLANDAR, WON);
      setAnimBool("End", true);
    }
    return true;
  }
  // A day out of turn, or no day at all: every mark goes.
  resetDays();
  return false;
}

Routine Callendar::CoDelayGotoNextScene() {
  co_await WaitForSeconds(1.0f);
  endScene(gameObject());
}

// ---- The cranes' swings

std::vector<Handle<GameObject>> CraneSwings::start(Component& owner,
                                                   const std::vector<Handle<GameObject>>& cranes,
                                                   const std::array<float, CRANES>& startAngles,
                                                   float maxAngle, float velocity,
                                                   const std::array<const bool*, CRANES>& held) {
  // The shuffled position is the crane's rank, and the order in which it must be tapped. The same
  // number selects its start angle, its swing slot and its stop flag.
  std::vector<Handle<GameObject>> ranked = Random::Shuffled(cranes);
  // Stops at whichever is smaller, CRANES or the list. Cranes beyond CRANES stay in the returned
  // list but get no swing.
  for (int r = 0; r < CRANES && r < static_cast<int>(ranked.size()); ++r) {
    const auto rank = static_cast<size_t>(r);
    swings[rank] = Swing(startAngles[rank], maxAngle, velocity);
    // The coroutine keeps pointers to the swing slot and the flag, so both must outlive it. The
    // two callers pass flags that are members of the owning component.
    owner.StartCoroutine(Swing::run(ranked[rank], &swings[rank], held[rank]));
  }
  return ranked;
}

void CraneSwings::showOrder(Component& owner, const std::vector<Handle<GameObject>>& ranked,
                            float delay, float each) {
  // A show still running would write to the same glows as the new one, so it is stopped first.
  if (show_.isRunning()) owner.StopCoroutine(show_);
  for (const auto& crane : ranked) {
    // A stopped show never reaches the line that puts its light out, so every glow is cleared
    // here.
    if (auto* glow = componentOf<SpriteRenderer>(childOf(crane, "Glow"))) glow->color.a = 0.0f;
  }
  show_ = owner.StartCoroutine(coShowOrder(ranked, delay, each));
}

float CraneSwings::lightOf(const Handle<GameObject>& crane) {
  const auto* glow = componentOf<SpriteRenderer>(childOf(crane, "Glow"));
  return glow != nullptr ? glow->color.a : 0.0f;
}

// The list is taken by value because the coroutine goes on using it long after the call that
// started it has returned.
Routine CraneSwings::coShowOrder(std::vector<Handle<GameObject>> ranked, float delay, float each) {
  co_await WaitForSeconds(delay);
  for (const auto& crane : ranked) {
    const Handle<GameObject> glowObject = childOf(crane, "Glow");
    const Handle<GameObject> paper = childOf(crane, "Paper");
    const glm::vec3 size = paper ? paper->transform().localScale() : glm::vec3(1.0f);
    // The cranes pulse one after another, so three of them take the delay plus three times each.
    // With each at 0 or less the loop is skipped and nothing is divided by it.
    for (float t = 0.0f; t < each; t += Time::deltaTime()) {
      // One soft pulse: up to full light at the middle and back.
      const float light = std::sin(std::numbers::pi_v<float> * std::clamp(t / each, 0.0f, 1.0f));
      if (auto* glow = componentOf<SpriteRenderer>(glowObject)) glow->color.a = light;
      // The paper swells with the light, to 1.15 times its size at the middle of the pulse and
      // about 1.11 times a quarter of the way in.
      if (GameObject* p = paper.get()) p->transform().setLocalScale(size * (1.0f + 0.15f * light));
      co_await WaitForNextFrame();
    }
    // The last frame of the loop falls short of the full time and leaves some light and swelling,
    // so both are set back exactly.
    if (auto* glow = componentOf<SpriteRenderer>(glowObject)) glow->color.a = 0.0f;
    if (GameObject* p = paper.get()) p->transform().setLocalScale(size);
  }
}

// ---- CraneScene

void CraneScene::levelStart() {
  // The flags are listed in rank order and must match stopFlag(), otherwise a tap would halt a
  // different crane.
  _rankCraneList = cranes_.start(*this, _craneList, {20.0f, -20.0f, 0.0f}, _maxAngle, _velocity,
                                 {&_stop0, &_stop1, &_stop2});
  cranes_.showOrder(*this, _rankCraneList, SHOW_DELAY, SHOW_EACH);
}

bool* CraneScene::stopFlag(int rank) {
  switch (rank) {
    case 0:
      return &_stop0;
    case 1:
      return &_stop1;
    case 2:
      return &_stop2;
    default:
      return nullptr;
  }
}

bool CraneScene::OnTap(const glm::vec3& touchPos) {
  for (int i = 0; i < static_cast<int>(_rankCraneList.size()); ++i) {
    if (!hit3D(_rankCraneList[static_cast<size_t>(i)], touchPos)) continue;
    if (i != _touchID) {
      // Out of turn (a crane not next, or one already stopped): every crane swings again, and
      // they light up in their order once more, so the start-over is seen and the order learnt.
      ResetCrane();
      cranes_.showOrder(*this, _rankCraneList, 0.0f, SHOW_EACH);
      // The loop runs on with _touchID at 0. Later indices are above 0 and cannot match it, so the
      // tap ends at the bottom and returns false.
      continue;
    }
    if (bool* stop = stopFlag(i)) *stop = true;
    // The next rank is now due. Tapping ranks 0, 1 and 2 in turn takes _touchID through 1, 2 and
    // 3, and the third tap sets the last flag and wins.
    _touchID = i + 1;
    if (_stop0 && _stop1 && _stop2) {
      levelWon();
      grade(AchievementType::ACH_CRANE, WON);
      StartCoroutine(coEnding());
    }
    return true;
  }
  // Above 0 only when the tap missed every crane after some progress, since an out-of-turn hit has
  // already reset it and replayed the order. It must be read before the reset. A miss with no
  // progress replays nothing.
  if (_touchID > 0) cranes_.showOrder(*this, _rankCraneList, 0.0f, SHOW_EACH);
  ResetCrane();
  return false;
}

// Clearing the flags is enough to set the cranes moving, because their coroutines are still
// running and read them.
void CraneScene::ResetCrane() {
  _touchID = 0;
  _stop0 = _stop1 = _stop2 = false;
}

Routine CraneScene::coEnding() {
  co_await WaitForSeconds(ENDING_DELAY);
  endScene(gameObject());
}

// ---- HintCallendar

void HintCallendar::Start() {
  StartCoroutine(coBack());
}

Routine HintCallendar::coBack() {
  co_await WaitForSeconds(SHOW_SECONDS);
  GlobalObject::Instance()->LoadGameOverSceneWithType(0);
}

// ---- HintCrane

void HintCrane::Start() {
  _rankCraneList = cranes_.start(*this, _craneList, {15.0f, -20.0f, 0.0f}, _maxAngle, _velocity,
                                 {&_stop0, &_stop1, &_stop2});
  cranes_.showOrder(*this, _rankCraneList, 0.1f, SHOW_EACH);
  StartCoroutine(coShow());
}

// Lasts about six seconds: two of swinging, one rising to white, one fading back, and two with the
// cranes at rest.
Routine HintCrane::coShow() {
  co_await WaitForSeconds(2.0f);
  float elapsed = 0.0f;
  while (elapsed < 1.0f) {
    setWhite(std::clamp(elapsed, 0.0f, 1.0f));
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  setWhite(1.0f);
  // Set at the peak of the white, so the cranes are already halted when the picture returns.
  _stop0 = _stop1 = _stop2 = true;
  elapsed = 0.0f;
  while (elapsed < 1.0f) {
    setWhite(1.0f - std::clamp(elapsed, 0.0f, 1.0f));
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  setWhite(0.0f);
  co_await WaitForSeconds(2.0f);
  GlobalObject::Instance()->LoadGameOverSceneWithType(0);
}

void HintCrane::setWhite(float t) {
  // All four channels carry t, so colour and opacity change together. Without an image the timing
  // stays the same.
  if (Image* image = whitescreen.get()) image->color = Color(t, t, t, t);
}

}  // namespace tess
