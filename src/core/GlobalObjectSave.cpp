// The save of a run and the stored defaults. A run is saved under the "GD " keys, one key per
// list entry (the base key followed by the index), each time a level is loaded; the whole save is
// one store transaction, so a save is either all there or not there at all. Bools are stored as
// the ints 1 and 0; a missing key reads as 0.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/Album.h"
#include "core/GlobalObject.h"
#include "core/MorePreferences.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Trace.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {

namespace {

// The saved lists, in the order they are written and read back.
struct IntList {
  // Stored base name; entryKey adds the index to it, so renaming it leaves the old entries unread
  // and they come back as 0.
  const char* key;
  // Pointer to the member, not to a list: each use applies it to its own object with this->*,
  // which lets one constant table serve saving, loading, checking, capturing and restoring.
  std::vector<int> GlobalObject::*list;
};
struct BoolList {
  const char* key;
  std::vector<bool> GlobalObject::*list;
};

// A new int list needs a row here to be saved, loaded, checked, captured and restored. RunState
// matches lists by position in this table, while the store matches them by key.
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

// Index 3 of "GD hpBonusState" gives "GD hpBonusState3". There is no separator, so a base key must
// not equal another base followed by digits.
std::string entryKey(const char* base, std::size_t index) {
  return std::string(base) + std::to_string(index);
}

}  // namespace

// Writes from the fields as they stand. List lengths are not stored; the reader relies on its own
// lists having the same sizes.
void GlobalObject::SaveData(const std::string& tag) {
  PreferenceStore& store = PreferenceStore::instance();
  auto tx = store.transaction();
  // The tag goes into the same transaction as the values, because its presence alone is what marks
  // a run as saved.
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
  // This key's spelling is shared with LoadData and savedRunProblem. Changing it in one place
  // would make the stored time read as missing there.
  store.SetFloat("GD timeEpend", timeSpend);
  store.SetFloat("GD timeElapsed", timeElapsed);
  store.SetInt(RUN_GAME_SPEED_KEY, runGameSpeed);
  // What the save shows the player has reached and found enters the album with it.
  Album::recordSave(store, *this);
  // A failed commit returns early so that the trace carries either "save_failed" or "save" for one
  // call, not both.
  if (!tx.commit()) {
    log("SaveData: the save could not reach the disk; it is kept in memory");
    Trace::emit("save_failed", {{"tag", tag}, {"row", currentLevelID()}});
    return;
  }
  Trace::emit("save", {{"tag", tag}, {"row", currentLevelID()}});
}

// Expects the lists to be at their start-up sizes and the saved row to have passed
// savedRunProblem: the row is taken here without a range check.
void GlobalObject::LoadData() {
  PreferenceStore& store = PreferenceStore::instance();
  for (const IntList& l : INT_LISTS) {
    std::vector<int>& list = this->*l.list;
    // The list's present size decides how many keys are read, so an empty list stays empty. A
    // missing entry replaces the start-up value: a drawState entry goes from -1 to 0.
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = store.GetInt(entryKey(l.key, i));
  }
  for (const BoolList& l : BOOL_LISTS) {
    std::vector<bool>& list = this->*l.list;
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = store.GetInt(entryKey(l.key, i)) != 0;
  }
  // A counter no run could have saved is held where it is read, like the clocks below.
  const auto count = [&store](const char* key, int most) {
    // With a limit of 27 hearts, a stored 40 becomes 27 and a stored -2 becomes 0.
    return std::clamp(store.GetInt(key), 0, most);
  };
  rewardCount = count("GD rewardCount", MAX_STORED_COUNT);
  hintCount = count("GD hintCount", MAX_STORED_COUNT);
  // The setter moves the old row into previousLevelID, so the saved previous row must be read
  // after it; in the other order it would be overwritten.
  setCurrentLevelID(store.GetInt("GD currentLevelID"));
  previousLevelID = store.GetInt("GD previousLevelID");
  tap = count("GD tap", MAX_STORED_COUNT);
  hp = count("GD hp", MAX_STORED_HEARTS);
  deadCount = count("GD deadCount", MAX_STORED_COUNT);
  score = store.GetInt("GD score");
  timeSpend = store.GetFloatClamped("GD timeEpend", 0.0f, MAX_STORED_SECONDS);
  timeElapsed = store.GetFloatClamped("GD timeElapsed", 0.0f, MAX_STORED_SECONDS);
  // A save from before the assist, or a damaged value, is a run at full speed.
  runGameSpeed = store.HasKey(RUN_GAME_SPEED_KEY) &&
                         store.kindOf(RUN_GAME_SPEED_KEY) == PreferenceStore::Kind::Int
                     ? std::clamp(store.GetInt(RUN_GAME_SPEED_KEY), 1, 100)
                     : 100;
}

// The lists are copied by value, so play after the capture cannot change what restoreRun puts
// back. Nothing is written to the store.
GlobalObject::RunState GlobalObject::captureRun() const {
  RunState run;
  for (const IntList& l : INT_LISTS) run.intLists.push_back(this->*l.list);
  for (const BoolList& l : BOOL_LISTS) run.boolLists.push_back(this->*l.list);
  run.rewardCount = rewardCount;
  run.hintCount = hintCount;
  run.currentLevelID = _currentLevelID;
  run.previousLevelID = previousLevelID;
  run.tap = tap;
  run.hp = hp;
  run.deadCount = deadCount;
  run.score = score;
  run.gameOverType = gameOverType;
  run.timeSpend = timeSpend;
  run.timeElapsed = timeElapsed;
  run.gameDuration = gameDuration;
  run.playing = _isPlayingGame;
  run.hintHasShown = hintHasShown;
  run.isHint = isHint;
  run.isTheEnd = isTheEnd;
  run.isPaused = isPaused;
  run.runGameSpeed = runGameSpeed;
  return run;
}

