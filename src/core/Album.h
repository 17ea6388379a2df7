// The album: what the player has earned over every run, kept in the preference store under keys
// of its own ("Album ..."), apart from the run's save and from the achievements, which the first
// level of every run wipes. Each entry is written in the same store transaction as the write
// that earned it: a completed achievement with its value, a poem with its poem's achievement,
// and what a run's save shows (the rows reached, the keepsakes and picture pieces found, the
// drawings seen) with that save. An entry keeps the day it was first earned.
//
//   "Album Achievement ACH_BALLOON"  text  the day the achievement was first completed (100)
//   "Album Poem" + p, p = 0..8       text  the day poem p was first read
//   "Album Keepsake Flower" ...      text  the day the keepsake was first found
//   "Album Piece" + n, n = 0..3      text  the day picture piece n was first seen
//   "Album Row" + r                  int   1: row r of the level table was reached
//   "Album Drawing" + s, s = 0..6    int   the variant the drawing of slot s showed last
//   "Album AssistedBest"             int   the best score of a run played with the game speed
//                                          assist (the unassisted best stays "Best")
//
// A day is written "YYYY-MM-DD" (local time). A value of another kind or form (a hand-edited or
// damaged store) is left out of what the album shows, with one log line per key when it is read,
// and is written afresh when the entry is earned again.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/AchievementType.h"

namespace tess {

class GlobalObject;
class PreferenceStore;

class Album {
 public:
  static constexpr int POEM_COUNT = 9;
  static constexpr int KEEPSAKE_COUNT = 9;
  static constexpr int PIECE_COUNT = 4;
  static constexpr int DRAWING_COUNT = 7;
  // How many variants each drawing slot has (the drawing levels' own counts).
  static constexpr std::array<int, DRAWING_COUNT> DRAWING_VARIANTS = {2, 3, 3, 3, 6, 4, 2};
  // An achievement at this value is complete.
  static constexpr int COMPLETE = 100;

  // One kind of keepsake: its name in keys and texts, its spots in the run, its picture.
  struct Keepsake {
    const char* name;
    std::vector<bool> GlobalObject::*spots;
    const char* sprite;
  };
  // The nine kinds in the order the album shows them.
  static const std::array<Keepsake, KEEPSAKE_COUNT>& keepsakes();

  static std::string achievementKey(AchievementType type);
  static std::string poemKey(int poem);
  static std::string keepsakeKey(int kind);
  static std::string pieceKey(int piece);
  static std::string rowKey(int row);
  static std::string drawingKey(int slot);
  static constexpr const char* ASSISTED_BEST_KEY = "Album AssistedBest";

  // Recording. Each writes through the store, inside whatever transaction is open there, and
  // leaves an entry already earned as it is.
  static void recordAchievement(PreferenceStore& store, AchievementType type);
  static void recordPoem(PreferenceStore& store, int poem);
  // What the run's save shows: the row about to be played, each keepsake kind whose spots are
  // all cleared, the piece shown at each picture slot reached, the drawing of each slot drawn.
  static void recordSave(PreferenceStore& store, const GlobalObject& game);

  // What the album holds; "" or false or -1 where nothing is earned yet.
  struct Contents {
    std::array<std::string, ACHIEVEMENT_COUNT> achievements;  // by AchievementType value
    std::array<std::string, POEM_COUNT> poems;
    std::array<std::string, KEEPSAKE_COUNT> keepsakes;
    std::array<std::string, PIECE_COUNT> pieces;
    std::vector<bool> rows;  // by level-table row
    std::array<int, DRAWING_COUNT> drawings{};
    int best = 0;          // "Best": the best score of a run at full speed
    int assistedBest = 0;  // the best score of an assisted run, 0 when none was scored
  };
  // Reads every entry; a damaged one is left out with one log line naming its key and value.
  static Contents read(const PreferenceStore& store, int rowCount);

  // The rows of a run in the level table: from the first level after the game-over row to "End".
  static bool isRunRow(const GlobalObject& game, int row);

  // Today as the album writes it. Tests set the day they want (an empty function: the clock's).
  static std::string today();
  static void setToday(std::function<std::string()> source);
  // A value of the form "YYYY-MM-DD".
  static bool isDay(const std::string& text);
};

}  // namespace tess
