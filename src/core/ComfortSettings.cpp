/*
 * Carries the comfort settings between the preference store, a plain ComfortSettings value and the
 * running engine. load and store translate to and from the store, apply and applied to and from
 * ComfortOptions and the game clock. The two sides are independent: storing does not apply, and
 * applying does not store, so a change needs both calls to take effect now and last.
 */
#include "core/ComfortSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/ComfortOptions.h"

namespace tess {
namespace {

// The unset argument is the answer for a missing key and for a damaged one alike. Vibration passes
// true, so a stored 2 reads as on there and as off for the other switches.
bool readSwitch(const PreferenceStore& store, const char* key, bool unset = false) {
  if (!store.HasKey(key)) return unset;
  const auto kind = store.kindOf(key);
  if (kind == PreferenceStore::Kind::Int) {
    const int value = store.GetInt(key);
    if (value == 0 || value == 1) return value == 1;
  }
  log("Comfort settings: \"", key, "\" holds ",
      kind == PreferenceStore::Kind::String ? "\"" + store.GetString(key) + "\""
      : kind == PreferenceStore::Kind::Int  ? std::to_string(store.GetInt(key))
                                            : std::to_string(store.GetFloat(key)),
      " where 0 or 1 belongs; the setting is ", unset ? "on" : "off");
  return unset;
}

int readGameSpeed(const PreferenceStore& store) {
  const char* key = ComfortSettings::GAME_SPEED_KEY;
  if (!store.HasKey(key)) return 100;
  const auto kind = store.kindOf(key);
  if (kind == PreferenceStore::Kind::Int) {
    const int value = store.GetInt(key);
    const auto& speeds = ComfortSettings::GAME_SPEEDS;
    // Only listed speeds are accepted; a stored 90 is logged and the game runs at 100.
    if (std::find(std::begin(speeds), std::end(speeds), value) != std::end(speeds)) return value;
  }
  log("Comfort settings: \"", key, "\" holds ",
      kind == PreferenceStore::Kind::String ? "\"" + store.GetString(key) + "\""
      : kind == PreferenceStore::Kind::Int  ? std::to_string(store.GetInt(key))
                                            : std::to_string(store.GetFloat(key)),
      " where 100, 85 or 70 belongs; the game runs at full speed");
  return 100;
}

}  // namespace

int ComfortSettings::nextGameSpeed(int percent) {
  const auto& speeds = GAME_SPEEDS;
  const auto* at = std::find(std::begin(speeds), std::end(speeds), percent);
  // Steps 100, 85, 70 and back to 100. A percentage outside the list also restarts at 100, and
  // this test keeps the line below from reading past the end.
  if (at == std::end(speeds) || std::next(at) == std::end(speeds)) return speeds[0];
  return *std::next(at);
}

ComfortSettings ComfortSettings::load(const PreferenceStore& store) {
  ComfortSettings s;
  s.largerText = readSwitch(store, LARGER_TEXT_KEY);
  s.reducedMotion = readSwitch(store, REDUCED_MOTION_KEY);
  s.strongHighlight = readSwitch(store, STRONG_HIGHLIGHT_KEY);
  s.vibration = readSwitch(store, VIBRATION_KEY, true);
  s.gameSpeedPercent = readGameSpeed(store);
  return s;
}

void ComfortSettings::store(PreferenceStore& store) const {
  auto tx = store.transaction();
  store.SetInt(LARGER_TEXT_KEY, largerText ? 1 : 0);
  store.SetInt(REDUCED_MOTION_KEY, reducedMotion ? 1 : 0);
  store.SetInt(STRONG_HIGHLIGHT_KEY, strongHighlight ? 1 : 0);
  store.SetInt(VIBRATION_KEY, vibration ? 1 : 0);
  // Written as it is; a value outside GAME_SPEEDS would be turned down by the next load and read
  // as 100.
  store.SetInt(GAME_SPEED_KEY, gameSpeedPercent);
  if (!tx.commit()) log("Comfort settings: they could not reach the disk; kept in memory");
}

void ComfortSettings::apply() const {
  ComfortOptions& options = ComfortOptions::edit();
  options.largerText = largerText;
  options.reducedMotion = reducedMotion;
  options.strongHighlight = strongHighlight;
  options.vibration = vibration;
  // The clock takes a share, not a percentage: 85 becomes 0.85.
  Time::setGameSpeed(static_cast<float>(gameSpeedPercent) / 100.0f);
}

ComfortSettings ComfortSettings::applied() {
  const ComfortOptions& options = ComfortOptions::current();
  // The values fill the struct by position, so they must follow the order of its fields. Rounding
  // is needed because a share such as 0.85 is not exact in a float, and plain truncation could
  // give 84, which would no longer equal the stored setting.
  return {options.largerText, options.reducedMotion, options.strongHighlight, options.vibration,
          static_cast<int>(std::lround(Time::gameSpeed() * 100.0f))};
}

}  // namespace tess
