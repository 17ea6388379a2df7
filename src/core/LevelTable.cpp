// The level table: every scene the game knows, in play order, with its hint keys, which
// appearance of a shared scene it is, its weight in the completion measure and whether it keeps a
// stored difficulty value. Built at start-up in the language of that moment (hint texts are
// fetched when the table is built), and again by the debug panel after a language change.
#include <array>

#include "core/GlobalObject.h"
#include "platform/engine/Log.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {

namespace {

// One row as written in the table below: hint keys are joined in this order.
struct RowData {
  // Not unique: "Text" fills nine rows and "SceneSpin" three. Rows with the same name share one
  // stored difficulty value, since the name is its key.
  const char* name;
  // Unused places are null, and initGameData stops at the first null, so keys must be filled from
  // the front.
  std::array<const char*, 3> hintKeys;
  // Tells rows of a shared scene apart: the "Text" rows count from 0 to 8, the "SceneSpin" rows
  // from 0 to 2.
  int enterTimes;
  // Added up into totalLevels; rows with 0, such as the menus and the hint scenes, do not weigh
  // in.
  int levelScore;
  // Copied into the row as it stands. The value that SetDifficulty changes lives in the preference
  // store, not here.
  float difficulty;
};

// clang-format off
constexpr std::array<RowData, 79> LEVEL_TABLE = {{
    {"HomeScene", {{}}, 5, 0, -1.0f},  // 0
    {"GameOver", {{}}, 5, 0, -1.0f},  // 1
    {"SceneGetUp0", {{"Hint.AlarmClock", "Hint.Lamp"}}, 0, 1, 0.0f},  // 2
    {"SceneGetUp1", {{"Hint.Curtain"}}, 0, 1, 0.0f},  // 3
    {"SceneGetUp2", {{}}, 0, 1, 0.0f},  // 4
    {"SceneCity", {{"Hint.Bird"}}, 0, 1, 0.0f},  // 5
    {"Text", {{}}, 0, 1, -1.0f},  // 6
    {"Kitchen", {{"Hint.Switch", "Hint.Kettle"}}, 0, 1, 0.0f},  // 7
    {"Drink", {{}}, 0, 1, 0.0f},  // 8
    {"Work0", {{}}, 0, 1, 0.0f},  // 9
    {"DrawDrag", {{}}, 0, 1, 0.0f},  // 10
    {"SceneDrag0", {{"Hint.Drawing"}}, 0, 1, 0.0f},  // 11
    {"SceneDrag1", {{}}, 0, 1, 0.0f},  // 12
    {"SceneSnuggle", {{"Hint.Hand"}}, 0, 1, 0.0f},  // 13
    {"Grasp", {{}}, 0, 1, 0.0f},  // 14
    {"Text", {{}}, 1, 1, -1.0f},  // 15
    {"Balloon", {{}}, 0, 2, 0.0f},  // 16
    {"Rose", {{}}, 0, 2, 0.0f},  // 17
    {"Milk", {{"Hint.Sunset"}}, 0, 2, 0.0f},  // 18
    {"Cry", {{"Hint.Tears"}}, 0, 1, 0.0f},  // 19
    {"Cry2", {{"Hint.Drink"}}, 0, 1, 0.0f},  // 20
    {"Text", {{}}, 2, 1, -1.0f},  // 21
    {"SceneSpin", {{"Hint.Sunshine"}}, 0, 1, 0.0f},  // 22
    {"Callendar", {{"Hint.Callendar"}}, 0, 2, 0.0f},  // 23
    {"Crane", {{"Hint.Crane"}}, 0, 2, 0.0f},  // 24
    {"Letter", {{}}, 0, 2, 0.0f},  // 25
    {"Run", {{"Hint.Run"}}, 0, 1, 0.0f},  // 26
    {"Text", {{}}, 3, 1, -1.0f},  // 27
    {"DrawRain", {{}}, 0, 1, -1.0f},  // 28
    {"PhoneCall", {{"Hint.Handset"}}, 0, 1, 0.0f},  // 29
    {"Sleep", {{}}, 0, 1, 0.0f},  // 30
    {"Rain", {{"Hint.Drawing"}}, 0, 1, 0.0f},  // 31
    {"Text", {{}}, 4, 1, -1.0f},  // 32
    {"DrawTunnel", {{}}, 0, 1, -1.0f},  // 33
    {"SceneSpin", {{"Hint.Sunshine"}}, 1, 1, 0.0f},  // 34
    {"City2", {{}}, 0, 1, 0.0f},  // 35
    {"Window", {{"Hint.Light"}}, 0, 1, 0.0f},  // 36
    {"Bicycle", {{}}, 0, 1, 0.0f},  // 37
    {"Bicycle2", {{"Hint.Drawing"}}, 0, 1, 0.0f},  // 38
    {"Text", {{}}, 5, 1, -1.0f},  // 39
    {"DrawStars", {{}}, 0, 2, -1.0f},  // 40
    {"Tube", {{"Hint.SubwayDoors"}}, 0, 2, 0.0f},  // 41
    {"Vendor", {{}}, 0, 2, 0.0f},  // 42
    {"DrinkBoy", {{}}, 0, 2, -1.0f},  // 43
    {"Bridge", {{"Hint.StreeLamp", "Hint.Bicycle", "Hint.Drawing"}}, 0, 2, 0.0f},  // 44
    {"Text", {{}}, 6, 1, -1.0f},  // 45
    {"DrawWash", {{}}, 0, 1, -1.0f},  // 46
    {"DrawClothing", {{}}, 0, 1, -1.0f},  // 47
    {"ScenePole", {{}}, 0, 1, 0.0f},  // 48
    {"ScenePassenger", {{"Hint.Passenger"}}, 0, 1, 0.0f},  // 49
    {"Text", {{}}, 7, 1, -1.0f},  // 50
    {"Wash", {{"Hint.Drawing"}}, 0, 1, 0.0f},  // 51
    {"Clothing", {{"Hint.Drawing"}}, 0, 1, 0.0f},  // 52
    {"Picture", {{"Hint.Sequence"}}, 0, 3, 0.0f},  // 53
    {"DrawHands", {{}}, 0, 1, -1.0f},  // 54
    {"SceneSpin", {{}}, 2, 1, 0.0f},  // 55
    {"RainSnow", {{"Hint.Palm"}}, 0, 2, 0.0f},  // 56
    {"RainSnow1", {{}}, 0, 2, 0.0f},  // 57
    {"RainSnow2", {{}}, 0, 2, -1.0f},  // 58
    {"SceneHands", {{"Hint.Drawing"}}, 0, 1, 0.0f},  // 59
    {"SceneFly", {{"Hint.Sun"}}, 0, 1, 0.0f},  // 60
    {"Text", {{}}, 8, 1, -1.0f},  // 61
    {"BeforeEnd", {{"Hint.HiddenLevels"}}, 0, 0, -1.0f},  // 62
    {"End", {{}}, 0, 0, -1.0f},  // 63
    {"Tutorial", {{}}, 0, 0, -1.0f},  // 64
    {"Startup", {{}}, 0, 0, -1.0f},  // 65
    {"Hint", {{}}, 0, 0, -1.0f},  // 66
    {"HintSceneDrag0", {{}}, 0, 0, -1.0f},  // 67
    {"HintRain", {{}}, 0, 0, -1.0f},  // 68
    {"HintTunnel", {{}}, 0, 0, -1.0f},  // 69
    {"HintStars", {{}}, 0, 0, -1.0f},  // 70
    {"HintWash", {{}}, 0, 0, -1.0f},  // 71
    {"HintClothing", {{}}, 0, 0, -1.0f},  // 72
    {"HintHands", {{}}, 0, 0, -1.0f},  // 73
    {"HintWork0", {{}}, 0, 0, -1.0f},  // 74
    {"HintLetter", {{}}, 0, 0, -1.0f},  // 75
    {"HintTube", {{}}, 0, 0, -1.0f},  // 76
    {"HintGameOver", {{}}, 0, 0, -1.0f},  // 77
    {"Memory", {{}}, 0, 0, -1.0f},  // 78
}};
// clang-format on

}  // namespace

