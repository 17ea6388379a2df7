// Fuzz target of the preference store: the store opened on a file of arbitrary bytes, read and
// written once.
#include "FuzzTargets.h"
#include "Sandbox.h"
#include "TargetList.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::fuzz {

void preferenceFile(const uint8_t* data, size_t size) {
  Sandbox::clearData();
  Sandbox::write(Sandbox::data() / "prefs.sqlite3", bytesOf(data, size));
  PreferenceStore::resetInstance();
  auto& prefs = PreferenceStore::instance();
  prefs.GetInt("GD hp");
  prefs.GetString("SaveTag");
  {
    auto tx = prefs.transaction();
    prefs.SetInt("GD hp", prefs.GetInt("GD hp") + 1);
    prefs.SetString("SaveTag", "SaveTag");
    tx.commit();
  }
  PreferenceStore::resetInstance();
}

}  // namespace tess::fuzz
