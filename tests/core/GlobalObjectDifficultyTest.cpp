// The difficulty over all levels: the debug panel's setting of every level at once (stored as
// given, read as stored by a level made afterwards) and the home menu's average, where a scene
// that several rows name counts once per row.
#include <set>
#include <string>

#include "core/GlobalObject.h"
#include "play/Difficulty.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

class TotalDifficultyTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    game = GlobalObject::Instance();
    for (const auto& row : game->levels) {
      if (row.hasDifficulty()) {
        ++rowsWithDifficulty;
        keys.insert(row.name);
      }
    }
  }

  GlobalObject* game = nullptr;
  int rowsWithDifficulty = 0;
  std::set<std::string> keys;
};

TEST_F(TotalDifficultyTest, AFreshInstallAveragesZero) {
  ASSERT_GT(rowsWithDifficulty, 0);
  EXPECT_FLOAT_EQ(game->ComputeTotalDifficulty(), 0.0f);
}

TEST_F(TotalDifficultyTest, SettingEveryLevelStoresTheValueUnclamped) {
  game->SetDifficulty(1.5f);
  for (const std::string& key : keys) EXPECT_FLOAT_EQ(prefs().GetFloat(key), 1.5f) << key;
  EXPECT_FLOAT_EQ(game->ComputeTotalDifficulty(), 1.5f);

  // A level made afterwards reads the value as stored, until its next change clamps it.
  GameObject* root = make("Level");
  root->SetActive(false);
  auto* difficulty = root->AddComponent<Difficulty>();
  difficulty->key = *keys.begin();
  root->SetActive(true);
  EXPECT_FLOAT_EQ(difficulty->GetValue(), 1.5f);
  difficulty->Failed();
  EXPECT_FLOAT_EQ(difficulty->GetValue(), 1.0f);
}

TEST_F(TotalDifficultyTest, RowsWithoutADifficultyAreLeftAlone) {
  std::set<std::string> without;
  for (const auto& row : game->levels)
    if (!row.hasDifficulty() && !keys.count(row.name)) without.insert(row.name);
  ASSERT_FALSE(without.empty());
  game->SetDifficulty(0.7f);
  for (const std::string& name : without) EXPECT_FALSE(prefs().HasKey(name)) << name;
}

TEST_F(TotalDifficultyTest, TheAverageCountsASharedSceneOncePerRow) {
  int spinRows = 0;
  for (const auto& row : game->levels)
    if (row.hasDifficulty() && row.name == "SceneSpin") ++spinRows;
  ASSERT_EQ(spinRows, 3);
  prefs().SetFloat("SceneSpin", 1.0f);
  EXPECT_NEAR(game->ComputeTotalDifficulty(), 3.0f / static_cast<float>(rowsWithDifficulty), 1e-6);

  prefs().SetFloat("SceneSpin", 0.0f);
  const std::string single = *keys.begin() == "SceneSpin" ? *keys.rbegin() : *keys.begin();
  prefs().SetFloat(single, 0.5f);
  EXPECT_NEAR(game->ComputeTotalDifficulty(), 0.5f / static_cast<float>(rowsWithDifficulty), 1e-6);
}

TEST_F(TotalDifficultyTest, AnEmptyLevelTableAveragesZero) {
  game->levels.clear();
  EXPECT_FLOAT_EQ(game->ComputeTotalDifficulty(), 0.0f);
}

}  // namespace
}  // namespace tess::test
