/*
 * Runs five touch levels, each with a tap handler that tests the touch against scene objects and
 * returns false when nothing it looks for was hit. Window, phone and sleep report the win inside
 * the tap handler, while the sun and running levels only change state there and let a per-frame
 * hook decide. Phone and sleep leave the closing to the scene's animation through a bool
 * parameter; the other three call endScene themselves. The global object supplies the visit count
 * for the sun level and keeps the picture mark set by the phone level.
 */
#include "levels/Evening.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "core/AchievementType.h"
#include "core/GlobalObject.h"
#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"
#include "play/Progress.h"

namespace tess {

using level::componentOf;
using level::endScene;
using level::grade;
using level::hit2D;
using level::hit3D;
using level::isActive;
using level::setActive;

namespace {

SpriteRenderer* spriteOf(const Handle<GameObject>& object) {
  return componentOf<SpriteRenderer>(object);
}

void flash(GameObject& root) {
  if (auto* fader = root.GetComponent<SceneFadeInOut>()) fader->flashScreen();
}

}  // namespace

// ---- SceneWindow

void SceneWindow::levelStart() {
  // A uniform r in 0..1 is mapped onto a playback speed between 0.8 and 1; r = 0.5 gives 0.5 + 0.4
  // = 0.9.
  const float r = Random::value();
  if (Animator* a = animator()) a->speed = r + 0.8f * (1.0f - r);
  // Replaces whatever the field held before. The colours saved below are what startOver()
  // restores, so they must be read before any hit changes an alpha.
  _deltaAlpha = 0.2f;
  if (SpriteRenderer* girl = spriteOf(_girl)) _girlColor = girl->color;
  if (SpriteRenderer* boy = spriteOf(_boy)) _boyColor = boy->color;
  if (Progress* p = bar()) p->ResetProgress(HITS_TO_WIN);
}

bool SceneWindow::OnTap(const glm::vec3& touchPos) {
  bool hit = false;
  for (const Handle<GameObject>& area : _hitArea) {
    if (hit2D(area, touchPos)) {
      hit = true;
      break;
    }
  }
  // A miss costs the whole streak, not just one step.
  if (!hit) {
    startOver();
    return false;
  }
  // Hits one to four take this branch and shift 0.2 of alpha each, 0.8 in total; with rightCount
  // at 4 the next hit falls through to the win.
  if (rightCount < HITS_TO_WIN - 1) {
    ++rightCount;
    if (Progress* p = bar()) p->UpdateProgress(rightCount);
    if (SpriteRenderer* girl = spriteOf(_girl)) girl->color.a -= _deltaAlpha;
    if (SpriteRenderer* boy = spriteOf(_boy)) boy->color.a += _deltaAlpha;
    flash(gameObject());
    return true;
  }
  // The fifth hit in a row.
  if (Progress* p = bar()) p->UpdateProgress(HITS_TO_WIN);
  levelWon();
  endScene(gameObject());
  return true;
}

// Puts the saved colours back instead of adding the alpha steps again, so the result doesn't
// depend on how many hits came before.
void SceneWindow::startOver() {
  if (SpriteRenderer* girl = spriteOf(_girl)) girl->color = _girlColor;
  if (SpriteRenderer* boy = spriteOf(_boy)) boy->color = _boyColor;
  setActive(_girl, true);
  rightCount = 0;
  if (Progress* p = bar()) p->UpdateProgress(0);
}

Progress* SceneWindow::bar() const {
  return componentOf<Progress>(_progress);
}

// ---- ScenePhoneCall

void ScenePhoneCall::levelStart() {
  _currentId = Random::Range(0, CANDIDATES);
  // The ringing side the scene shows: either for the first five, fixed for the others.
  int type = 1;
  // Candidate 3 may get 0 or 1, candidate 7 gets 0, and candidate 11 keeps the initial 1.
  if (_currentId <= 4) {
    type = Random::Range(0, 2);
  } else if (_currentId <= 8) {
    type = 0;
  }
  if (Animator* a = animator()) a->SetInteger("Type", type);
  // With a candidate list shorter than the drawn index, the ring waves stay where the scene put
  // them.
  if (static_cast<size_t>(_currentId) < _objList.size()) {
    if (const GameObject* place = _objList[static_cast<size_t>(_currentId)].get()) {
      for (const Handle<GameObject>& ring : {_ringLeft, _ringRight}) {
        if (GameObject* r = ring.get()) {
          // Only the height is taken over; x and z stay, so each wave remains at its own edge.
          glm::vec3 at = r->transform().position();
          at.y = place->transform().position().y;
          r->transform().setPosition(at);
        }
      }
    }
  }
  for (const Handle<GameObject>& phone : _phoneList) setActive(phone, false);
  GlobalObject* g = GlobalObject::Instance();
  // Marked on opening, whether or not the level is won later.
  if (PICTURE_MARK < static_cast<int>(g->pictureState.size())) g->pictureState[PICTURE_MARK] = true;
}

bool ScenePhoneCall::OnTap(const glm::vec3& touchPos) {
  for (size_t i = 0; i < _phoneList.size(); ++i) {
    // The two lists are paired by index, so a phone without a candidate ends the search.
    if (i >= _objList.size()) break;
    const Handle<GameObject>& candidate = _objList[i];
    if (!isActive(candidate) || !hit2D(candidate, touchPos)) continue;
    setActive(_phoneList[i], false);
    if (static_cast<int>(i) == _currentId) {
      // Once inactive, the candidate fails the isActive test above and can't be found a second
      // time.
      setActive(candidate, false);
      setActive(_phoneList[i], true);
      StartCoroutine(gotoPhoneCall());
      levelWon();
      return true;
    }
  }
  return false;
}

// Freezes the animation for a second, then sets the parameter before restoring the speed. The
// animator is looked up again after the wait instead of keeping a pointer across it.
Routine ScenePhoneCall::gotoPhoneCall() {
  if (Animator* a = animator()) a->speed = 0.0f;
  co_await WaitForSeconds(1.0f);
  if (Animator* a = animator()) {
    a->SetBool("GotoCall", true);
    a->speed = 1.0f;
  }
}

// ---- SceneSpin

int SceneSpin::touchesFor(int enterTimes) {
  if (enterTimes == 0) return 1;
  if (enterTimes == 1) return 3;
  return 5;
}

void SceneSpin::levelStart() {
  GlobalObject* g = GlobalObject::Instance();
  const int row = g->currentLevelID();
  // A row outside the table counts as a first visit, which asks for one touch.
  int enterTimes = 0;
  if (row >= 0 && row < static_cast<int>(g->levels.size()))
    enterTimes = g->levels[static_cast<size_t>(row)].enterTimes;
  _scoreNum = touchesFor(enterTimes);
  if (auto* p = componentOf<Progress>(_progress)) p->ResetProgress(_scoreNum);
  StartCoroutine(blink());
}

Routine SceneSpin::blink() {
  while (true) {
    // Handles are resolved anew each round, and the routine ends when either object is gone.
    GameObject* sun = _sun.get();
    GameObject* sky = _sky.get();
    if (sun == nullptr || sky == nullptr) co_return;
    // A new place on a ring around the sky's centre, the sun too small to see.
    const glm::vec3 p = sky->transform().position();
    const float v = Random::value();
    const float theta = Random::Range(0.0f, 360.0f);  // used as radians, as the blink has it
    // The radius lies between 1 and 2: v = 0.25 gives 0.25 + 1.5 = 1.75. The ring lies in the x-z
    // plane at the sky's height.
    const float rho = v + 2.0f * (1.0f - v);
    sun->transform().setPosition(
        glm::vec3(p.x + rho * std::cos(theta), p.y, p.z + rho * std::sin(theta)));
    sun->transform().setLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    co_await WaitForSeconds(Random::Range(0.25f, 1.0f));

    // It swells from half its size to full size and back to half.
    const float duration = Random::Range(1.0f, 3.0f);
    const float size = Random::Range(2.0f, 4.0f);
    float t = 0.0f;
    // Only half the sine period is played. With duration 2 and size 3 the scale is 1.5 at t = 0, 3
    // at t = 0.5 and 1.5 again near t = 1, after which the next round shrinks it to zero.
    while (t < 0.5f * duration) {
      if (GameObject* s = _sun.get()) {
        const float scale = (0.5f * std::sin(2.0f * glm::pi<float>() * t / duration) + 0.5f) * size;
        s->transform().setLocalScale(glm::vec3(scale, scale, 1.0f));
      }
      t += Time::deltaTime();
      co_await WaitForNextFrame();
    }
  }
}

void SceneSpin::levelUpdate() {
  if (!_gameover && _currentScoreNum >= _scoreNum) {
    endScene(gameObject());
    levelWon();
  }
}

bool SceneSpin::OnTap(const glm::vec3&) {
  // The sun is aimed at by the pointer where it stands now (on a phone, where the finger is).
  Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return false;
  // The ray reports one hit, and it counts only if that collider sits on the sun object itself.
  if (hit.collider != nullptr && &hit.collider->gameObject() == _sun.get()) {
    flash(gameObject());
    ++_currentScoreNum;
    if (auto* p = componentOf<Progress>(_progress)) p->UpdateProgress(_currentScoreNum);
  }
  // Scenery in the way is neither a hit nor a wrong tap.
  return true;
}

// ---- SceneSleep

bool SceneSleep::OnTap(const glm::vec3& touchPos) {
  if (!isActive(_girl) || !hit2D(_girl, touchPos)) return false;
  // No endScene here: the animation is told to move on.
  setAnimBool("GotoNextLevel", true);
  levelWon();
  return true;
}

// ---- Run

bool Run::OnTap(const glm::vec3& touchPos) {
  const float r = Random::value();
  // Between 1 and 2, drawn before the hit test, so a tap beside the girl renews the time too.
  _keepTime = r + 2.0f * (1.0f - r);
  if (!isActive(_girl) || !hit3D(_girl, touchPos)) return false;
  if (auto* body = componentOf<Rigidbody>(_girl)) {
    // Running she stops, standing she starts.
    body->velocity = glm::vec3(SPEED, 0.0f, 0.0f) - body->velocity;
  }
  return true;
}

void Run::levelLateUpdate() {
  if (_keepTime > 0.0f) {
    // At 0.015 a frame, a time of 1 lasts about 67 frames and a time of 2 about 134, whatever the
    // frame rate.
    _keepTime -= KEEP_STEP;
  } else if (auto* body = componentOf<Rigidbody>(_girl)) {
    body->velocity = glm::vec3(0.0f);
  }
  GameObject* girl = _girl.get();
  // Tested every frame apart from the running time, so she arrives even if her time runs out just
  // past the goal.
  if (!_gameover && girl != nullptr && girl->transform().position().x > GOAL_X) {
    endScene(gameObject());
    levelWon();
    grade(AchievementType::ACH_RUNNING, 100);
  }
}

}  // namespace tess
