// The per-run placement of the hidden collectibles: which spots hold a secret item, a heart or a
// monologue. The home menu deals a fresh run with dealRun on the GlobalObject's lists each time
// it opens; GameDataSO applies the same draws to its own copy. Every draw takes its numbers from
// the engine's seeded random source, so a run is reproducible from the seed.
#pragma once

#include <vector>

namespace tess {

class GlobalObject;

namespace PlacementDraws {

// Heart spots and monologue spots in the game.
constexpr int kHeartSpots = 24;
constexpr int kMonologueSpots = 27;
// How many random heart spots a run gets: from kMinHearts up to kMaxHearts - 1, plus spot 0.
constexpr int kMinHearts = 15;
constexpr int kMaxHearts = 20;

// Reorders the list by repeatedly taking an element at a uniformly drawn index.
void shuffle(std::vector<int>& list);
// Clears the kind's spots, then fills `count` of them chosen at random.
void drawSpots(std::vector<bool>& spots, int count);
// The balloon has one spot, always used.
void drawBalloon(std::vector<bool>& spots);
// Clears the 24 heart spots, fills 15 to 19 of them at random, then spot 0 when asked
// (the tutorial heart of the first level).
void drawHearts(std::vector<bool>& spots, bool placeSpotZero);
// Shows every monologue spot, then leaves one spot of each group of three empty.
void drawMonologues(std::vector<int>& spots);

// The number of spots that hold an item for each secret kind: 3 while the stored
// "BestProgress" is at most 50, else 2.
int GetSecretItemCount();

// The draws of the home menu on the GlobalObject's lists.
void InitializeSecret(GlobalObject& game);
void InitializeHPBonus(GlobalObject& game);
void InitializeMonolog(GlobalObject& game);
void InitializeCoin(GlobalObject& game);
void InitializeWatch(GlobalObject& game);
void InitializeUmbrella(GlobalObject& game);
void InitializeMarker(GlobalObject& game);
void InitializeMilk(GlobalObject& game);
void InitializeCrane(GlobalObject& game);
void InitializeLetter(GlobalObject& game);
void InitializeFlower(GlobalObject& game);
void InitializeBallon(GlobalObject& game);
// A fresh run: every draw, then the picture marks, drawings and completed rows emptied, in the
// order of the home menu.
void dealRun(GlobalObject& game);

}  // namespace PlacementDraws
}  // namespace tess
