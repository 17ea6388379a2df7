// The single game state object and its one-time start-up: what the first access makes, what a
// second access leaves alone, the stored defaults of a new build version, the launch counter and
// the language chosen for each system language.
#include <sqlite3.h>

#include <set>

#include "CoreTestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/host/HostNames.h"

namespace tess::test {
namespace {

// Stands in for the achievements where the game is built without them: it stores what their
// reset stores for the first and last achievement.
class StandInAchievements : public Component {
 public:
  // It stores nothing, so a start that loads instead of resetting leaves the ACH_ values as the
  // test put them.
  void LoadData() {}
  void ResetAchievements() {
    PreferenceStore::instance().SetInt("ACH_INGOING", 0);
    PreferenceStore::instance().SetInt("ACH_NOHINT", 0);
  }
};

// Tests call game() or GlobalObject::Instance() to run the start-up, so whatever it should find,
// such as stored values, display size or system language, has to be set before that first access.
class Startup : public CoreTest {
 protected:
  // Every key of the store file, read with a connection of its own.
  std::set<std::string> storedKeys() {
    // A second connection sees only what the store has committed to the file, so a value still
    // held in memory would be missing here. If the file can't be opened or queried, the set stays
    // empty, which a caller sees as missing keys.
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(prefs().file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        // The text pointer is valid only until the next step; the set keeps its own std::string
        // copy.
        while (sqlite3_step(stmt) == SQLITE_ROW)
          keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      }
      // The statement has to be finalized before the connection is closed, because sqlite3_close
      // refuses while one is open. Finalizing a null statement, as after a failed prepare, does
      // nothing.
      sqlite3_finalize(stmt);
    }
    // SQLite can hand out a connection even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return keys;
  }

  // The GlobalObject components on objects in the world.
  static int globalObjectsInWorld() {
    // Counts components, not objects, across the whole subtree of every root, so a second
    // GlobalObject deep inside a loaded scene is counted too.
    int count = 0;
    for (Scene* scene : Engine::current().worldScenes())
      for (const auto& root : scene->roots())
        count += static_cast<int>(root->GetComponentsInChildren<GlobalObject>(true).size());
    return count;
  }
};

TEST_F(Startup, TheFirstAccessMakesTheObjectGlobalObjectAndASecondAccessRunsNothingAgain) {
  GlobalObject* first = GlobalObject::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "GlobalObject");
  // The start-up itself calls the host, so the number is taken after it; an equal number later
  // means the second access made no call.
  const auto callsAfterFirst = host().calls().size();

