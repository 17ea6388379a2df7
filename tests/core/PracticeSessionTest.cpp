// A level played alone from the album: the run is put aside and given back as it was, the level
// plays with nothing hidden in it, and whichever way it ends it goes back to the album, without
// a save, a heart or a game-over screen.
#include "CoreTestSupport.h"
#include "core/PracticeSession.h"
#include "platform/engine/Time.h"

namespace tess::test {
namespace {

class Practice : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    addEmptyScenes({"Kitchen", "Drink", "GameOver", "AlbumScene"});
    GlobalObject& g = game();
    // A run in the middle of the morning, saved at the kitchen's row.
    g.setCurrentLevelID(g.levelIndexOf("Kitchen"));
    g.tap = 41;
    g.hp = 2;
    g.deadCount = 1;
    g.hintCount = 1;
    g.timeElapsed = 95.0f;
    g.monologState.assign(27, 1);
    g.hpBonusState.assign(24, true);
    g.coinState = {true, false, true, false};
    g.drawState = {1, -1, -1, -1, -1, -1, -1};
    g.levelCompletion[2] = true;
    g.SaveData("SaveTag");
  }

  PracticeSession& session() { return PracticeSession::current(); }

  bool start(const std::string& scene, std::vector<int> drawState = {}) {
    PracticeSession::Setup setup;
    setup.row = game().levelIndexOf(scene);
    setup.drawState = std::move(drawState);
    return session().start(game(), setup, "AlbumScene");
  }

  // Steps until the scene is the active one.
  bool reach(const std::string& scene) {
    for (int i = 0; i < 10; ++i) {
      engine().step();
      if (SceneManager::activeSceneName() == scene && !SceneManager::isLoading()) return true;
    }
    return false;
  }

  // The run's fields a practice may touch, for comparison.
  static std::string runOf(const GlobalObject& g) {
    const GlobalObject::RunState r = g.captureRun();
    nlohmann::json j = {{"ints", r.intLists},
                        {"bools", r.boolLists},
                        {"row", r.currentLevelID},
                        {"previous", r.previousLevelID},
                        {"tap", r.tap},
                        {"hp", r.hp},
                        {"dead", r.deadCount},
                        {"score", r.score},
                        {"hints", r.hintCount},
                        {"spend", r.timeSpend},
                        {"elapsed", r.timeElapsed},
                        {"playing", r.playing},
                        {"over", r.gameOverType}};
    return j.dump();
  }
};

TEST_F(Practice, TheLevelPlaysAloneWithNothingHiddenInIt) {
  ASSERT_TRUE(start("Drink", {0, 2, -1, -1, -1, -1, -1}));
  ASSERT_TRUE(reach("Drink"));
  const GlobalObject& g = game();
  EXPECT_TRUE(PracticeSession::practising());
  EXPECT_EQ(g.currentLevelID(), g.levelIndexOf("Drink"));
  EXPECT_EQ(g.tap, 0);
  EXPECT_EQ(g.drawState, (std::vector<int>{0, 2, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(
      std::all_of(g.monologState.begin(), g.monologState.end(), [](int v) { return v == -1; }));
  EXPECT_TRUE(std::none_of(g.hpBonusState.begin(), g.hpBonusState.end(), [](bool v) { return v; }));
  EXPECT_TRUE(std::none_of(g.coinState.begin(), g.coinState.end(), [](bool v) { return v; }));
  ASSERT_EQ(events("practice_start").size(), 1u);
  EXPECT_EQ(events("practice_start")[0]["scene"], "Drink");
}

// The two ways out, each back to the album with the run as it was and nothing saved.
TEST_F(Practice, EitherEndGoesBackToTheAlbumWithTheRunAsItWas) {
  struct Case {
    const char* how;
    std::function<void(GlobalObject&)> end;
    PracticeSession::Outcome outcome;
  };
  const Case cases[] = {
      {"the fader asks for the next row",
       [](GlobalObject& g) { g.LoadLevel(g.currentLevelID() + 1); },
       PracticeSession::Outcome::Cleared},
      {"a row asked for by name", [](GlobalObject& g) { g.LoadLevel(std::string("Work0")); },
       PracticeSession::Outcome::Cleared},
      {"the level is lost", [](GlobalObject& g) { g.GameOverWithType(0); },
       PracticeSession::Outcome::NotCleared},
      {"a hint scene goes back", [](GlobalObject& g) { g.LoadGameOverSceneWithType(0); },
       PracticeSession::Outcome::NotCleared},
  };
  const std::string before = runOf(game());
  const auto storeBefore = storeRows(prefs().file());
  for (const Case& c : cases) {
    ASSERT_TRUE(start("Kitchen")) << c.how;
    ASSERT_TRUE(reach("Kitchen")) << c.how;
    GlobalObject& g = game();
    g.tap = 7;  // what the level does with the run's counters
    g.hp = 0;
    g.score = 55;
    g.levelCompletion[g.currentLevelID()] = true;
    Time::setTimeScale(0.0f);  // left from the pause menu
    const std::size_t saves = events("save").size();
    c.end(g);
    EXPECT_TRUE(reach("AlbumScene")) << c.how;
    EXPECT_FALSE(PracticeSession::practising()) << c.how;
    EXPECT_EQ(session().takeOutcome(), c.outcome) << c.how;
    EXPECT_EQ(runOf(g), before) << c.how;
    EXPECT_EQ(events("save").size(), saves) << c.how;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << c.how;
  }
  EXPECT_TRUE(events("game_over").empty()) << "no heart taken, no game-over screen";
  EXPECT_EQ(storeRows(prefs().file()), storeBefore);
  EXPECT_EQ(events("practice_end").size(), 4u);
}

TEST_F(Practice, ARowWithoutALevelOrASecondPracticeIsNotStarted) {
  PracticeSession::Setup setup;
  setup.row = 400;
  EXPECT_FALSE(session().start(game(), setup, "AlbumScene"));
  EXPECT_EQ(linesWith("no row 400").size(), 1u);
  EXPECT_FALSE(start("Work0"));  // no scene file here
  EXPECT_EQ(linesWith("\"Work0\", which does not exist").size(), 1u);
  EXPECT_FALSE(PracticeSession::practising());

  ASSERT_TRUE(start("Kitchen"));
  EXPECT_FALSE(start("Drink"));
  EXPECT_EQ(session().row(), game().levelIndexOf("Kitchen"));
}

}  // namespace
}  // namespace tess::test
