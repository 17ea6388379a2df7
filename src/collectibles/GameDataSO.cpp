/*
 * Fills this component's own placement lists with the drawing functions of PlacementDraws. The
 * spot, heart and monologue draws work on a list at the size they find, so the lists must already
 * have their sizes, as ResetData gives them, before GenerateGameData runs. Picture marks, drawings
 * and level completion are rebuilt at their own size instead. The size of levelCompletion comes
 * from the live GlobalObject's levels, not from levelCount here.
 */
#include "collectibles/GameDataSO.h"

#include "collectibles/PlacementDraws.h"
#include "core/GlobalObject.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {

namespace {
// The highest score the tally gives.
constexpr float MAX_SCORE = 7000.0f;
}  // namespace

void GameDataSO::setCurrentLevelID(int id) {
  // Has to come before the overwrite, which would lose the old id. Setting the same id twice makes
  // both fields equal: 0, then 3, then 3 again leaves previousLevelID at 3.
  previousLevelID = _currentLevelID;
  _currentLevelID = id;
}

void GameDataSO::ResetData() {
  for (int slot = 0; slot < 4; ++slot) secretIdList.push_back(slot);
  drawState.assign(7, -1);
  hpBonusState.assign(PlacementDraws::kHeartSpots, true);
  monologState.assign(PlacementDraws::kMonologueSpots, -1);
  markerState.assign(3, true);
  watchState.assign(3, true);
  coinState.assign(4, true);
  umbrellaState.assign(4, true);
  ballonState.assign(1, true);
  flowerState.assign(4, true);
  milkState.assign(4, true);
  craneState.assign(5, true);
  letterState.assign(4, true);
  pictureState.assign(4, true);
}

void GameDataSO::GenerateGameData() {
  InitializeSecret();
  InitializeHPBonus();
  InitializeMonolog();
  InitializeCoin();
  InitializeWatch();
  InitializeUmbrella();
  InitializeMarker();
  InitializeMilk();
  InitializeCrane();
  InitializeLetter();
  InitializeFlower();
  InitializePicture();
  InitializeBallon();
  InitializeDrawState();
  InitializeLevelCompletion();
}

int GameDataSO::GetSecretItemCount() const {
  const float b = static_cast<float>(PreferenceStore::instance().GetInt("Best")) / MAX_SCORE;
  // Both bounds are cut to whole numbers and the upper one is left out: a best score of 0 gives
  // Range(2, 4), so 2 or 3; 3500 gives b = 0.5 and Range(1, 3), so 1 or 2; 7000 gives Range(1, 2),
  // so 1.
  return Random::Range(static_cast<int>(2.0f - b), static_cast<int>(4.0f - 2.0f * b));
}

void GameDataSO::InitializeSecret() {
  PlacementDraws::shuffle(secretIdList);
}
void GameDataSO::InitializeHPBonus() {
  PlacementDraws::drawHearts(hpBonusState, tutorialOn);
}
void GameDataSO::InitializeMonolog() {
  PlacementDraws::drawMonologues(monologState);
  // The third monologue's first spot is always the empty one here.
  if (monologState.size() > 8) {
    // The whole group is written, since the draw may have emptied spot 7 or 8 instead; one spot of
    // the three stays empty.
    monologState[6] = 0;
    monologState[7] = 1;
    monologState[8] = 1;
  }
}
void GameDataSO::InitializeCoin() {
  PlacementDraws::drawSpots(coinState, GetSecretItemCount());
}
void GameDataSO::InitializeWatch() {
  PlacementDraws::drawSpots(watchState, GetSecretItemCount());
}
void GameDataSO::InitializeUmbrella() {
  PlacementDraws::drawSpots(umbrellaState, GetSecretItemCount());
}
void GameDataSO::InitializeMarker() {
  PlacementDraws::drawSpots(markerState, GetSecretItemCount());
}
void GameDataSO::InitializeMilk() {
  PlacementDraws::drawSpots(milkState, GetSecretItemCount());
}
void GameDataSO::InitializeCrane() {
  PlacementDraws::drawSpots(craneState, GetSecretItemCount());
}
void GameDataSO::InitializeLetter() {
  PlacementDraws::drawSpots(letterState, GetSecretItemCount());
}
void GameDataSO::InitializeFlower() {
  PlacementDraws::drawSpots(flowerState, GetSecretItemCount());
}
void GameDataSO::InitializePicture() {
  pictureState.assign(4, false);
}
void GameDataSO::InitializeBallon() {
  PlacementDraws::drawBalloon(ballonState);
}
void GameDataSO::InitializeDrawState() {
  drawState.assign(7, -1);
}
void GameDataSO::InitializeLevelCompletion() {
  levelCompletion.assign(GlobalObject::Instance()->levels.size(), false);
}

}  // namespace tess