  GlobalObject* second = GlobalObject::Instance();
  EXPECT_EQ(second, first);
  EXPECT_EQ(globalObjectsInWorld(), 1);
  // A second start-up would count another launch, append the picture slots and the table again.
  EXPECT_EQ(prefs().GetInt("ApplicationId"), 1);
  EXPECT_EQ(first->secretIdList, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(first->levelCompletion.size(), 79u);
  EXPECT_EQ(host().calls().size(), callsAfterFirst);
}

TEST_F(Startup, TheStartUpFillsEveryListAndTheTable) {
  GlobalObject& g = game();
  EXPECT_EQ(g.drawState, std::vector<int>(7, -1));
  EXPECT_EQ(g.monologState, std::vector<int>(27, -1));
  EXPECT_EQ(g.hpBonusState, std::vector<bool>(24, true));
  // Pairs each list with its expected length; the pointers refer to the lists inside g, so g has
  // to outlive the loop.
  const std::vector<std::pair<const std::vector<bool>*, std::size_t>> spots = {
      {&g.coinState, 4},   {&g.umbrellaState, 4}, {&g.markerState, 3}, {&g.watchState, 3},
      {&g.ballonState, 1}, {&g.flowerState, 4},   {&g.milkState, 4},   {&g.craneState, 5},
      {&g.letterState, 4}, {&g.pictureState, 4}};
  for (const auto& [list, size] : spots) EXPECT_EQ(*list, std::vector<bool>(size, true));
  EXPECT_EQ(g.levelCompletion, std::vector<bool>(79, false));
  // The total is smaller than the completion table, 76 against 79 entries, so neither number can
  // stand in for the other.
  EXPECT_EQ(g.totalLevels, 76);
  EXPECT_EQ(linesWith("totalLevels is:76").size(), 1u);
  EXPECT_EQ(g.hp, 3);
  EXPECT_EQ(g.currentLevelID(), 0);
  EXPECT_EQ(g.previousLevelID, -1);
  EXPECT_FLOAT_EQ(g.totalGameDuration(), 360.0f);
}

TEST_F(Startup, TheObjectOutlivesSceneLoads) {
  addEmptyScenes({"HomeScene", "Kitchen"});
  SceneManager::LoadScene("HomeScene");
  GlobalObject* g = GlobalObject::Instance();
  SceneManager::LoadScene("Kitchen");
  // Destruction takes effect at the end of a frame, so one frame has to pass before survival is
  // proved.
  engine().step();
  // existingInstance() is asked first because Instance() would make a new object if the old one
  // were gone, and so hide the loss.
  EXPECT_EQ(GlobalObject::existingInstance(), g);
  EXPECT_EQ(GlobalObject::Instance(), g);
  EXPECT_EQ(&g->gameObject(), engine().persistentScene().Find("GlobalObject"));
}

// The hp of 7 differs from the 3 a newly made object has, which lets the tests tell the two apart.
constexpr const char* SCENE_WITH_GLOBAL_OBJECT =
    R"({"objects": [{"name": "Carrier", "components": [{"type": "GlobalObject", "hp": 7}]}]})";

TEST_F(Startup, ASceneCarryingItsOwnGlobalObjectProvidesTheInstanceWhenNoneExists) {
  addScene("Carrier", SCENE_WITH_GLOBAL_OBJECT);
  SceneManager::LoadScene("Carrier");
  GlobalObject* g = GlobalObject::Instance();
  EXPECT_EQ(g->gameObject().name(), "Carrier");
  EXPECT_EQ(g->hp, 7);
  EXPECT_EQ(g->levels.size(), 79u);  // and it ran the start-up
  EXPECT_EQ(globalObjectsInWorld(), 1);
}

TEST_F(Startup, ASceneCarryingItsOwnGlobalObjectIsNotTheInstanceWhenOneExists) {
  addScene("Carrier", SCENE_WITH_GLOBAL_OBJECT);
  // The instance has to exist before the scene loads; in the opposite order the scene's own
  // component would be taken, as in the test above.
  GlobalObject* first = GlobalObject::Instance();
  SceneManager::LoadScene("Carrier");
  EXPECT_EQ(GlobalObject::Instance(), first);
  EXPECT_EQ(first->hp, 3);
  // A start-up run by the scene's component would have counted a second launch and left 2 here.
  EXPECT_EQ(prefs().GetInt("ApplicationId"), 1);
}

TEST_F(Startup, TheScreenStaysOnAtTheDisplaysOwnResolutionAndTheHostHearsTheProgress) {
  // Starting from another value shows that NeverSleep comes from the start-up.
  Screen::setSleepTimeout(Screen::SystemSetting);
  Screen::setDisplaySize(1440, 2560);
  game();
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  const Screen::Resolution asked = Screen::requestedResolution();
  EXPECT_EQ(asked.width, 1440);
  EXPECT_EQ(asked.height, 2560);
  EXPECT_FALSE(asked.fullScreen);
  const HostArgs progress = {std::string(HostNames::PROGRESS), 100};
  // The whole list of calls is compared, so a repeated progress report fails as well as a missing
  // one.
  EXPECT_EQ(host().callsTo("nativeUDSetIntegerForKey"),
            (std::vector<HostCall>{{"nativeUDSetIntegerForKey", progress}}));
}

TEST_F(Startup, AFreshStoreHoldsExactlyTheKeysTheStartUpWrites) {
  game();
  std::set<std::string> expected = {
      "Version",        "Best",        "BestProgress",     "FirstLaunch", "ApplicationId",
      "More Version",   "More Json",   "More Enable Push", "More Alder",  "More Brine",
      "More Cobalt",    "More Dapple", "More Eskar",       "More Fennel", "More Gossan",
      "More Tessarine", "More Hollin", "More Ivel"};
  // The difficulty value of every level that keeps one, under its scene name.
  for (const char* level :
       {"SceneGetUp0",  "SceneGetUp1", "SceneGetUp2", "SceneCity",      "Kitchen",
        "Drink",        "Work0",       "DrawDrag",    "SceneDrag0",     "SceneDrag1",
        "SceneSnuggle", "Grasp",       "Balloon",     "Rose",           "Milk",
        "Cry",          "Cry2",        "SceneSpin",   "Callendar",      "Crane",
        "Letter",       "Run",         "PhoneCall",   "Sleep",          "Rain",
        "City2",        "Window",      "Bicycle",     "Bicycle2",       "Tube",
        "Vendor",       "Bridge",      "ScenePole",   "ScenePassenger", "Wash",
        "Clothing",     "Picture",     "RainSnow",    "RainSnow1",      "SceneHands",
        "SceneFly"})
    expected.insert(level);
  // A set drops duplicates silently, so a name listed twice would make the size fall below 59 and
  // stop the test here.
  ASSERT_EQ(expected.size(), 18u + 41u);
  // The achievements add their own keys when their manager is part of the game.
  std::set<std::string> stored;
  // Searching backwards from position 0 can match only at the start, so this drops keys that begin
  // with ACH_ and keeps one that merely contains it.
  for (const std::string& key : storedKeys())
    if (key.rfind("ACH_", 0) != 0) stored.insert(key);
  // Set equality works both ways: a key too many fails just like a missing one.
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(prefs().GetString("Version"), "0.0.0");
  EXPECT_EQ(prefs().GetString("FirstLaunch"), "yes");
  EXPECT_EQ(prefs().GetInt("ApplicationId"), 1);
  EXPECT_EQ(prefs().GetString("More Enable Push"), "yes");
  EXPECT_EQ(prefs().GetString("More Cobalt"), "no");
  EXPECT_FLOAT_EQ(prefs().GetFloat("SceneSpin"), 0.0f);
  EXPECT_TRUE(game().tutorialOn);
}

TEST_F(Startup, TheLaunchCounterCountsAndWrapsAt9999) {
  struct Case {
    int stored;
    int expected;
  };
  // The count is raised first and becomes 0 on reaching 9999: 9997 gives 9998, while 9998 gives 0,
  // so 9999 itself is not stored.
  for (const Case c : {Case{0, 1}, Case{41, 42}, Case{9997, 9998}, Case{9998, 0}}) {
    SCOPED_TRACE(c.stored);
    relaunch();
    // The version has to match the build's; otherwise the defaults would be reset and every case
    // would end at 1, whatever was stored.
    prefs().SetString("Version", "0.0.0");
    prefs().SetInt("ApplicationId", c.stored);
    EXPECT_EQ(GlobalObject::Instance()->applicationId, c.expected);
    EXPECT_EQ(prefs().GetInt("ApplicationId"), c.expected);
  }
}

TEST_F(Startup, ANewBuildVersionResetsTheDefaultsAndKeepsTheRunTheLevelsAndTheAchievements) {
  // Any version other than the build's 0.0.0 triggers the reset. The values below differ from the
  // defaults, so each check can tell a reset key from a kept one.
  prefs().SetString("Version", "0.9.1");
  prefs().SetInt("Best", 4200);
  prefs().SetInt("BestProgress", 80);
  prefs().SetString("FirstLaunch", "no");
  prefs().SetInt("ApplicationId", 77);
  prefs().SetString("More Alder", "yes");
  prefs().SetString("More Enable Push", "no");
  prefs().SetString("More Json", "{}");
  prefs().SetString("SaveTag", "SaveTag");
  prefs().SetInt("GD hp", 2);
  prefs().SetInt("GD currentLevelID", 12);
  prefs().SetFloat("Kitchen", 0.6f);
  prefs().SetInt("ACH_INGOING", 0);  // achievements were set up by an earlier start
  prefs().SetInt("ACH_RUNNING", 100);

  GlobalObject& g = game();
  EXPECT_EQ(prefs().GetString("Version"), "0.0.0");
  EXPECT_EQ(prefs().GetInt("Best"), 0);
  EXPECT_EQ(prefs().GetInt("BestProgress"), 0);
  EXPECT_EQ(prefs().GetString("FirstLaunch"), "yes");
  EXPECT_TRUE(g.tutorialOn);
  // The stored 77 is discarded rather than raised to 78, so this launch counts as the first of the
  // new version.
  EXPECT_EQ(g.applicationId, 1);
  EXPECT_EQ(prefs().GetString("More Alder"), "no");
  EXPECT_EQ(prefs().GetString("More Enable Push"), "yes");
  EXPECT_EQ(prefs().GetString("More Json"), "");
  EXPECT_EQ(prefs().GetString("More Version"), "1.0.0");
  // The run can still be resumed, and what the levels and achievements learnt stays.
  EXPECT_TRUE(g.IsSaveDataHasTag());
  EXPECT_EQ(prefs().GetInt("GD hp"), 2);
  EXPECT_EQ(prefs().GetInt("GD currentLevelID"), 12);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Kitchen"), 0.6f);
  EXPECT_EQ(prefs().GetInt("ACH_RUNNING"), 100);
}

TEST_F(Startup, TheSameBuildVersionKeepsTheStoredDefaults) {
  prefs().SetString("Version", "0.0.0");
  prefs().SetInt("Best", 4200);
  prefs().SetString("FirstLaunch", "no");
  prefs().SetInt("ApplicationId", 77);
  GlobalObject& g = game();
  EXPECT_EQ(prefs().GetInt("Best"), 4200);
  EXPECT_FALSE(g.tutorialOn);
  // With a matching version the counter simply goes on, from 77 to 78.
  EXPECT_EQ(g.applicationId, 78);
}

TEST_F(Startup, TheTextsFollowTheSystemLanguage) {
  struct Case {
    SystemLanguage system;
    const char* code;
  };
  // Plain Chinese is treated as simplified, and languages without texts of their own fall back to
  // English.
  const Case cases[] = {
      {SystemLanguage::English, "en"},
      {SystemLanguage::Japanese, "en"},
      {SystemLanguage::German, "en"},
      {SystemLanguage::Unknown, "en"},
      {SystemLanguage::Chinese, "zh-CN"},
      {SystemLanguage::ChineseSimplified, "zh-CN"},
      {SystemLanguage::ChineseTraditional, "zh-TW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(languageName(c.system));
    relaunch();
    // The language is read during start-up, so the override has to come after the relaunch and
    // before the first access.
    setSystemLanguageOverride(c.system);
    GlobalObject& g = *GlobalObject::Instance();
    // The system language is kept as reported even when the texts fall back: German stays German
    // while the code is "en".
    EXPECT_EQ(g.getSystemLangauge(), c.system);
    EXPECT_EQ(g.getCurrentLanguage(), c.code);
    EXPECT_EQ(LocalisationService::instance().currentCode(), c.code);
    EXPECT_EQ(g.currentLanguageInstance, &LocalisationService::instance());
  }
}

TEST_F(Startup, ChangingTheSystemLanguageLaterLeavesTheTextsAsTheyAre) {
  GlobalObject& g = game();
  g.ChangeSystemLanguage(SystemLanguage::ChineseTraditional);
  EXPECT_EQ(g.getCurrentLanguage(), "zh-TW");
  // After this call the game object's language and the one the texts use differ; only the first
  // has moved to "zh-TW".
  EXPECT_EQ(LocalisationService::instance().currentCode(), "en");
}

TEST_F(Startup, QuittingRemovesTheObject) {
  GlobalObject* g = GlobalObject::Instance();
  // The handle turns false once its object is destroyed, whereas the plain pointer g would dangle
  // and must not be used after the step.
  Handle<GameObject> object = g->gameObject().handle();
  Application::notifyQuit();
  engine().step();
  EXPECT_FALSE(object);
  EXPECT_EQ(GlobalObject::existingInstance(), nullptr);
  // The next access starts a new game state.
  GlobalObject* next = GlobalObject::Instance();
  EXPECT_EQ(GlobalObject::existingInstance(), next);
  EXPECT_EQ(next->gameObject().name(), "GlobalObject");
}

TEST_F(Startup, TheAchievementsAreResetOnAFirstLaunchAndLoadedAfterwards) {
  if (TypeRegistry::global().find("AchievementManager") == nullptr) {
    TypeRegistry::global()
        .add<StandInAchievements>("AchievementManager")
        .method("LoadData", &StandInAchievements::LoadData)
        .method("ResetAchievements", &StandInAchievements::ResetAchievements);
  }
  game();
  EXPECT_TRUE(prefs().HasKey("ACH_INGOING"));
  EXPECT_EQ(prefs().GetInt("ACH_NOHINT"), 0);
  // The two components are GlobalObject and the achievement manager, which the start-up put on the
  // same object.
  EXPECT_EQ(game().gameObject().components().size(), 2u);

  relaunch();
  // Values other than 0 are needed here, since a reset would store 0 and show up in the checks
  // below.
  prefs().SetInt("ACH_INGOING", 50);
  prefs().SetInt("ACH_NOHINT", 100);
  game();
  EXPECT_EQ(prefs().GetInt("ACH_INGOING"), 50);
  EXPECT_EQ(prefs().GetInt("ACH_NOHINT"), 100);
}

TEST_F(Startup, RegainingFocusAsksForTheInterstitialOfKind2AndNothingElseDoes) {
  game();
  // The start-up's own host calls are cleared so that only those caused by focus and pause remain.
  host().clearCalls();
  Application::notifyFocus(false);
  Application::notifyPause(true);
  Application::notifyPause(false);
  EXPECT_TRUE(host().calls().empty());
  Application::notifyFocus(true);
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"displayInterstitial", {2}}}));
}

}  // namespace
}  // namespace tess::test
