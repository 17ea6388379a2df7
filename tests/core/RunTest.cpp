// The run: the row property, the running score, hearts and the game-over switch, level loading by
// number and by name, the completion measure and the run clock.
#include "CoreTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace tess::test {
namespace {

// Registers a few empty scenes and makes Startup the active one, so a test can tell a load that
// happened from one that did not. Calls on the global object change its fields, write the
// preferences and leave events at once. A level load needs one more frame before the active scene
// changes, whereas the game-over switch can be seen without a step.
class Run : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    addEmptyScenes({"Startup", "GameOver", "SceneSpin", "Kitchen", "Balloon"});
    SceneManager::LoadScene("Startup");
  }
};

TEST_F(Run, SettingTheRowKeepsThePreviousOne) {
  GlobalObject& g = game();
  g.setCurrentLevelID(7);
  g.setCurrentLevelID(8);
  EXPECT_EQ(g.currentLevelID(), 8);
  EXPECT_EQ(g.previousLevelID, 7);
}

TEST_F(Run, TheRunningScoreIsTenthsOfASecondTruncated) {
  struct Case {
    float rest;
    int score;
  };
  GlobalObject& g = game();
  // The rest is multiplied by ten and cut, not rounded: 12.34 gives 123.4 and so 123, 0.09 gives
  // 0.9 and so 0.
  for (const Case c :
       {Case{12.34f, 123}, Case{0.0f, 0}, Case{0.09f, 0}, Case{239.99f, 2399}, Case{1.0f, 10}}) {
    g.updateScore(c.rest);
    EXPECT_EQ(g.score, c.score) << c.rest;
  }
}

TEST_F(Run, ALostLevelTakesAHeartButNeverGoesBelowNone) {
  GlobalObject& g = game();
  // With one heart left, the first loss takes it. The second finds none and still counts as a
  // failure.
  g.hp = 1;
  g.GameOverWithType(0);
  EXPECT_EQ(g.hp, 0);
  EXPECT_EQ(g.deadCount, 1);
  g.GameOverWithType(0);
  EXPECT_EQ(g.hp, 0);
  EXPECT_EQ(g.deadCount, 2);
  EXPECT_EQ(g.gameOverType, 0);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  const auto overs = events("game_over");
  ASSERT_EQ(overs.size(), 2u);
  EXPECT_EQ(overs[1]["type"], 0);
  EXPECT_EQ(overs[1]["hp"], 0);
}

TEST_F(Run, OtherGameOversLeaveHeartsAndFailuresAlone) {
  GlobalObject& g = game();
  g.GameOverWithType(1);
  EXPECT_EQ(g.hp, 3);
  EXPECT_EQ(g.deadCount, 0);
  EXPECT_EQ(g.gameOverType, 1);
  // Leaves the game-over scene first, or the last check would pass without a new load.
  SceneManager::LoadScene("Kitchen");
  // Type 0 costs a heart through GameOverWithType but not through this call, which records the
  // type and shows the screen.
  g.LoadGameOverSceneWithType(0);
  EXPECT_EQ(g.hp, 3);
  EXPECT_EQ(g.deadCount, 0);
  EXPECT_EQ(g.gameOverType, 0);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
}

TEST_F(Run, LoadingByNumberSavesTheRunAndLoadsTheRowsSceneWithoutChangingTheRow) {
  GlobalObject& g = game();
  g.setCurrentLevelID(16);
  g.tap = 9;
  g.LoadLevel(16);
  // The save is in the store while the old scene is still active, so it does not depend on the new
  // scene having loaded.
  EXPECT_EQ(prefs().GetString("SaveTag"), "SaveTag");
  EXPECT_EQ(prefs().GetInt("GD currentLevelID"), 16);
  EXPECT_EQ(prefs().GetInt("GD tap"), 9);
  EXPECT_EQ(SceneManager::activeSceneName(), "Startup");  // loads in the next frame
  engine().step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Balloon");
  EXPECT_EQ(g.currentLevelID(), 16);
}

TEST_F(Run, LoadingARowTheTableLacksDoesNothing) {
  GlobalObject& g = game();
  // The table has 79 rows, 0 to 78, so 79 is the first past the end. A refused row must not leave
  // a save behind either.
  for (int row : {-1, 79, 1000}) {
    g.LoadLevel(row);
    engine().step();
    EXPECT_FALSE(g.IsSaveDataHasTag());
    EXPECT_EQ(SceneManager::activeSceneName(), "Startup");
  }
  EXPECT_EQ(linesWith("LoadLevel: the level table has no row 79").size(), 1u);
}

