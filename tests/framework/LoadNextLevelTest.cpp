// The walk to the next row on the game's own level table: the keepsake rows passed over while
// their item is still out there, the star drawing's and the snow's runs of rows, the picture level
// behind its four marks, rows whose scene is not built passed over with a line naming the scene,
// and the walk past the last row, which opens the home menu.
#include <functional>
#include <set>

#include "framework/SceneFadeInOut.h"
#include "platform/engine/SceneManager.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

class LoadNextLevelTest : public SceneChainTest {
 protected:
  // A scene object with the fader, as a level scene has (made again once a scene load took it).
  SceneFadeInOut* fader() {
    if (!fader_) fader_ = make("Level")->AddComponent<SceneFadeInOut>()->handle<SceneFadeInOut>();
    return fader_.get();
  }

 private:
  Handle<SceneFadeInOut> fader_;
};

struct WalkCase {
  const char* what;
  int from;  // the row finished
  std::function<void(GlobalObject&)> finds;
  const char* expected;  // the scene of the row loaded
  std::set<std::string> missing;
};

TEST_F(LoadNextLevelTest, WalksToTheNextRowUnderTheSkipRules) {
  const std::vector<WalkCase> cases = {
      {"balloon found: its row is played", 15 /* Text */, [](GlobalObject&) {}, "Balloon", {}},
      {"balloon still out there: passed over",
       15 /* Text */,
       [](GlobalObject& g) { g.ballonState = {true}; },
       "Rose",
       {}},
      {"balloon, rose and milk out there: all passed in one call",
       15 /* Text */,
       [](GlobalObject& g) {
         g.ballonState = {true};
         g.flowerState = {false, false, true, false};
         g.milkState = {true, true, true, true};
       },
       "Cry",
       {}},
      {"marker out there",
       22 /* SceneSpin */,
       [](GlobalObject& g) { g.markerState[1] = true; },
       "Crane",
       {}},
      {"marker, crane, letter and watch out there",
       22 /* SceneSpin */,
       [](GlobalObject& g) {
         g.markerState[0] = true;
         g.craneState[4] = true;
         g.letterState[2] = true;
         g.watchState[1] = true;
       },
       "Text",
       {}},
      {"coin out there: the star drawing and the five rows after it",
       39 /* Text */,
       [](GlobalObject& g) { g.coinState[3] = true; },
       "DrawWash",
       {}},
      {"coin found: the star drawing", 39 /* Text */, [](GlobalObject&) {}, "DrawStars", {}},
      {"umbrella out there: the snow and the two rows after it",
       55 /* SceneSpin */,
       [](GlobalObject& g) { g.umbrellaState[0] = true; },
       "SceneHands",
       {}},
      {"umbrella found: the snow", 55 /* SceneSpin */, [](GlobalObject&) {}, "RainSnow", {}},
      {"three picture marks: the picture level passed over",
       52 /* Clothing */,
       [](GlobalObject& g) {
         g.pictureState = {true, true, false, true};
       },
       "DrawHands",
       {}},
      {"four picture marks: the picture level",
       52 /* Clothing */,
       [](GlobalObject& g) {
         g.pictureState = {true, true, true, true};
       },
       "Picture",
       {}},
      {"a scene not built yet is passed over",
       9 /* Work0 */,
       [](GlobalObject&) {},
       "SceneDrag0",
       {"DrawDrag"}},
      {"several rows not built, one after a skipped row",
       15 /* Text */,
       [](GlobalObject& g) { g.ballonState = {true}; },
       "Cry2",
       {"Rose", "Milk", "Cry"}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeScenes(c.missing);
    GlobalObject& g = game();
    for (auto* list :
         {&g.coinState, &g.umbrellaState, &g.markerState, &g.watchState, &g.ballonState,
          &g.flowerState, &g.milkState, &g.craneState, &g.letterState, &g.pictureState}) {
      list->assign(list->size(), false);
    }
    c.finds(g);
    g.setCurrentLevelID(c.from);

    fader()->LoadNextLevel();
    run(2);

    const int loaded = g.currentLevelID();
    ASSERT_GE(loaded, 0);
    ASSERT_LT(loaded, static_cast<int>(g.levels.size()));
    EXPECT_EQ(g.levels[static_cast<std::size_t>(loaded)].name, c.expected);
    EXPECT_EQ(g.previousLevelID, loaded - 1) << "every step goes through the setter";
    EXPECT_EQ(SceneManager::activeSceneName(), c.expected);
    for (const std::string& name : c.missing) {
      EXPECT_EQ(linesWith("\"" + name + "\", which does not exist").size(), 1u) << name;
    }
  }
}

TEST_F(LoadNextLevelTest, AWalkPastTheLastRowOpensTheHomeMenu) {
  struct Case {
    const char* what;
    std::set<std::string> missing;
    int from;
  };
  for (const Case& c :
       std::vector<Case>{{"from the last row", {}, 78},
                         {"the last rows not built", {"HintGameOver", "Memory"}, 76}}) {
    SCOPED_TRACE(c.what);
    writeScenes(c.missing);
    GlobalObject& g = game();
    g.setCurrentLevelID(c.from);
    SceneManager::LoadScene("Kitchen");
    fader()->LoadNextLevel();
    run(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
    EXPECT_EQ(g.currentLevelID(), 0) << "the row number stays inside the table";
    EXPECT_FALSE(linesWith("no row to play after row " + std::to_string(c.from)).empty());
  }
}

TEST_F(LoadNextLevelTest, CalledDirectlyItMarksNothingComplete) {
  GlobalObject& g = game();
  g.setCurrentLevelID(rowOf("Kitchen"));
  g.score = 57;
  fader()->LoadNextLevel();
  run(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Drink");
  EXPECT_EQ(g.score, 57);
  EXPECT_FALSE(g.levelCompletion[static_cast<std::size_t>(rowOf("Kitchen"))]);
}

}  // namespace
}  // namespace tess::test