void GlobalObject::restoreRun(const RunState& run) {
  // The second bound covers a RunState with fewer lists than the table, such as a default-made
  // one: lists without a counterpart keep their contents, while the plain fields below are still
  // overwritten.
  for (std::size_t i = 0; i < INT_LISTS.size() && i < run.intLists.size(); ++i)
    this->*INT_LISTS[i].list = run.intLists[i];
  for (std::size_t i = 0; i < BOOL_LISTS.size() && i < run.boolLists.size(); ++i)
    this->*BOOL_LISTS[i].list = run.boolLists[i];
  rewardCount = run.rewardCount;
  hintCount = run.hintCount;
  // Set directly, since both rows come from the capture and the setter's shift into
  // previousLevelID has no part in it.
  _currentLevelID = run.currentLevelID;
  previousLevelID = run.previousLevelID;
  tap = run.tap;
  hp = run.hp;
  deadCount = run.deadCount;
  score = run.score;
  gameOverType = run.gameOverType;
  timeSpend = run.timeSpend;
  timeElapsed = run.timeElapsed;
  gameDuration = run.gameDuration;
  // Only the clock's flag is put back here; the music source is not started, paused or stopped.
  _isPlayingGame = run.playing;
  hintHasShown = run.hintHasShown;
  isHint = run.isHint;
  isTheEnd = run.isTheEnd;
  isPaused = run.isPaused;
  runGameSpeed = run.runGameSpeed;
}

bool GlobalObject::IsSaveDataHasTag() {
  return PreferenceStore::instance().HasKey("SaveTag");
}

// Returns the first problem found, as text that offerSavedRun puts in its log line. It changes
// neither the fields nor the store.
std::string GlobalObject::savedRunProblem() const {
  const PreferenceStore& store = PreferenceStore::instance();
  using Kind = PreferenceStore::Kind;
  // Every value of the save is the kind SaveData wrote; a missing one reads as 0.
  auto wrongKind = [&store](const std::string& key, Kind kind) {
    // A missing key holds no kind and passes, in line with its being read as 0.
    const auto held = store.kindOf(key);
    // An int is accepted where a float is expected, but not the reverse: "GD timeElapsed" held as
    // the int 12 passes, "GD tap" held as a float does not.
    return held && *held != kind && !(kind == Kind::Float && *held == Kind::Int);
  };
  std::vector<std::string> intKeys = {"GD rewardCount",     "GD hintCount", "GD currentLevelID",
                                      "GD previousLevelID", "GD tap",       "GD hp",
                                      "GD deadCount",       "GD score"};
  for (const IntList& l : INT_LISTS)
    for (std::size_t i = 0; i < (this->*l.list).size(); ++i) intKeys.push_back(entryKey(l.key, i));
  for (const BoolList& l : BOOL_LISTS)
    for (std::size_t i = 0; i < (this->*l.list).size(); ++i) intKeys.push_back(entryKey(l.key, i));
  for (const std::string& key : intKeys)
    if (wrongKind(key, Kind::Int)) return "\"" + key + "\" is not a whole number";
  for (const char* key : {"GD timeEpend", "GD timeElapsed"})
    if (wrongKind(key, Kind::Float)) return "\"" + std::string(key) + "\" is not a number";

  const int row = store.GetInt("GD currentLevelID");
  // The run's levels lie between the two front rows (home menu, game over) and "End".
  const int first = levelIndexOf("GameOver") + 1;
  // An unknown name gives -1, so a table without "GameOver" makes first 0 and one without "End"
  // makes last -1; the range test below then refuses every row. With "GameOver" at row 1, first is
  // 2.
  const int last = levelIndexOf("End");
  // Must come before the table is indexed: a negative row cast to size_t would become a huge
  // index.
  if (row < 0 || row >= static_cast<int>(levels.size()))
    return "its row " + std::to_string(row) + " is outside the level table";
  const std::string& name = levels[static_cast<std::size_t>(row)].name;
  if (first <= 0 || last < 0 || row < first || row > last)
    return "its row " + std::to_string(row) + " (\"" + name + "\") is not a level of the run";
  if (!SceneManager::sceneExists(name))
    return "its row " + std::to_string(row) + " names the scene \"" + name +
           "\", which does not exist";
  // Read raw, because LoadData's clamp would turn -1 into 0 and hide the damage. Zero hearts pass,
  // and a count above the limit is left for LoadData to hold.
  const int hearts = store.GetInt("GD hp");
  if (hearts < 0) return "its hearts are " + std::to_string(hearts);
  return {};
}

bool GlobalObject::offerSavedRun() {
  PreferenceStore& store = PreferenceStore::instance();
  if (!store.HasKey("SaveTag")) return false;
  const std::string problem = savedRunProblem();
  if (problem.empty()) return true;
  log("The saved run cannot be resumed (", problem, "); it is forgotten and a new run is dealt");
  // With the tag gone, the next call returns false at the first test, so the refusal is logged
  // once. The old "GD " entries stay until a later save overwrites them.
  store.DeleteKey("SaveTag");
  return false;
}

// Writes stored values only; fields already in memory, such as tutorialOn and applicationId, are
// not changed here.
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

// Counterpart of SetBool's 1 and 0: any nonzero int is true, and a missing key is false.
bool GlobalObject::GetBool(const std::string& key) {
  return PreferenceStore::instance().GetInt(key) != 0;
}

float GlobalObject::GetFloat(const std::string& key) {
  return PreferenceStore::instance().GetFloat(key);
}

}  // namespace tess
