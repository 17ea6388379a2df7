// The difficulty over all levels: the debug panel sets every level's stored value at once, and
// the home menu shows their average as stars. Each row of the level table that keeps a value
// stores it under its scene name, the key its level's Difficulty component uses.
#include "core/GlobalObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {

void GlobalObject::SetDifficulty(float v) {
  auto& prefs = PreferenceStore::instance();
  // One save for the whole table: every level changes, or none.
  auto tx = prefs.transaction();
  for (const auto& row : levels) {
    if (row.hasDifficulty()) prefs.SetFloat(row.name, v);
  }
  tx.commit();
}

float GlobalObject::ComputeTotalDifficulty() {
  const auto& prefs = PreferenceStore::instance();
  float total = 0.0f;
  int rows = 0;
  // A scene that several rows name counts once per row.
  for (const auto& row : levels) {
    if (!row.hasDifficulty()) continue;
    total += prefs.GetFloatClamped(row.name, -STORED_DIFFICULTY_LIMIT, STORED_DIFFICULTY_LIMIT);
    ++rows;
  }
  return rows > 0 ? total / static_cast<float>(rows) : 0.0f;
}

}  // namespace tess
