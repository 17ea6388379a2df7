/*
 * Holds five short levels that leave the visible action to the scene's animation. levelStart sets
 * the opening state, and OnTap tests one or two targets, returns false for a miss and, on the
 * right one, sets an animation parameter and calls levelWon(). Score, hearts, tutorial flag and
 * picture marks live in GlobalObject, which outlasts the single level object. Components are
 * looked up when needed and skipped if absent.
 */
#include "levels/Morning.h"

#include <string>

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"
#include "play/LevelHelpers.h"

namespace tess {

using level::componentOf;
using level::hit2D;
using level::hit3D;
using level::isActive;
using level::playSound;
using level::setActive;

namespace {

// The morning levels all start from a five-second placeholder until the difficulty gives the
// real limit.
constexpr float MORNING_DEFAULT_DURATION = 5.0f;

// With three hearts the label reads " X 3". It is written only on this call, so a later change of
// hp shows at the next one.
void showHearts(const Handle<Text>& label) {
  if (Text* text = label.get()) text->text = " X " + std::to_string(GlobalObject::Instance()->hp);
}

}  // namespace

SceneGetUp1::SceneGetUp1() {
  gameDuration = MORNING_DEFAULT_DURATION;
}

// Clears the score, so points count from this level on. Without the tutorial only the arrow is
// hidden; the heart bonus stays as the scene has it.
void SceneGetUp1::levelStart() {
  GlobalObject* g = GlobalObject::Instance();
  g->score = 0;
  if (g->tutorialOn) {
    setActive(_arrowCurtain, true);
    setActive(_hpBonus, false);
  } else {
    setActive(_arrowCurtain, false);
  }
}

bool SceneGetUp1::OnTap(const glm::vec3& touchPos) {
  if (!isActive(_btnCutain) || !hit2D(_btnCutain, touchPos)) return false;
  setAnimBool("DragCurtain", true);
  levelWon();
  return true;
}

GetUp2::GetUp2() {
  gameDuration = MORNING_DEFAULT_DURATION;
}

// Opens in the form without the tutorial and does not consult tutorialOn. The shadow takes taps at
// once, without waiting for OnShowTutorial(), which would enable the same collider.
void GetUp2::levelStart() {
  setActive(_tutorialHPBonus, false);
  setActive(_hpBonus, true);
  if (auto* box = componentOf<BoxCollider>(_shadow)) box->setEnabled(true);
  if (Animator* a = animator()) a->SetInteger("TutorialOn", 0);
}

bool GetUp2::OnTap(const glm::vec3& touchPos) {
  if (!hit3D(_shadow, touchPos)) return false;
  setAnimBool("DragCurtain", true);
  levelWon();
  return true;
}

void GetUp2::OnDragCurtain() {
  if (auto* source = gameObject().GetComponent<AudioSource>()) source->Play();
}

void GetUp2::OnShowTutorial() {
  setActive(_hpTutorial, false);
  if (auto* box = componentOf<BoxCollider>(_shadow)) box->setEnabled(true);
}

void GetUp2::ShowChange() {
  showHearts(_hpText);
}

Kitchen::Kitchen() {
  gameDuration = MORNING_DEFAULT_DURATION;
}

void Kitchen::levelStart() {
  // The kettle is heard from the first frame.
  playSound(_btnTeapot);
}

bool Kitchen::OnTap(const glm::vec3& touchPos) {
  // The switch only prepares the win: it enables the kettle's outline, and without that the
  // kettle's own test below finds nothing to hit.
  if (hit2D(_btnSwitch, touchPos)) {
    playSound(_btnSwitch);
    setAnimBool("TurnOff", true);
    if (auto* outline = componentOf<PolygonCollider2D>(_btnTeapot)) outline->setEnabled(true);
    return true;
  }
  // The kettle's collider stays off until the switch, so the order is the scene's.
  if (hit2D(_btnTeapot, touchPos)) {
    setAnimBool("GetTeapot", true);
    levelWon();
    return true;
  }
  return false;
}

SceneDrink::SceneDrink() {
  gameDuration = MORNING_DEFAULT_DURATION;
}

void SceneDrink::levelStart() {
  _velocity = 1.0f;
}

// Has three results: false for a miss or a disabled collider, true without effect outside
// OPEN_STATE, and true with the win inside it. The collider is checked separately, so the
// animation can close the glass by disabling it.
bool SceneDrink::OnTap(const glm::vec3& touchPos) {
  auto* box = componentOf<BoxCollider2D>(_btnGlass);
  if (box == nullptr || !box->enabled() || !hit2D(_btnGlass, touchPos)) return false;
  Animator* a = animator();
  // Outside the opening the glass is out of reach: the tap is neither a win nor wrong.
  if (a == nullptr || a->currentStateName() != OPEN_STATE) return true;
  a->speed = _velocity;
  a->SetBool("Water", true);
  levelWon();
  return true;
}

Work0::Work0() {
  gameDuration = MORNING_DEFAULT_DURATION;
}

void Work0::levelStart() {
  GlobalObject* g = GlobalObject::Instance();
  if (!g->pictureState.empty()) g->pictureState[0] = true;
}

bool Work0::OnTap(const glm::vec3& touchPos) {
  if (!hit2D(_collider, touchPos)) return false;
  setAnimBool("GotoNextLevel", true);
  levelWon();
  return true;
}

}  // namespace tess
