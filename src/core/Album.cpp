/*
 * Turns what a run has shown into lasting entries of the preference store and reads them back as
 * one Contents value. The record functions share the key builders with read, so both sides agree
 * on where an entry lives. Days go through recordDay, which keeps an earlier valid day, and come
 * back through readDay, which drops damaged ones with a log line. Rows and drawings are stored as
 * ints and checked against their ranges in both directions. No transaction is opened here; the
 * caller has to hold one if the entries must land together with other writes.
 */
#include "core/Album.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include "core/GlobalObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {
namespace {

using Kind = PreferenceStore::Kind;

// One function object shared by setToday and today. Being a function-local static, it is built on
// first use, so the order in which other statics are initialised does not matter.
std::function<std::string()>& todaySource() {
  static std::function<std::string()> source;
  return source;
}

// What a key holds, for a log line: a number as it is, a text in quotes.
std::string describe(const PreferenceStore& store, const std::string& key) {
  // A key without a kind is treated as text, so the value_or keeps the switch from reading an
  // empty optional.
  switch (store.kindOf(key).value_or(Kind::String)) {
    case Kind::Int:
      return "the number " + std::to_string(store.GetInt(key));
    case Kind::Float: {
      std::ostringstream out;
      out << "the number " << store.GetFloat(key);
      return out.str();
    }
    case Kind::String:
      break;
  }
  return "\"" + store.GetString(key) + "\"";
}

void reportDamaged(const PreferenceStore& store, const std::string& key, const char* expected) {
  log("Album: \"", key, "\" holds ", describe(store, key), " where ", expected,
      " belongs; the entry is left out");
}

// The day of an entry, "" when it is missing or damaged (then with its log line).
std::string readDay(const PreferenceStore& store, const std::string& key) {
  // A missing key is the normal state of an entry not earned yet, so it returns without a log
  // line.
  if (!store.HasKey(key)) return {};
  if (store.kindOf(key) == Kind::String) {
    std::string day = store.GetString(key);
    if (Album::isDay(day)) return day;
  }
  reportDamaged(store, key, "a day (YYYY-MM-DD)");
  return {};
}

// Writes today under the key unless a day is already there.
void recordDay(PreferenceStore& store, const std::string& key) {
  // Only a well-formed day blocks the write: "2024-05-01" stays for good, while a number or a text
  // such as "soon" is replaced by today.
  if (store.kindOf(key) == Kind::String && Album::isDay(store.GetString(key))) return;
  store.SetString(key, Album::today());
}

}  // namespace

const std::array<Album::Keepsake, Album::KEEPSAKE_COUNT>& Album::keepsakes() {
  static const std::array<Keepsake, KEEPSAKE_COUNT> kinds = {{
      {"Marker", &GlobalObject::markerState, "sprites/secret_marker"},
      {"Umbrella", &GlobalObject::umbrellaState, "sprites/secret_umbrella"},
      {"Coin", &GlobalObject::coinState, "sprites/secret_coin"},
      {"Balloon", &GlobalObject::ballonState, "sprites/secret_balloon"},
      {"Flower", &GlobalObject::flowerState, "sprites/secret_flower"},
      {"Crane", &GlobalObject::craneState, "sprites/secret_crane"},
      {"Milk", &GlobalObject::milkState, "sprites/secret_milk"},
      {"Letter", &GlobalObject::letterState, "sprites/secret_letter"},
      {"Watch", &GlobalObject::watchState, "sprites/secret_watch"},
  }};
  return kinds;
}

std::string Album::achievementKey(AchievementType type) {
  return "Album Achievement " + achievementIdentifier(type);
}

std::string Album::poemKey(int poem) {
  return "Album Poem" + std::to_string(poem);
}

// The index is not checked, so kind must be 0 to 8. The name from the table is part of the stored
// key; renaming a keepsake there would orphan the days already saved under the old name.
std::string Album::keepsakeKey(int kind) {
  return std::string("Album Keepsake ") + keepsakes()[static_cast<std::size_t>(kind)].name;
}

std::string Album::pieceKey(int piece) {
  return "Album Piece" + std::to_string(piece);
}

std::string Album::rowKey(int row) {
  return "Album Row" + std::to_string(row);
}

std::string Album::drawingKey(int slot) {
  return "Album Drawing" + std::to_string(slot);
}

void Album::recordAchievement(PreferenceStore& store, AchievementType type) {
  // A type without an identifier would end up under the bare prefix "Album Achievement ", shared
  // with every other such type.
  if (achievementIdentifier(type).empty()) return;
  recordDay(store, achievementKey(type));
}

void Album::recordPoem(PreferenceStore& store, int poem) {
  if (poem < 0 || poem >= POEM_COUNT) return;
  recordDay(store, poemKey(poem));
}

