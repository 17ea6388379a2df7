/*
 * Runs a secret item spot from its first look to its pick-up. Start remembers the object's own
 * picture and lets SetSprite choose between the item and the empty look, depending on the flag for
 * this Id in the kind's list on the GlobalObject. A tap passes through applyIfNeed and a per-kind
 * method to pickUpIfHit, which clears that whole list, announces the find and starts the fade. The
 * list is the shared state: spots of one kind learn of a find only by reading it again.
 */
#include "collectibles/SecretItem.h"

#include <algorithm>

#include "collectibles/FindAnnouncement.h"
#include "collectibles/SpotLook.h"
#include "core/GlobalObject.h"
#include "core/Vibration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Trace.h"

namespace tess {

const char* SecretItem::typeName(eType type) {
  switch (type) {
    case eType::HPBonus:
      return "HPBonus";
    case eType::Flower:
      return "Flower";
    case eType::Bloon:
      return "Bloon";
    case eType::Coin:
      return "Coin";
    case eType::Crane:
      return "Crane";
    case eType::Milk:
      return "Milk";
    case eType::Letter:
      return "Letter";
    case eType::Marker:
      return "Marker";
    case eType::Umbrella:
      return "Umbrella";
    case eType::Watch:
      return "Watch";
    case eType::Unknown:
      break;
  }
  return "Unknown";
}

void SecretItem::Start() {
  // Must come before SetSprite, which may put a decoy on the object; the item's own picture could
  // then no longer be read from it.
  sprite = SpotLook::sprite(&gameObject());
  // -1, hiding, is one of the outcomes.
  if (randomUnselect) unselectedId = Random::Range(-1, static_cast<int>(spriteList.size()));
  SetSprite(true);
}

bool SecretItem::checkAndApply(GameObject* root, const glm::vec3& touchPos) {
  return GlobalObject::Instance()->HandleSecretItemClick(root, touchPos);
}

// The pointer leads into the GlobalObject's own list, so pickUpIfHit changes the run's state
// through it and not a copy.
std::vector<bool>* SecretItem::stateList() const {
  GlobalObject* game = GlobalObject::Instance();
  switch (type) {
    case eType::Flower:
      return &game->flowerState;
    case eType::Bloon:
      return &game->ballonState;
    case eType::Coin:
      return &game->coinState;
    case eType::Crane:
      return &game->craneState;
    case eType::Milk:
      return &game->milkState;
    case eType::Letter:
      return &game->letterState;
    case eType::Marker:
      return &game->markerState;
    case eType::Umbrella:
      return &game->umbrellaState;
    case eType::Watch:
      return &game->watchState;
    case eType::HPBonus:
    case eType::Unknown:
      break;
  }
  return nullptr;
}

// Reads the list afresh on each call, so the answer turns false as soon as any spot of the same
// kind has been found.
bool SecretItem::isHere() const {
  const std::vector<bool>* list = stateList();
  if (list == nullptr) return false;
  if (Id < 0 || Id >= static_cast<int>(list->size())) {
    if (_badIdLogged) return false;
    // The flag is mutable so that this const method can remember that it has already logged.
    _badIdLogged = true;
    log("SecretItem ", gameObject().path(), ": Id ", Id, " is outside the ", typeName(type),
        " spots (", list->size(), "); the item is never shown here");
    return false;
  }
  return (*list)[static_cast<size_t>(Id)];
}

// A kind without a list returns false before any hit test, which leaves the tap untaken.
bool SecretItem::applyIfNeed(const glm::vec3& touchPos) {
  switch (type) {
    case eType::Flower:
      return doFlowerIfNeeded(touchPos);
    case eType::Bloon:
      return doBallonIfNeeded(touchPos);
    case eType::Coin:
      return doCoinIfNeeded(touchPos);
    case eType::Crane:
      return doCraneIfNeeded(touchPos);
    case eType::Milk:
      return doMilkIfNeeded(touchPos);
    case eType::Letter:
      return doLetterIfNeeded(touchPos);
    case eType::Marker:
      return doMarkerIfNeeded(touchPos);
    case eType::Umbrella:
      return doUmbrellaIfNeeded(touchPos);
    case eType::Watch:
      return doWatchIfNeeded(touchPos);
    case eType::HPBonus:
    case eType::Unknown:
      break;
  }
  return false;
}

// Every kind is picked up the same way, with its own list (the spot's type names it).
bool SecretItem::doFlowerIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doBallonIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doCoinIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doCraneIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doMilkIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doLetterIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doMarkerIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doUmbrellaIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}
bool SecretItem::doWatchIfNeeded(const glm::vec3& touchPos) {
  return pickUpIfHit(touchPos);
}

// Does not ask isHere again. It relies on the collider, which SetSprite switches on for a spot
// holding the item and showEmptyLook switches off for a decoy.
bool SecretItem::pickUpIfHit(const glm::vec3& touchPos) {
  // A spot with no decoy is hidden by deactivating its object, without touching its collider, so
  // it has to be ruled out here.
  if (!gameObject().activeInHierarchy()) return false;
  if (!GlobalObject::Object3DHitByTouch(&gameObject(), touchPos)) return false;
  std::vector<bool>* list = stateList();
  if (list == nullptr) return false;
  GlobalObject::Instance()->PlayEffect("Bonus", volume);
  // Switched off before the fade starts, so that a second tap on the fading picture does not count
  // as another find.
  SpotLook::setColliderEnabled(&gameObject(), false);
  // Found: no spot of this kind shows the item again in this run.
  std::fill(list->begin(), list->end(), false);
  FindAnnouncement::keepsake(type);
  Trace::emit("collectible", {{"kind", "secret"}, {"type", typeName(type)}, {"id", Id}});
  Vibration::find();
  // The fade runs on after this method has returned true, so the tap counts as taken at once.
  StartCoroutine(coFadeOut());
  return true;
}

// A selected spot whose item is elsewhere or already found falls through to the empty look, just
// like an unselected one.
void SecretItem::SetSprite(bool selected) {
  if (selected && isHere()) {
    gameObject().SetActive(true);
    SpotLook::showSprite(&gameObject(), sprite);
    SpotLook::setColliderEnabled(&gameObject(), true);
    return;
  }
  showEmptyLook();
}

// Enabling only activates the object: the picture and collider stay as they were last set, and the
// run's list is not consulted.
void SecretItem::SetDisplaySprite(bool enable) {
  if (enable) {
    gameObject().SetActive(true);
    return;
  }
  showEmptyLook();
}

// With two decoys, an unselectedId of 1 shows the second, -1 hides the object without a message,
// and 2 logs the bad number and then hides it.
void SecretItem::showEmptyLook() {
  if (unselectedId < 0) {
    gameObject().SetActive(false);
    return;
  }
  if (unselectedId >= static_cast<int>(spriteList.size())) {
    log("SecretItem ", gameObject().path(), ": decoy ", unselectedId, " is not in its ",
        spriteList.size(), " decoy pictures; the spot shows nothing");
    gameObject().SetActive(false);
    return;
  }
  SpotLook::showSprite(&gameObject(), spriteList[static_cast<size_t>(unselectedId)]);
  // A decoy cannot be tapped.
  SpotLook::setColliderEnabled(&gameObject(), false);
}

Routine SecretItem::coFadeOut() {
  // The fade works on a list of handles, so this single object is wrapped in one.
  std::vector<Handle<GameObject>> faded{gameObject().handle()};
  co_await SpotLook::coFade(std::move(faded));
  // The object stays active with its collider off.
  SpotLook::hideSprite(&gameObject());
}

}  // namespace tess
