/*
 * Decides what a bonus spot shows and handles its pick-up. Awake settles the decoy, then SetSprite
 * shows the bonus, a decoy or nothing. A tap that hits an active spot runs the derived class's
 * collect, then removes the object, at once or after a fade.
 */
#include "collectibles/BonusSpot.h"

#include "collectibles/Monolog.h"
#include "collectibles/SpotLook.h"
#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace tess {

// The decoy must be chosen first, because SetSprite reads unselectedId.
void BonusSpot::Awake() {
  chooseDecoy();
  SetSprite(true);
}

void BonusSpot::chooseDecoy() {
  if (!randomUnselected) return;
  // One time in three the spot hides; otherwise it takes the next decoy.
  if (Random::Range(0, 3) == 0) {
    unselectedId = -1;
    return;
  }
  if (spriteList.empty()) {
    // Without decoy pictures there is nothing to show (and no next decoy to count).
    log(typeName(), " ", gameObject().path(), ": no decoy pictures; the spot shows nothing");
    unselectedId = -1;
    return;
  }
  const int count = static_cast<int>(spriteList.size());
  // The modulo keeps the shared counter inside this spot's own list: with three pictures, a
  // counter of 2 gives (2 + 1) % 3 = 0.
  unselectedId = (Monolog::imageId + 1) % count;
  Monolog::imageId = unselectedId;
}

bool BonusSpot::idInside(size_t listSize) const {
  if (Id >= 0 && static_cast<size_t>(Id) < listSize) return true;
  if (!_badIdLogged) {
    _badIdLogged = true;
    log(typeName(), " ", gameObject().path(), ": Id ", Id, " is outside its ", listSize,
        " spots; the spot never holds its bonus");
  }
  return false;
}

// Only the bonus branch enables the collider. Nothing here reactivates an object that was hidden
// by an earlier call.
void BonusSpot::SetSprite(bool selected) {
  if (selected && holdsBonus()) {
    SpotLook::showSprite(icon.get(), girl);
    SpotLook::setColliderEnabled(&gameObject(), true);
    return;
  }
  if (unselectedId < 0) {
    gameObject().SetActive(false);
    return;
  }
  // A choice from chooseDecoy is in range; this catches a preset unselectedId kept when
  // randomUnselected is false.
  if (unselectedId >= static_cast<int>(spriteList.size())) {
    log(typeName(), " ", gameObject().path(), ": decoy ", unselectedId, " is not in its ",
        spriteList.size(), " decoy pictures; the spot shows nothing");
    gameObject().SetActive(false);
    return;
  }
  SpotLook::showSprite(icon.get(), spriteList[static_cast<size_t>(unselectedId)]);
  // A decoy cannot be tapped.
  SpotLook::setColliderEnabled(&gameObject(), false);
}

bool BonusSpot::doBonusIfNeeded(const glm::vec3& touchPos) {
  if (!gameObject().activeInHierarchy()) return false;
  if (!GlobalObject::Object3DHitByTouch(&gameObject(), touchPos)) return false;
  collect();
  // The object stays active during the fade, so the collider goes off before it starts.
  SpotLook::setColliderEnabled(&gameObject(), false);
  if (animated) {
    StartCoroutine(coFadeOut());
  } else {
    gameObject().SetActive(false);
  }
  return true;
}

Routine BonusSpot::coFadeOut() {
  std::vector<Handle<GameObject>> faded{icon};
  if (fadebg) faded.push_back(bg);
  co_await SpotLook::coFade(std::move(faded));
  gameObject().SetActive(false);
}

}  // namespace tess
