#include "core/ComfortSettings.h"

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/ComfortOptions.h"

namespace tess {
namespace {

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

}  // namespace

ComfortSettings ComfortSettings::load(const PreferenceStore& store) {
  ComfortSettings s;
  s.largerText = readSwitch(store, LARGER_TEXT_KEY);
  s.reducedMotion = readSwitch(store, REDUCED_MOTION_KEY);
  s.strongHighlight = readSwitch(store, STRONG_HIGHLIGHT_KEY);
  s.vibration = readSwitch(store, VIBRATION_KEY, true);
  return s;
}

void ComfortSettings::store(PreferenceStore& store) const {
  auto tx = store.transaction();
  store.SetInt(LARGER_TEXT_KEY, largerText ? 1 : 0);
  store.SetInt(REDUCED_MOTION_KEY, reducedMotion ? 1 : 0);
  store.SetInt(STRONG_HIGHLIGHT_KEY, strongHighlight ? 1 : 0);
  store.SetInt(VIBRATION_KEY, vibration ? 1 : 0);
  if (!tx.commit()) log("Comfort settings: they could not reach the disk; kept in memory");
}

void ComfortSettings::apply() const {
  ComfortOptions& options = ComfortOptions::edit();
  options.largerText = largerText;
  options.reducedMotion = reducedMotion;
  options.strongHighlight = strongHighlight;
  options.vibration = vibration;
}

ComfortSettings ComfortSettings::applied() {
  const ComfortOptions& options = ComfortOptions::current();
  return {options.largerText, options.reducedMotion, options.strongHighlight, options.vibration};
}

}  // namespace tess
