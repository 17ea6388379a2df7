/*
 * Writes the More page's starting values into the given store, replacing what those keys held
 * before.
 */
#include "core/MorePreferences.h"

#include "platform/prefs/PreferenceStore.h"

namespace tess::MorePreferences {

void Reset(PreferenceStore& store) {
  store.SetString(VERSION_KEY, VERSION);
  store.SetString(JSON_KEY, "");
  for (std::string_view key : GAME_KEYS) store.SetString(key, "no");
  store.SetString(ENABLE_PUSH_KEY, "yes");
}

}  // namespace tess::MorePreferences
