// The game's short vibrations, beside the sound and the shake of a wrong tap and the sound of a
// find: where the device has a vibrator (a phone's browser) and the player's comfort settings
// allow it (its own switch, and never with reduced motion). Each one is a trace event
// "vibrate" (ms, why), so headless runs can see it too.
#pragma once

namespace tess::Vibration {

constexpr int WRONG_TAP_MS = 40;
constexpr int FIND_MS = 20;

// A tap that missed what the level asks for.
void wrongTap();
// A collectible found (a heart, a thought, a keepsake).
void find();

}  // namespace tess::Vibration