TEST_F(Run, LoadingByNameSelectsTheFirstRowAndTheRowBeforeIt) {
  GlobalObject& g = game();
  g.setCurrentLevelID(40);
  g.LoadLevel(std::string("SceneSpin"));
  EXPECT_EQ(g.currentLevelID(), 22);
  // The previous row is the one before the target, 22 - 1 = 21, not the 40 the run came from,
  // which the plain row setter would have kept.
  EXPECT_EQ(g.previousLevelID, 21);
  EXPECT_EQ(prefs().GetInt("GD currentLevelID"), 22);
  EXPECT_EQ(prefs().GetInt("GD previousLevelID"), 21);
  const auto saves = events("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["tag"], "SaveTag");
  EXPECT_EQ(saves[0]["row"], 22);
  engine().step();
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneSpin");
}

TEST_F(Run, LoadingAnUnknownNameDoesNothing) {
  GlobalObject& g = game();
  g.setCurrentLevelID(7);
  g.LoadLevel(std::string("NoSuchScene"));
  // A Kitchen row and scene exist, so this name fails on the case of its first letter alone.
  g.LoadLevel(std::string("kitchen"));
  engine().step();
  EXPECT_EQ(g.currentLevelID(), 7);
  EXPECT_FALSE(g.IsSaveDataHasTag());
  EXPECT_TRUE(events("save").empty());
  EXPECT_EQ(SceneManager::activeSceneName(), "Startup");
}

TEST_F(Run, DataCallsLoadingByName) {
  GlobalObject& g = game();
  // The registry gets the method's name as text and has to reach the overload that takes a string,
  // not the one that takes a row number.
  EXPECT_TRUE(TypeRegistry::invoke(g, "LoadLevel", std::string("Kitchen")));
  EXPECT_EQ(g.currentLevelID(), 7);
}

TEST_F(Run, CompletionCountsTheLevelScoresOfTheCompletedRows) {
  GlobalObject& g = game();
  EXPECT_FLOAT_EQ(g.getCompletion(), 0.0f);
  EXPECT_FALSE(g.getIsCompleted());

  g.levelCompletion[16] = true;  // "Balloon" weighs 2
  // The level scores of the whole table add up to 76.
  EXPECT_FLOAT_EQ(g.getCompletion(), 2.0f / 76.0f);

  // Rows that are not story steps change nothing.
  std::fill(g.levelCompletion.begin(), g.levelCompletion.end(), false);
  for (std::size_t i = 0; i < g.levels.size(); ++i)
    if (g.levels[i].levelScore == 0) g.levelCompletion[i] = true;
  EXPECT_FLOAT_EQ(g.getCompletion(), 0.0f);
  EXPECT_FALSE(g.getIsCompleted());

  // Completing just the weighted rows gives 76/76, so rows with a score of 0 can stay open without
  // holding completion back.
  for (std::size_t i = 0; i < g.levels.size(); ++i)
    g.levelCompletion[i] = g.levels[i].levelScore > 0;
  EXPECT_FLOAT_EQ(g.getCompletion(), 1.0f);
  EXPECT_TRUE(g.getIsCompleted());

  std::fill(g.levelCompletion.begin(), g.levelCompletion.end(), true);
  EXPECT_FLOAT_EQ(g.getCompletion(), 1.0f);
  EXPECT_TRUE(g.getIsCompleted());
}

// This object has not been through start-up, so there is no table and no total to divide by. The
// answer must still be 0, not an undefined quotient.
TEST_F(Run, CompletionBeforeTheTableIsBuiltIsNone) {
  Handle<GameObject> loose = GameObject::Create("Loose");
  auto* g = loose->AddComponent<GlobalObject>();
  EXPECT_FLOAT_EQ(g->getCompletion(), 0.0f);
}

TEST_F(Run, TheRunClockCountsRealSecondsWhilePlaying) {
  GlobalObject& g = game();
  engine().runFrames(30);
  EXPECT_FLOAT_EQ(g.timeElapsed, 0.0f);
  g.SetIsPlayingGame(true);
  Time::setTimeScale(0.0f);  // a paused level does not stop the real-time clock
  engine().runFrames(60);
  EXPECT_NEAR(g.timeElapsed, 1.0f, 1e-3f);
  // With time running normally again, the playing flag alone has to hold the clock at 1 s.
  Time::setTimeScale(1.0f);
  g.SetIsPlayingGame(false);
  engine().runFrames(60);
  EXPECT_NEAR(g.timeElapsed, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tess::test