// Reads one column of a row as a variant, so the caller must check which type it holds: a string
// for the name and hint, a number for the others, and std::monostate where there is nothing to
// give.
GlobalObject::LevelValue GlobalObject::LevelRow::at(eLevelProperty column) const {
  switch (column) {
    case eLevelProperty::Name:
      return name;
    case eLevelProperty::Hint:
      if (hint) return *hint;
      // A row without hint keys gives the same empty answer as the column Nothing.
      return std::monostate{};
    case eLevelProperty::EnterTimes:
      return enterTimes;
    case eLevelProperty::levelScore:
      return levelScore;
    case eLevelProperty::difficulty:
      return difficulty;
    case eLevelProperty::Nothing:
      break;
  }
  // Reached for Nothing, and for a number cast to the enum that matches no case.
  return std::monostate{};
}

// Builds the rows first and then walks them for the total and the stored values. The localisation
// service must already be set to the wanted language, because the hint texts are fetched here and
// kept as finished strings; a later language change does not reach them until this runs again.
void GlobalObject::initGameData() {
  levels.clear();
  levels.reserve(LEVEL_TABLE.size());
  for (const RowData& data : LEVEL_TABLE) {
    LevelRow row;
    row.name = data.name;
    for (const char* key : data.hintKeys) {
      if (key == nullptr) break;
      // Joins with commas and without a trailing one: the three keys of "Bridge" give
      // "first,second,third". With no key the hint stays unset instead of becoming an empty
      // string.
      row.hint = row.hint ? *row.hint + "," + tr(key) : tr(key);
    }
    row.enterTimes = data.enterTimes;
    row.levelScore = data.levelScore;
    row.difficulty = data.difficulty;
    // Appended in table order, so a row's index is its level ID. SaveData stores that index, so
    // inserting or moving a row makes existing saves point to another level.
    levels.push_back(std::move(row));
  }

  PreferenceStore& store = PreferenceStore::instance();
  // The missing difficulty values of a first launch are written together.
  auto tx = store.transaction();
  // A sum of weights, not a number of rows: the 79 rows of the present table add up to 76, with
  // "Picture" alone giving 3.
  totalLevels = 0;
  for (const LevelRow& row : levels) {
    totalLevels += row.levelScore;
    levelCompletion.push_back(false);
    // The HasKey test keeps a value set earlier from being reset to 0 at the next start.
    if (row.hasDifficulty() && !store.HasKey(row.name)) store.SetFloat(row.name, 0.0f);
  }
  tx.commit();
  log("totalLevels is:", totalLevels);
}

// Compares names exactly and returns the first match, so "SceneSpin" gives 22 and never 34 or 55.
// It suits names that occur once, such as "GameOver" and "End", which savedRunProblem looks up.
int GlobalObject::levelIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].name == name) return static_cast<int>(i);
  }
  // Also the answer for every name while the table is still empty. Callers must test for it before
  // using the result as an index.
  return -1;
}

}  // namespace tess