void Album::recordSave(PreferenceStore& store, const GlobalObject& game) {
  const int row = game.currentLevelID();
  if (isRunRow(game, row)) {
    const std::string key = rowKey(row);
    // Writes only when the value differs, so saving again on a row already reached leaves the
    // store untouched.
    if (store.kindOf(key) != Kind::Int || store.GetInt(key) != 1) store.SetInt(key, 1);
  }
  for (int kind = 0; kind < KEEPSAKE_COUNT; ++kind) {
    // none_of is true for an empty list, so the emptiness test below keeps a kind whose spots were
    // not set up yet from counting as found.
    const std::vector<bool>& spots = game.*keepsakes()[static_cast<std::size_t>(kind)].spots;
    // Spots are cleared all at once when the keepsake is picked up; a dealt run holds it.
    const bool found =
        !spots.empty() && std::none_of(spots.begin(), spots.end(), [](bool held) { return held; });
    if (found) recordDay(store, keepsakeKey(kind));
  }
  // The two lists are walked in step, so the shorter one sets the limit. The day is filed under
  // the piece number found in the slot, not under the slot: slot 0 holding piece 2 writes "Album
  // Piece2".
  const std::size_t slots = std::min(game.pictureState.size(), game.secretIdList.size());
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const int piece = game.secretIdList[slot];
    if (game.pictureState[slot] && piece >= 0 && piece < PIECE_COUNT)
      recordDay(store, pieceKey(piece));
  }
  const int drawn = std::min(DRAWING_COUNT, static_cast<int>(game.drawState.size()));
  for (int slot = 0; slot < drawn; ++slot) {
    const int variant = game.drawState[static_cast<std::size_t>(slot)];
    // Skips -1, the value createLists gives a slot before anything is drawn, and numbers past the
    // slot's own count. Slot 4 has 6 variants, so 5 is stored and 6 is not. Unlike a day, a stored
    // variant is replaced when a later run shows another.
    if (variant < 0 || variant >= DRAWING_VARIANTS[static_cast<std::size_t>(slot)]) continue;
    const std::string key = drawingKey(slot);
    if (store.kindOf(key) != Kind::Int || store.GetInt(key) != variant) store.SetInt(key, variant);
  }
}

Album::Contents Album::read(const PreferenceStore& store, int rowCount) {
  Contents c;
  for (int type = 0; type < ACHIEVEMENT_COUNT; ++type)
    c.achievements[static_cast<std::size_t>(type)] =
        readDay(store, achievementKey(static_cast<AchievementType>(type)));
  for (int poem = 0; poem < POEM_COUNT; ++poem)
    c.poems[static_cast<std::size_t>(poem)] = readDay(store, poemKey(poem));
  for (int kind = 0; kind < KEEPSAKE_COUNT; ++kind)
    c.keepsakes[static_cast<std::size_t>(kind)] = readDay(store, keepsakeKey(kind));
  for (int piece = 0; piece < PIECE_COUNT; ++piece)
    c.pieces[static_cast<std::size_t>(piece)] = readDay(store, pieceKey(piece));

  // A negative rowCount gives an empty list instead of a huge size after the cast; the loop below
  // then does not run.
  c.rows.assign(static_cast<std::size_t>(std::max(rowCount, 0)), false);
  for (int row = 0; row < rowCount; ++row) {
    const std::string key = rowKey(row);
    if (!store.HasKey(key)) continue;
    if (store.kindOf(key) == Kind::Int && store.GetInt(key) == 1)
      c.rows[static_cast<std::size_t>(row)] = true;
    else
      reportDamaged(store, key, "1 (the row was reached)");
  }
  for (int slot = 0; slot < DRAWING_COUNT; ++slot) {
    const std::string key = drawingKey(slot);
    int& variant = c.drawings[static_cast<std::size_t>(slot)];
    // Set before any early continue, because the array starts out as zeros and 0 is a valid
    // variant: an unseen drawing would otherwise show as seen.
    variant = -1;
    if (!store.HasKey(key)) continue;
    const int stored = store.GetInt(key);
    if (store.kindOf(key) == Kind::Int && stored >= 0 &&
        stored < DRAWING_VARIANTS[static_cast<std::size_t>(slot)])
      variant = stored;
    else
      reportDamaged(store, key, "a variant of that drawing");
  }
  // A negative best counts as 0, without a log line, unlike the assisted best below.
  c.best = std::max(store.GetInt("Best"), 0);
  if (store.HasKey(ASSISTED_BEST_KEY)) {
    if (store.kindOf(ASSISTED_BEST_KEY) == Kind::Int && store.GetInt(ASSISTED_BEST_KEY) >= 0)
      c.assistedBest = store.GetInt(ASSISTED_BEST_KEY);
    else
      reportDamaged(store, ASSISTED_BEST_KEY, "a score");
  }
  return c;
}

bool Album::isRunRow(const GlobalObject& game, int row) {
  // With "GameOver" at row 3 and "End" at row 20, rows 4 to 20 belong to the run. An index of -1
  // for "GameOver" makes first 0, which the test below refuses, and -1 for "End" falls below
  // first, so an incomplete table has no run rows.
  const int first = game.levelIndexOf("GameOver") + 1;
  const int last = game.levelIndexOf("End");
  return first > 0 && last >= first && row >= first && row <= last;
}

std::string Album::today() {
  if (const auto& source = todaySource()) return source();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

void Album::setToday(std::function<std::string()> source) {
  todaySource() = std::move(source);
}

bool Album::isDay(const std::string& text) {
  // The length is tested first, so positions 4 and 7 exist when they are read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7) continue;
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // Both parts are known to be two digits by now, so stoi cannot throw. "2024-13-01" passes the
  // digit test and fails here on its month.
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace tess
