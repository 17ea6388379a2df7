// The way the hint, tutorial and story-text scenes show a text: cut into lines at every ",",
// the first line shown at once, each further one after the shown line faded out and the new one
// faded in (black text), every line held for a while, or, where the scene lets a tap turn the
// lines, until the player taps. The scene runs its end action after the last line's hold.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Text;

namespace LineShow {

struct Timing {
  float delay = 0.0f;  // before the first line
  float hold = 1.0f;   // each line stays this long
  float fade = 0.25f;  // one fade, out or in
  // A new tap (not on a button, not during the wrong-tap shake) ends the hold of the line shown,
  // so the player reads at her own pace.
  bool tapTurns = false;
};

// The lines of a text cut at every ","; empty pieces stay lines, so "" is one empty line.
std::vector<std::string> split(const std::string& text);

// Shows the lines on the text object, in game time.
Routine run(Handle<Text> target, std::vector<std::string> lines, Timing timing);

}  // namespace LineShow

}  // namespace tess
