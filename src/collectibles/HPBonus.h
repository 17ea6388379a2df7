// A heart spot: one of the 24 places an extra heart may be hidden. A spot chosen by the run's
// heart draw shows the heart; tapping it adds one heart and the picture fades. A heart not taken
// while its level is on screen is lost for the rest of the run.
#pragma once

#include "collectibles/BonusSpot.h"

namespace tess {

class HPBonus : public BonusSpot {
 public:
  // Gives the heart without a tap (for editor-bound events).
  void doBonus();

  bool holdsBonus() const override;
  TouchTakerKind touchKind() const override { return TouchTakerKind::HPBonus; }

  // Leaving the level loses an untaken heart.
  void OnDestroy() override;

 protected:
  void collect() override;

 private:
  // One more heart, with its sound at this volume.
  void giveHeart(float volume);
};

}  // namespace tess
