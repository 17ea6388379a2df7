// The player's knowledge of the game: one small strategy per scene, named after the scene, each
// a plan of what a person does there (what to tap, what to wait for). Every level's plan begins
// the same way: wait for the fade-in, remember what is worth remembering on the screen (a picture
// piece in its slot), and tap every collectible the scene shows. A scene of the game without a
// strategy stops the player with a line naming it, so a new level cannot be passed by unseen.
#pragma once

#include <map>
#include <string>

#include "autoplay/Plan.h"

namespace tess::autoplay {

class Player;

using Strategy = Plan (*)(Player&);

// The whole table, by scene name.
const std::map<std::string, Strategy>& strategies();
// The strategy of a scene, or nullptr.
Strategy strategyFor(const std::string& scene);

}  // namespace tess::autoplay
