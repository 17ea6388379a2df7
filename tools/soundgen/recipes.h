// The game's placeholder sounds, one short recipe each, named as the game loads them from
// "Audio/<name>".
#pragma once

#include <span>
#include <string_view>

#include "soundgen/synth.h"

namespace tess::soundgen {

enum class Kind {
  Effect,    // a short one-shot: starts and ends in silence
  Ambience,  // a level's looping sound (ticking, rain, a train)
  Music,     // a music track
};

// One placeholder sound: its resource name, what kind of sound it is and how to make it.
struct Recipe {
  std::string_view name;
  Kind kind;
  Sound (*render)();
};

// Every placeholder sound, in a fixed order.
std::span<const Recipe> recipes();
// The recipe of that name, or none.
const Recipe* findRecipe(std::string_view name);

}  // namespace tess::soundgen
