// The walk to the next row on the game's own level table: the keepsake rows passed over while
// their item is still out there, the star drawing's and the snow's runs of rows, the picture level
// behind its four marks, rows whose scene is not built passed over with a line naming the scene,
// and the walk past the last row, which opens the home menu. A row whose scene cannot be loaded
// (a damaged scene, prefab, animation or picture) is passed over the same way.
#include <fstream>
#include <functional>
#include <set>

#include "framework/SceneFadeInOut.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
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

// A row whose scene file, or a file it needs, is damaged gives its one line when the load is
// tried, and the chain goes on past it as past a missing scene: the next row is loaded and saved,
// so the run never stays on the finished level with a save that points at the broken row.
TEST_F(LoadNextLevelTest, ARowWhoseSceneCannotBeLoadedIsPassedOver) {
  struct Case {
    const char* what;
    const char* scene;                   // what Drink's scene file holds
    const char* resource = nullptr;      // a file under resources/ it names ...
    const char* resourceText = nullptr;  // ... and what that holds
  };
  const std::vector<Case> cases = {
      {"a truncated scene", R"({"objects": [{"name": "Root", "compo)"},
      {"a scene with a wrong field",
       R"({"objects": [{"name": "Root", "components": [{"type": "SceneFadeInOut",
           "fadeDuration": "slow"}]}]})"},
      {"a scene naming a prefab that is not there",
       R"({"objects": [{"name": "Root", "prefab": "no/such/prefab"}]})"},
      {"a truncated prefab", R"({"objects": [{"name": "Root", "prefab": "brokenPrefab"}]})",
       "brokenPrefab.prefab.json", R"({"prefab": {"name": "A", "comp)"},
      {"a truncated animation",
       R"({"objects": [{"name": "Root", "components": [{"type": "Animator",
           "controller": "anim/brokenController"}]}]})",
       "anim/brokenController.controller.json", R"({"parameters": [{"name": )"},
      {"a picture truncated to nothing",
       R"({"objects": [{"name": "Root", "components": [{"type": "SpriteRenderer",
           "sprite": "sprites/brokenPicture"}]}]})",
       "sprites/brokenPicture.svg", ""},
  };
  const std::string damaged = "Drink";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeScenes();
    Resources::clearCache();
    std::ofstream(assets / "scenes" / (damaged + ".scene.json")) << c.scene;
    if (c.resource != nullptr) std::ofstream(assets / "resources" / c.resource) << c.resourceText;
    GlobalObject& g = game();
    g.setCurrentLevelID(rowOf("Kitchen"));
    SceneManager::LoadScene("Kitchen");
    const std::size_t before = linesWith("which cannot be loaded; passed over").size();

    fader()->LoadNextLevel();
    run(6);

    EXPECT_EQ(SceneManager::activeSceneName(), "Work0");
    EXPECT_EQ(g.currentLevelID(), rowOf("Work0"));
    EXPECT_EQ(PreferenceStore::instance().GetInt("GD currentLevelID"), rowOf("Work0"))
        << "the save names the row played, not the broken one";
    const auto lines = linesWith("which cannot be loaded; passed over");
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("row " + std::to_string(rowOf(damaged)) + " names the scene \"" +
                                damaged + "\""),
              std::string::npos)
        << lines.back();
    EXPECT_FALSE(linesWith("Scene \"" + damaged + "\" couldn't be loaded").empty());
  }
}

// The same for a row loaded by number from outside the walk (the game-over screen's Continue,
// the home menu's resume): the load fails, and the chain goes on from that row.
TEST_F(LoadNextLevelTest, ABrokenRowLoadedDirectlyIsPassedOverToo) {
  std::ofstream(assets / "scenes" / "Drink.scene.json") << "{";
  GlobalObject& g = game();
  SceneManager::LoadScene("Kitchen");
  g.setCurrentLevelID(rowOf("Drink"));
  g.LoadLevel(rowOf("Drink"));
  run(6);
  EXPECT_EQ(SceneManager::activeSceneName(), "Work0");
  EXPECT_EQ(PreferenceStore::instance().GetInt("GD currentLevelID"), rowOf("Work0"));
}

// The ending, and the row that decides it, have no row to go on to: one that cannot be loaded
// opens the home menu with its line, and the save that names it is forgotten, so the menu offers
// no run that could never be played on.
TEST_F(LoadNextLevelTest, TheEndingOrTheRowThatDecidesItLeadsHomeWhenItCannotBeLoaded) {
  // The ending itself, and the row before it that decides whether the run reaches it (passing
  // over that row would open the ending for any run).
  for (const std::string broken : {"End", "BeforeEnd"}) {
    SCOPED_TRACE(broken);
    writeScenes();
    std::ofstream(assets / "scenes" / (broken + ".scene.json")) << R"({"objects": [)";
    GlobalObject& g = game();
    SceneManager::LoadScene("Text");
    g.setCurrentLevelID(rowOf(broken) - 1);
    fader()->LoadNextLevel();
    run(6);
    EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
    EXPECT_EQ(g.currentLevelID(), 0);
    EXPECT_FALSE(PreferenceStore::instance().HasKey("SaveTag"));
    EXPECT_EQ(linesWith("\"" + broken + "\", which cannot be loaded; back to the home menu").size(),
              1u);
  }
}

}  // namespace
}  // namespace tess::test
