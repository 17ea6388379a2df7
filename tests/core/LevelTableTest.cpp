// The level table: its rows, the hint texts in the language of the moment it was built, the
// stored difficulty values it creates, and the lookups by column and by scene name.
#include <set>

#include "CoreTestSupport.h"

namespace tess::test {
namespace {

using Column = GlobalObject::eLevelProperty;

class LevelTable : public CoreTest {};

TEST_F(LevelTable, HasItsSeventyNineRowsWithScoresAddingUpTo76) {
  GlobalObject& g = game();
  ASSERT_EQ(g.levels.size(), 79u);
  int sum = 0;
  for (const auto& row : g.levels) sum += row.levelScore;
  EXPECT_EQ(sum, 76);
  // The total is the sum of the scores and not the number of rows; the two differ because a row
  // need not score 1, as "Picture" with its 3 shows.
  EXPECT_EQ(g.totalLevels, 76);
  EXPECT_EQ(g.levels.front().name, "HomeScene");
  EXPECT_EQ(g.levels[2].name, "SceneGetUp0");
  EXPECT_EQ(g.levels[53].name, "Picture");
  EXPECT_EQ(g.levels[53].levelScore, 3);
  EXPECT_EQ(g.levels[62].name, "BeforeEnd");
  EXPECT_EQ(g.levels.back().name, "Memory");
}

// The column operator returns a variant, so each column must be read with its own type. A column
// with nothing to give, such as a missing hint, holds monostate and not an empty text.
TEST_F(LevelTable, RowsAreReadByColumn) {
  GlobalObject& g = game();
  const auto& spin = g.levels[34];
  EXPECT_EQ(std::get<std::string>(spin[Column::Name]), "SceneSpin");
  EXPECT_EQ(std::get<std::string>(spin[Column::Hint]), tr("Hint.Sunshine"));
  EXPECT_EQ(std::get<int>(spin[Column::EnterTimes]), 1);
  EXPECT_EQ(std::get<int>(spin[Column::levelScore]), 1);
  EXPECT_FLOAT_EQ(std::get<float>(spin[Column::difficulty]), 0.0f);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(spin[Column::Nothing]));
  // A row without a hint has none in its hint column.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(g.levels[0][Column::Hint]));
  EXPECT_EQ(std::get<int>(g.levels[0][Column::EnterTimes]), 5);
  // Row 6 is the first "Text" row. Its -1 stands for having no difficulty, and no stored value is
  // created for that name.
  EXPECT_FLOAT_EQ(std::get<float>(g.levels[6][Column::difficulty]), -1.0f);
}

TEST_F(LevelTable, TheSharedScenesTellTheirAppearancesApart) {
  GlobalObject& g = game();
  std::vector<int> spins;
  std::vector<int> texts;
  for (const auto& row : g.levels) {
    if (row.name == "SceneSpin") spins.push_back(row.enterTimes);
    if (row.name == "Text") texts.push_back(row.enterTimes);
  }
  // Rows that share a scene carry the same name, so only enterTimes tells them apart; it counts up
  // from 0 in table order.
  EXPECT_EQ(spins, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(texts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The third spin has no hint, the first two carry the sunshine hint.
  EXPECT_EQ(g.levels[22].hint, tr("Hint.Sunshine"));
  EXPECT_EQ(g.levels[34].hint, tr("Hint.Sunshine"));
  EXPECT_EQ(g.levels[55].hint, std::nullopt);
}

TEST_F(LevelTable, HintsOfSeveralKeysAreTheirTextsJoinedByCommas) {
  GlobalObject& g = game();
  EXPECT_EQ(g.levels[2].hint, tr("Hint.AlarmClock") + "," + tr("Hint.Lamp"));
  EXPECT_EQ(g.levels[44].hint,
            tr("Hint.StreeLamp") + "," + tr("Hint.Bicycle") + "," + tr("Hint.Drawing"));
  // The checks above use tr on both sides and would also pass if it merely gave back the key.
  EXPECT_NE(tr("Hint.Lamp"), "Hint.Lamp");  // the texts are the language's, not the keys
}

TEST_F(LevelTable, TheHintColumnKeepsTheLanguageOfItsBuildingUntilRebuilt) {
  GlobalObject& g = game();
  // Copied by value, since building the table again replaces the row it comes from.
  const std::string english = *g.levels[5].hint;
  LocalisationService::instance().ChangeLanguage("zh-CN");
  EXPECT_EQ(g.levels[5].hint, english);
  g.initGameData();
  EXPECT_EQ(g.levels[5].hint, tr("Hint.Bird"));
  EXPECT_NE(g.levels[5].hint, english);
}

// The rows are replaced and the total is worked out afresh, but the completion list grows by one
// entry per row each time: 79 + 79 = 158.
TEST_F(LevelTable, BuildingAgainAppendsToTheCompletionList) {
  GlobalObject& g = game();
  g.initGameData();
  EXPECT_EQ(g.levels.size(), 79u);
  EXPECT_EQ(g.levelCompletion.size(), 158u);
  EXPECT_EQ(g.totalLevels, 76);
}

TEST_F(LevelTable, CreatesAMissingDifficultyValueAndKeepsAStoredOne) {
  // Stored before the first game() call, because creating the game builds the table and fills in
  // the missing values with 0.
  prefs().SetFloat("Kitchen", 0.8f);
  GlobalObject& g = game();
  std::set<std::string> keys;
  int rows = 0;
  for (const auto& row : g.levels) {
    if (!row.hasDifficulty()) continue;
    ++rows;
    keys.insert(row.name);
    EXPECT_TRUE(prefs().HasKey(row.name)) << row.name;
  }
  EXPECT_EQ(rows, 43);
  // Two fewer than the rows, because "SceneSpin" appears in three of them and all three share one
  // stored value.
  EXPECT_EQ(keys.size(), 41u);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Kitchen"), 0.8f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Balloon"), 0.0f);
  EXPECT_FALSE(prefs().HasKey("Text"));
  EXPECT_FALSE(prefs().HasKey("DrawRain"));
}

// "SceneSpin" also stands in rows 34 and 55, but the lookup stops at 22. Upper and lower case
// matter, and a name that is not found gives -1.
TEST_F(LevelTable, ALookupByNameFindsTheFirstRow) {
  GlobalObject& g = game();
  EXPECT_EQ(g.levelIndexOf("SceneSpin"), 22);
  EXPECT_EQ(g.levelIndexOf("Text"), 6);
  EXPECT_EQ(g.levelIndexOf("Memory"), 78);
  EXPECT_EQ(g.levelIndexOf("scenespin"), -1);
  EXPECT_EQ(g.levelIndexOf(""), -1);
}

TEST_F(LevelTable, TheHintOfTheCurrentRow) {
  GlobalObject& g = game();
  g.setCurrentLevelID(7);
  EXPECT_EQ(g.generateHint(), tr("Hint.Switch") + "," + tr("Hint.Kettle"));
  g.setCurrentLevelID(8);
  EXPECT_EQ(g.generateHint(), std::nullopt);
  // An index past the 79 rows gives no hint, the same answer as row 8, which exists but has none.
  g.setCurrentLevelID(200);
  EXPECT_EQ(g.generateHint(), std::nullopt);
}

}  // namespace
}  // namespace tess::test
