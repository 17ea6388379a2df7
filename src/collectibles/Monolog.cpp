/*
 * Treats the GlobalObject's monologState as groups of three neighbouring entries, one group per
 * monologue. A spot shows its icon while its own entry is positive, and collecting it marks the
 * whole group as found.
 */
#include "collectibles/Monolog.h"

#include "collectibles/FindAnnouncement.h"
#include "core/GlobalObject.h"
#include "core/Vibration.h"
#include "platform/engine/Trace.h"

namespace tess {

// Integer division drops the remainder, so id 7 gives 3 * 2 = 6, the start of group 6 to 8.
int Monolog::getTextId(int id) {
  if (id >= GlobalObject::MONOLOG_STATE_COUNT) return -1;
  if (id < 3) return 0;
  return 3 * (id / 3);
}

bool Monolog::holdsBonus() const {
  const auto& spots = GlobalObject::Instance()->monologState;
  // The draw writes 1 for shown and 0 for empty, and collect writes -1, so only a shown spot
  // passes.
  return idInside(spots.size()) && spots[static_cast<size_t>(Id)] > 0;
}

void Monolog::collect() {
  GlobalObject* game = GlobalObject::Instance();
  auto& spots = game->monologState;
  const int first = getTextId(Id);
  // The whole group is found: its other spots show a decoy or nothing from now on.
  for (int i = first; first >= 0 && i < first + 3; ++i) {
    if (i < static_cast<int>(spots.size())) spots[static_cast<size_t>(i)] = -1;
  }
  game->PlayEffect("Bonus", 0.5f);
  FindAnnouncement::thought();
  Trace::emit("collectible", {{"kind", "monologue"}, {"type", "Monolog"}, {"id", Id}});
  Vibration::find();
}

}  // namespace tess
