// The player's comfort settings, kept with the album ("Album LargerText", "Album ReducedMotion",
// "Album StrongHighlight": int 1 on, 0 or missing off; "Album Vibration": 0 off, 1 or missing on)
// and applied to the engine's interface options (platform/ui/ComfortOptions.h) at start-up and
// whenever the volume screen changes one. They change how the game looks and moves, never a rule or
// a score. A stored value other than 0 or 1 (a damaged store) reads as off, with one log line
// naming the key.
//
// One assist sits beside them, the game speed ("Album GameSpeed": 100, 85 or 70 percent, 100 when
// missing or damaged): game time runs at that share of real time, so every limit, mover and timer
// lasts longer in real time. A run played with it below 100 is marked assisted (GlobalObject).
#pragma once

#include <string>

namespace tess {

class PreferenceStore;

struct ComfortSettings {
  bool largerText = false;
  bool reducedMotion = false;
  bool strongHighlight = false;
  // A short vibration on a wrong tap and a find, where the device has one (never with reduced
  // motion).
  bool vibration = true;
  int gameSpeedPercent = 100;

  // The game speeds the player can choose, from the full speed down.
  static constexpr int GAME_SPEEDS[] = {100, 85, 70};

  static constexpr const char* LARGER_TEXT_KEY = "Album LargerText";
  static constexpr const char* REDUCED_MOTION_KEY = "Album ReducedMotion";
  static constexpr const char* STRONG_HIGHLIGHT_KEY = "Album StrongHighlight";
  static constexpr const char* VIBRATION_KEY = "Album Vibration";
  static constexpr const char* GAME_SPEED_KEY = "Album GameSpeed";

  // The speed after this one, wrapping from the slowest back to full speed.
  static int nextGameSpeed(int percent);

  static ComfortSettings load(const PreferenceStore& store);
  // Stores all of them in one transaction.
  void store(PreferenceStore& store) const;
  // Makes the current engine's interface follow them.
  void apply() const;
  // What the current engine's interface follows now.
  static ComfortSettings applied();

  friend bool operator==(const ComfortSettings&, const ComfortSettings&) = default;
};

}  // namespace tess
