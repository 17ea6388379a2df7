/*
 * Connects a heart spot to its entry in the GlobalObject's hpBonusState, found through Id on every
 * call. The entry decides whether the spot holds a heart; collect clears it on a pick-up, and
 * OnDestroy clears it when the spot goes away. Both ways of gaining the heart, collect and
 * doBonus, pass through giveHeart and differ in volume and in what they do to the spot.
 */
#include "collectibles/HPBonus.h"

#include "collectibles/FindAnnouncement.h"
#include "collectibles/SpotLook.h"
#include "core/GlobalObject.h"
#include "core/Vibration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"

namespace tess {

bool HPBonus::holdsBonus() const {
  const auto& spots = GlobalObject::Instance()->hpBonusState;
  return idInside(spots.size()) && spots[static_cast<size_t>(Id)];
}

void HPBonus::collect() {
  auto& spots = GlobalObject::Instance()->hpBonusState;
  if (idInside(spots.size())) spots[static_cast<size_t>(Id)] = false;
  giveHeart(0.5f);
}

// Leaves the spot's entry in hpBonusState as it is; OnDestroy clears it later.
void HPBonus::doBonus() {
  giveHeart(1.0f);
  SpotLook::setColliderEnabled(&gameObject(), false);
  StartCoroutine(coFadeOut());
}

void HPBonus::giveHeart(float volume) {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("AddLife", volume);
  game->hp += 1;
  FindAnnouncement::heart();
  Trace::emit("collectible", {{"kind", "heart"}, {"type", "HPBonus"}, {"id", Id}});
  Vibration::find();
}

// After a collect this writes false over false, which changes nothing.
void HPBonus::OnDestroy() {
  // At quit the game state may already be gone; nothing is left to clear then.
  GlobalObject* game = GlobalObject::existingInstance();
  if (game == nullptr) return;
  auto& spots = game->hpBonusState;
  if (idInside(spots.size())) spots[static_cast<size_t>(Id)] = false;
}

}  // namespace tess
