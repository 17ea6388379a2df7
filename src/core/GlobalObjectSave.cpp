// The save of a run and the stored defaults. A run is saved under the "GD " keys, one key per
// list entry (the base key followed by the index), each time a level is loaded; the whole save is
// one store transaction, so a save is either all there or not there at all. Bools are stored as
// the ints 1 and 0; a missing key reads as 0.
#include <array>
#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "core/MorePreferences.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {

namespace {

// The saved lists, in the order they are written and read back.
struct IntList {
  const char* key;
  std::vector<int> GlobalObject::*list;
};
struct BoolList {
  const char* key;
  std::vector<bool> GlobalObject::*list;
};

const std::array<IntList, 3> INT_LISTS = {{
    {"GD drawState", &GlobalObject::drawState},
    {"GD monologState", &GlobalObject::monologState},
    {"GD secretIdList", &GlobalObject::secretIdList},
}};

const std::array<BoolList, 12> BOOL_LISTS = {{
    {"GD hpBonusState", &GlobalObject::hpBonusState},
    {"GD coinState", &GlobalObject::coinState},
    {"GD umbrellaState", &GlobalObject::umbrellaState},
    {"GD markerState", &GlobalObject::markerState},
    {"GD watchState", &GlobalObject::watchState},
    {"GD ballonState", &GlobalObject::ballonState},
    {"GD flowerState", &GlobalObject::flowerState},
    {"GD milkState", &GlobalObject::milkState},
    {"GD craneState", &GlobalObject::craneState},
    {"GD letterState", &GlobalObject::letterState},
    {"GD pictureState", &GlobalObject::pictureState},
    {"GD levelCompletion", &GlobalObject::levelCompletion},
}};

std::string entryKey(const char* base, std::size_t index) {
  return std::string(base) + std::to_string(index);
}

}  // namespace

void GlobalObject::SaveData(const std::string& tag) {
  PreferenceStore& store = PreferenceStore::instance();
  auto tx = store.transaction();
  store.SetString("SaveTag", tag);
  for (const IntList& l : INT_LISTS) {
    const std::vector<int>& list = this->*l.list;
    for (std::size_t i = 0; i < list.size(); ++i) store.SetInt(entryKey(l.key, i), list[i]);
  }
  for (const BoolList& l : BOOL_LISTS) {
    const std::vector<bool>& list = this->*l.list;
    for (std::size_t i = 0; i < list.size(); ++i) store.SetInt(entryKey(l.key, i), list[i] ? 1 : 0);
  }
  store.SetInt("GD rewardCount", rewardCount);
  store.SetInt("GD hintCount", hintCount);
  store.SetInt("GD currentLevelID", currentLevelID());
  store.SetInt("GD previousLevelID", previousLevelID);
  store.SetInt("GD tap", tap);
  store.SetInt("GD hp", hp);
  store.SetInt("GD deadCount", deadCount);
  store.SetInt("GD score", score);
  store.SetFloat("GD timeEpend", timeSpend);
  store.SetFloat("GD timeElapsed", timeElapsed);
  if (!tx.commit()) log("SaveData: the save could not reach the disk; it is kept in memory");
  Trace::emit("save", {{"tag", tag}, {"row", currentLevelID()}});
}

void GlobalObject::LoadData() {
  PreferenceStore& store = PreferenceStore::instance();
  for (const IntList& l : INT_LISTS) {
    std::vector<int>& list = this->*l.list;
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = store.GetInt(entryKey(l.key, i));
  }
  for (const BoolList& l : BOOL_LISTS) {
    std::vector<bool>& list = this->*l.list;
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = store.GetInt(entryKey(l.key, i)) != 0;
  }
  rewardCount = store.GetInt("GD rewardCount");
  hintCount = store.GetInt("GD hintCount");
  setCurrentLevelID(store.GetInt("GD currentLevelID"));
  previousLevelID = store.GetInt("GD previousLevelID");
  tap = store.GetInt("GD tap");
  hp = store.GetInt("GD hp");
  deadCount = store.GetInt("GD deadCount");
  score = store.GetInt("GD score");
  timeSpend = store.GetFloat("GD timeEpend");
  timeElapsed = store.GetFloat("GD timeElapsed");
}

bool GlobalObject::IsSaveDataHasTag() {
  return PreferenceStore::instance().HasKey("SaveTag");
}

void GlobalObject::ResetPreferences() {
  PreferenceStore& store = PreferenceStore::instance();
  auto tx = store.transaction();
  store.SetString("Version", _currentVersion);
  store.SetInt("Best", 0);
  store.SetInt("BestProgress", 0);
  store.SetString("FirstLaunch", "yes");
  store.SetInt("ApplicationId", 0);
  MorePreferences::Reset(store);
  if (!tx.commit())
    log("ResetPreferences: the reset could not reach the disk; it is kept in memory");
}

void GlobalObject::SetInt(const std::string& key, int i) {
  PreferenceStore::instance().SetInt(key, i);
}

void GlobalObject::SetBool(const std::string& key, bool value) {
  PreferenceStore::instance().SetInt(key, value ? 1 : 0);
}

void GlobalObject::SetFloat(const std::string& key, float v) {
  PreferenceStore::instance().SetFloat(key, v);
}

int GlobalObject::GetInt(const std::string& key) {
  return PreferenceStore::instance().GetInt(key);
}

bool GlobalObject::GetBool(const std::string& key) {
  return PreferenceStore::instance().GetInt(key) != 0;
}

float GlobalObject::GetFloat(const std::string& key) {
  return PreferenceStore::instance().GetFloat(key);
}

}  // namespace tess
