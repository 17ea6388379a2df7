// A monologue spot: one of the three places each of the nine monologues (hidden thoughts of the
// heroine) may show its icon. The run's draw shows two of the three; tapping a shown icon finds
// the monologue, and its story text appears when the player reaches it.
#pragma once

#include "collectibles/BonusSpot.h"

namespace tess {

class Monolog : public BonusSpot {
 public:
  // The decoy counter shared by every heart and monologue spot.
  static inline int imageId = 0;

  // The first spot of the group that spot id belongs to (3 * (id / 3)); -1 past the last group.
  static int getTextId(int id);

  bool holdsBonus() const override;
  TouchTakerKind touchKind() const override { return TouchTakerKind::Monolog; }

 protected:
  void collect() override;
};

}  // namespace tess
