/*
 * Decides tap by tap whether the player touched the right thing, and wins or loses the level
 * accordingly. Each OnTap tests the touch against its own 2D targets and, on success, calls
 * levelWon and sets an animator flag or raises the end on the fader. Drag0, RowPick and Hands
 * compare the pick with the variant kept from an earlier drawing and call wrongPick on a mismatch.
 * Cry2 and Hands need several touches, so they carry a counter and an animation speed from one tap
 * to the next.
 */
#include "levels/DragTouch.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "play/LevelHelpers.h"
#include "play/Progress.h"

namespace tess {

using level::componentOf;
using level::hit2D;
using level::isActive;
using level::playSound;
using level::setActive;

namespace {

// Raises the end of the scene on the level's own fader.
void endScene(GameObject& root) {
  if (auto* fader = root.GetComponent<SceneFadeInOut>()) fader->sceneEnding = true;
}

}  // namespace

// --- Drag0 ---------------------------------------------------------------------------------

Handle<GameObject> Drag0::rightFigure() const {
  return drawnVariant(DRAW_SLOT) != 0 ? _btnBoy : _btnGirl;
}

Handle<GameObject> Drag0::wrongFigure() const {
  // The same test as in rightFigure() with the results swapped; the two must change together, or
  // one figure could be right and wrong at once.
  return drawnVariant(DRAW_SLOT) != 0 ? _btnGirl : _btnBoy;
}

void Drag0::levelStart() {
  const bool tutorial = GlobalObject::Instance()->tutorialOn;
  if (Text* text = _tutorialText.get()) {
    text->text = tr("Tutorial.Text2");
    text->gameObject().SetActive(tutorial);
  }
  setActive(_tutorialArrow, tutorial);
  const bool boy = drawnVariant(DRAW_SLOT) != 0;
  // In the tutorial the arrow gives the answer: variant 1 shows the boy's, variant 0 the girl's.
  // Otherwise both are switched off.
  setActive(_arrowBoy, tutorial && boy);
  setActive(_arrowGirl, tutorial && !boy);
}

bool Drag0::OnTap(const glm::vec3& touchPos) {
  const Handle<GameObject> right = rightFigure();
  const Handle<GameObject> wrong = wrongFigure();
  // The right figure is tested first, so where the two colliders overlap the touch wins.
  if (isActive(right) && hit2D(right, touchPos)) {
    setAnimBool("Choose", true);
    levelWon();
    GlobalObject* g = GlobalObject::Instance();
    // A wrong pick leaves tutorialOn set, so the help shows again on the next try. Clearing it
    // also turns the help off in DrawDrag, which reads the same flag.
    if (g->tutorialOn) {
      g->PlayEffect("AddLife", 1.0f);
      // The tutorial has done its work once the player picked from memory.
      g->tutorialOn = false;
    }
    return true;
  }
  if (isActive(wrong) && hit2D(wrong, touchPos)) {
    wrongPick();
    return true;
  }
  return false;
}

// --- Drag1, Snuggle, Grasp, Cry ------------------------------------------------------------

bool Drag1::OnTap(const glm::vec3& touchPos) {
  if (!isActive(_btnDrag) || !hit2D(_btnDrag, touchPos)) return false;
  setAnimBool("Drag", true);
  levelWon();
  return true;
}

bool Snuggle::OnTap(const glm::vec3& touch) {
  // Stored before the hit test, so misses are recorded too.
  touchPos = touch;
  if (!hit2D(_touchArea, touch)) return false;
  setAnimBool("DragFinish", true);
  levelWon();
  return true;
}

bool Grasp::OnTap(const glm::vec3& touchPos) {
  // The collider's enabled flag is the timing gate: until the animation switches it on, a touch on
  // the hand counts as a miss.
  auto* outline = componentOf<PolygonCollider2D>(_grasp0);
  if (outline == nullptr || !outline->enabled() || !hit2D(_grasp0, touchPos)) return false;
  setAnimBool("Grasp", true);
  levelWon();
  return true;
}

bool Cry::OnTap(const glm::vec3& touchPos) {
  if (!isActive(_tearDrop) || !hit2D(_tearDrop, touchPos)) return false;
  if (auto* drop = componentOf<SpriteRenderer>(_tearDrop)) drop->setEnabled(false);
  // No animator flag is set here, so the level raises the end itself.
  endScene(gameObject());
  levelWon();
  return true;
}

// --- Cry2 ----------------------------------------------------------------------------------

bool Cry2::OnTap(const glm::vec3& touchPos) {
  if (!isActive(_cry1) || !hit2D(_cry1, touchPos)) return false;
  // Tested before the decrement: from 5, six touches bring count to -1 and the seventh wins.
  if (count < 0) {
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
    setAnimBool("Done", true);
    levelWon();
  } else {
    --count;
    _speed += SPEED_PER_TOUCH;
  }
  return true;
}

void Cry2::levelLateUpdate() {
  Animator* a = animator();
  if (a == nullptr) return;
  // The squeeze runs down without touches; the other states play at their own pace.
  if (a->currentStateName() == SQUEEZE_STATE) {
    // Counted in frames, not seconds: the 2.5 from one touch is used up in 17 frames. The clamp
    // lets the squeeze stand still at zero.
    _speed = std::max(_speed - SPEED_LOSS_PER_FRAME, 0.0f);
  } else {
    // Drops any speed gained outside the squeeze, though such a touch has still lowered count.
    _speed = 1.0f;
  }
  a->speed = _speed;
}

// --- Wash, Clothing ------------------------------------------------------------------------

bool RowPick::OnTap(const glm::vec3& touchPos) {
  const int k = pickAt(_objList, touchPos);
  if (k == NO_PICK) return false;
  // The list index is compared with the variant itself, so reordering _objList changes which
  // candidate wins.
  if (k == drawnVariant(drawSlot())) {
    levelWon();
    endScene(gameObject());
  } else {
    wrongPick();
  }
  return true;
}

// --- Hands ---------------------------------------------------------------------------------

void Hands::levelStart() {
  _drawId = drawnVariant(DRAW_SLOT);
  // Each visit the hands move at their own pace, between 0.7 and 0.9.
  const float r = Random::Range(0.0f, 1.0f);
  // A blend of the two limits: r = 0 gives 0.9, r = 1 gives 0.7, r = 0.5 gives 0.8.
  if (Animator* a = handsAnimator()) a->speed = 0.7f * r + 0.9f * (1.0f - r);
  if (auto* bar = componentOf<Progress>(_progress)) bar->ResetProgress(RIGHT_TOUCHES);
}

bool Hands::OnTap(const glm::vec3& touchPos) {
  if (!hit2D(_hands, touchPos)) return false;
  auto* bar = componentOf<Progress>(_progress);
  if (_currentSpriteID == _drawId) {
    // Touches one to three raise _OKCount to 3; the fourth finds it there and takes the winning
    // branch, which fills the bar without counting further.
    if (_OKCount < RIGHT_TOUCHES - 1) {
      ++_OKCount;
      if (bar != nullptr) bar->UpdateProgress(_OKCount);
      // Every right touch makes the hands a little quicker.
      if (Animator* a = handsAnimator()) a->speed += SPEED_PER_RIGHT_TOUCH;
      flash();
    } else {
      if (bar != nullptr) bar->UpdateProgress(RIGHT_TOUCHES);
      setAnimBool("NextLevel", true);
      flash();
      levelWon();
    }
    return true;
  }
  wrongPick();
  setActive(_progress, false);
  // The touch on the other picture is also a wrong tap.
  return false;
}

// The id is stored before the switch because OnTap judges by it. An id other than 0 or 1 leaves
// both objects as they were.
void Hands::OnSpriteChanged(int id) {
  _currentSpriteID = id;
  if (id == 0) {
    setActive(ftsHands0, true);
    setActive(ftsHands1, false);
  } else if (id == 1) {
    setActive(ftsHands0, false);
    setActive(ftsHands1, true);
  }
}

Animator* Hands::handsAnimator() const {
  return componentOf<Animator>(_hands);
}

void Hands::flash() {
  if (auto* fader = gameObject().GetComponent<SceneFadeInOut>()) fader->flashScreen();
}

void HandsCross::OnSpriteChanged(int id) {
  if (Hands* hands = _delegate.get()) hands->OnSpriteChanged(id);
}

}  // namespace tess
