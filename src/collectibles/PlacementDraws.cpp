/*
 * Fills the GlobalObject's placement lists for a new run. The draw helpers keep a list's size and
 * change only its contents, so each list must already have one entry per spot; an empty list stays
 * empty. dealRun calls the per-kind functions in a fixed order, and all of the random ones take
 * numbers from the same engine source.
 */
#include "collectibles/PlacementDraws.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::PlacementDraws {

void shuffle(std::vector<int>& list) {
  list = Random::Shuffled(std::move(list));
}

// Taking the first entries of a permutation picks distinct spots, so no spot is drawn twice and
// the count is exact unless the list is shorter.
void drawSpots(std::vector<bool>& spots, int count) {
  std::fill(spots.begin(), spots.end(), false);
  const std::vector<int> order = Random::Permutation(static_cast<int>(spots.size()));
  // The negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned number and fill every spot.
  const size_t filled = std::min(order.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < filled; ++i) spots[static_cast<size_t>(order[i])] = true;
}

void drawBalloon(std::vector<bool>& spots) {
  std::fill(spots.begin(), spots.end(), false);
  if (!spots.empty()) spots[0] = true;
}

void drawHearts(std::vector<bool>& spots, bool placeSpotZero) {
  std::fill(spots.begin(), spots.end(), false);
  const std::vector<int> order = Random::Permutation(static_cast<int>(spots.size()));
  const int count = Random::Range(kMinHearts, kMaxHearts);
  const size_t filled = std::min(order.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < filled; ++i) spots[static_cast<size_t>(order[i])] = true;
  // Spot 0 may already be among the drawn ones. With 15 drawn, the total is 15 if they include
  // spot 0 and 16 if not.
  if (placeSpotZero && !spots.empty()) spots[0] = true;
}

void drawMonologues(std::vector<int>& spots) {
  std::fill(spots.begin(), spots.end(), 1);
  // Only complete groups lose a spot. With 27 entries the starts run from 0 to 24, leaving 18 of
  // the 27 spots shown.
  for (size_t group = 0; group + 3 <= spots.size(); group += 3) {
    spots[group + static_cast<size_t>(Random::Range(0, 3))] = 0;
  }
}

int GetSecretItemCount() {
  return PreferenceStore::instance().GetInt("BestProgress") <= 50 ? 3 : 2;
}

void InitializeSecret(GlobalObject& game) {
  shuffle(game.secretIdList);
}
void InitializeHPBonus(GlobalObject& game) {
  drawHearts(game.hpBonusState, true);
}
void InitializeMonolog(GlobalObject& game) {
  drawMonologues(game.monologState);
}
void InitializeCoin(GlobalObject& game) {
  drawSpots(game.coinState, GetSecretItemCount());
}
void InitializeWatch(GlobalObject& game) {
  drawSpots(game.watchState, GetSecretItemCount());
}
void InitializeUmbrella(GlobalObject& game) {
  drawSpots(game.umbrellaState, GetSecretItemCount());
}
void InitializeMarker(GlobalObject& game) {
  drawSpots(game.markerState, GetSecretItemCount());
}
void InitializeMilk(GlobalObject& game) {
  drawSpots(game.milkState, GetSecretItemCount());
}
void InitializeCrane(GlobalObject& game) {
  drawSpots(game.craneState, GetSecretItemCount());
}
void InitializeLetter(GlobalObject& game) {
  drawSpots(game.letterState, GetSecretItemCount());
}
void InitializeFlower(GlobalObject& game) {
  drawSpots(game.flowerState, GetSecretItemCount());
}
void InitializeBallon(GlobalObject& game) {
  drawBalloon(game.ballonState);
}

// Reordering these calls changes which numbers each draw receives, and so the run that a given
// seed produces.
void dealRun(GlobalObject& game) {
  game.runGameSpeed = 100;
  InitializeSecret(game);
  InitializeHPBonus(game);
  InitializeMonolog(game);
  InitializeCoin(game);
  InitializeWatch(game);
  InitializeUmbrella(game);
  InitializeMarker(game);
  InitializeMilk(game);
  InitializeCrane(game);
  InitializeLetter(game);
  InitializeFlower(game);
  game.pictureState.assign(4, false);
  InitializeBallon(game);
  game.drawState.assign(7, -1);
  // Sized from levels, so the level list has to be filled before a run is dealt.
  game.levelCompletion.assign(game.levels.size(), false);
}

}  // namespace tess::PlacementDraws
