// A first launch played through the chain as far as it is built: consent, home, Play, Skip, the
// tutorial, the six morning levels won with their right taps (the kitchen left once through the
// in-level home button and continued), the birds of the city street, the drawing levels of the
// chain watched to their end, the drag and touch levels won as a player who remembers each
// drawing (the picks read the variant the drawing showed), the blinking sun touched at its three
// rows (once, three and five times), the ringing phone found, going to bed, the evening's birds
// ("City2", "ScenePole"), the window's five lights, the flight into the sun steered with three
// taps, the chain over the rows not built yet and over the hidden rows whose keepsakes were not
// found to "BeforeEnd", the result panel with its tally, the achievement list and home again. The
// flight's bird starts at the same place relative to the sun whatever the seed, so its taps are
// timed; the birds are tapped as they come, each once it can be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

// The rows of the first stretch in the level table.
const std::map<std::string, int> chainRows = {
    {"SceneGetUp0", 2},   {"SceneGetUp1", 3}, {"SceneGetUp2", 4},     {"SceneCity", 5},
    {"Kitchen", 7},       {"Drink", 8},       {"Work0", 9},           {"DrawDrag", 10},
    {"SceneDrag0", 11},   {"SceneDrag1", 12}, {"SceneSnuggle", 13},   {"Grasp", 14},
    {"Cry", 19},          {"Cry2", 20},       {"DrawRain", 28},       {"PhoneCall", 29},
    {"Sleep", 30},        {"Rain", 31},       {"DrawTunnel", 33},     {"City2", 35},
    {"Window", 36},       {"Bicycle", 37},    {"Bicycle2", 38},       {"DrawWash", 46},
    {"DrawClothing", 47}, {"ScenePole", 48},  {"ScenePassenger", 49}, {"Wash", 51},
    {"Clothing", 52},     {"DrawHands", 54},  {"SceneHands", 59},     {"SceneFly", 60},
    {"BeforeEnd", 62}};

// The one scene that serves three rows, and the touches of the sun each asks for.
const int spinRows[] = {22, 34, 55};
const int spinTouches[] = {1, 3, 5};

// The hidden rows a run that finds no keepsake passes over.
const char* const hiddenRows[] = {"Balloon", "Rose", "Milk", "Callendar", "Crane", "Letter", "Run"};

// The variant each drawing of the run showed, by slot.
std::map<int, int> drawnVariants(const GameRun& run) {
  std::map<int, int> variants;
  for (const auto& e : run.events("drawing")) variants[e["slot"].get<int>()] = e["variant"];
  return variants;
}

// The levels whose birds are caught one tap each; the run taps only birds it can see.
const char* const birdLevels[] = {"SceneCity", "City2", "ScenePole"};

class FirstLaunchRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new GameRun("FirstLaunchRun");
    status_ = run_->run("first_launch.script");
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static GameRun* run_;
  static int status_;
};

GameRun* FirstLaunchRun::run_ = nullptr;
int FirstLaunchRun::status_ = -1;

TEST_F(FirstLaunchRun, TheScriptRunsToItsEnd) {
  EXPECT_EQ(status_, 0) << describe(*run_, status_);
}

TEST_F(FirstLaunchRun, ScenesFollowTheFlowOfAPlayer) {
  std::vector<std::string> scenes;
  for (const auto& scene : run_->scenesLoaded()) {
    if (scene != "Text") scenes.push_back(scene);
  }
  const std::vector<std::string> expected = {
      "Startup",     "HomeScene",    "Introduction", "Tutorial",    "SceneGetUp0",
      "SceneGetUp1", "SceneGetUp2",  "SceneCity",    "Kitchen",     "GameOver",
      "Kitchen",     "Drink",        "Work0",        "DrawDrag",    "SceneDrag0",
      "SceneDrag1",  "SceneSnuggle", "Grasp",        "Cry",         "Cry2",
      "SceneSpin",   "DrawRain",     "PhoneCall",    "Sleep",       "Rain",
      "DrawTunnel",  "SceneSpin",    "City2",        "Window",      "Bicycle",
      "Bicycle2",    "DrawWash",     "DrawClothing", "ScenePole",   "ScenePassenger",
      "Wash",        "Clothing",     "DrawHands",    "SceneSpin",   "SceneHands",
      "SceneFly",    "BeforeEnd",    "GameOver",     "GameOverEnd", "AchievementScene",
      "HomeScene"};
  EXPECT_EQ(scenes, expected) << describe(*run_, status_);
}

TEST_F(FirstLaunchRun, StoryTextWithoutItsMonologueIsPassedOverAtOnce) {
  const auto loads = run_->events("scene_loaded");
  int texts = 0;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    if (loads[i]["scene"] != "Text") continue;
    ++texts;
    ASSERT_LT(i + 1, loads.size()) << "the run ended in a story text";
    EXPECT_LE(loads[i + 1]["frame"].get<int>() - loads[i]["frame"].get<int>(), 3)
        << "the story text at frame " << loads[i]["frame"] << " held the chain";
  }
  // One after the third morning level, the rest between "Work0" and "BeforeEnd".
  EXPECT_GE(texts, 2);
}

TEST_F(FirstLaunchRun, EachLevelIsWonOnceByItsRow) {
  std::vector<std::pair<int, std::string>> won;
  for (const auto& e : run_->events("level_won")) won.emplace_back(e["row"], e["scene"]);
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "SceneGetUp0"}, {3, "SceneGetUp1"},   {4, "SceneGetUp2"}, {5, "SceneCity"},
      {7, "Kitchen"},     {8, "Drink"},         {9, "Work0"},       {11, "SceneDrag0"},
      {12, "SceneDrag1"}, {13, "SceneSnuggle"}, {14, "Grasp"},      {19, "Cry"},
      {20, "Cry2"},       {22, "SceneSpin"},    {29, "PhoneCall"},  {30, "Sleep"},
      {31, "Rain"},       {34, "SceneSpin"},    {35, "City2"},      {36, "Window"},
      {37, "Bicycle"},    {38, "Bicycle2"},     {48, "ScenePole"},  {49, "ScenePassenger"},
      {51, "Wash"},       {52, "Clothing"},     {55, "SceneSpin"},  {59, "SceneHands"},
      {60, "SceneFly"}};
  EXPECT_EQ(won, expected);
  EXPECT_TRUE(run_->events("level_lost").empty());
}

// The drawing levels play on their own: each draws its picture once, wins and loses nothing and
// hands the chain on; "DrawStars" stays out while the coin is not found.
TEST_F(FirstLaunchRun, EachDrawingOfTheChainIsDrawnOnceAndPlaysToItsEnd) {
  std::vector<int> slots;
  for (const auto& e : run_->events("drawing")) {
    slots.push_back(e["slot"]);
    EXPECT_TRUE(e["drawn"].get<bool>()) << "slot " << e["slot"] << " was drawn before";
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 4, 5, 6}));
  std::vector<int> completed;
  for (const auto& e : run_->events("row_complete")) completed.push_back(e["row"]);
  for (const char* scene :
       {"DrawDrag", "DrawRain", "DrawTunnel", "DrawWash", "DrawClothing", "DrawHands"}) {
    EXPECT_NE(std::find(completed.begin(), completed.end(), chainRows.at(scene)), completed.end())
        << scene << " did not complete its row";
  }
}

TEST_F(FirstLaunchRun, OnlyTheRightTapsAreCounted) {
  struct Case {
    const char* scene;
    int load;  // which load of the scene
    int taps;
  };
  // The in-level home button and the menus' buttons are not taps of the run.
  const Case cases[] = {{"SceneGetUp0", 0, 2}, {"SceneGetUp1", 0, 1},
                        {"SceneGetUp2", 0, 1}, {"Kitchen", 0, 0},
                        {"Kitchen", 1, 2},     {"Drink", 0, 1},
                        {"Work0", 0, 1},       {"SceneDrag0", 0, 1},
                        {"SceneDrag1", 0, 1},  {"SceneSnuggle", 0, 1},
                        {"Grasp", 0, 1},       {"Cry", 0, 1},
                        {"Cry2", 0, 7},        {"Wash", 0, 1},
                        {"Clothing", 0, 1},    {"SceneHands", 0, 4},
                        {"SceneFly", 0, 3},    {"GameOver", 1, 0},
                        {"SceneSpin", 0, 1},   {"PhoneCall", 0, 1},
                        {"Sleep", 0, 1},       {"Rain", 0, 1},
                        {"SceneSpin", 1, 3},   {"Window", 0, 5},
                        {"SceneSpin", 2, 5},   {"AchievementScene", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(run_->eventsInScene(c.scene, c.load, "tap").size(), static_cast<std::size_t>(c.taps))
        << c.scene << " load " << c.load;
  }
  // One tap a bird: three in the morning street, three to seven in each evening level.
  std::size_t birdTaps = 0;
  for (const char* scene : birdLevels) {
    const std::size_t n = run_->eventsInScene(scene, 0, "tap").size();
    EXPECT_GE(n, 3u) << scene;
    EXPECT_LE(n, 7u) << scene;
    EXPECT_TRUE(run_->eventsInScene(scene, 0, "wrong_tap").empty()) << scene;
    birdTaps += n;
  }
  EXPECT_EQ(run_->eventsInScene("SceneCity", 0, "tap").size(), 3u);
  // Twelve taps on the girl in the crowd, none of them caught by a passenger.
  EXPECT_EQ(run_->eventsInScene("ScenePassenger", 0, "tap").size(), 12u);
  EXPECT_TRUE(run_->eventsInScene("ScenePassenger", 0, "wrong_tap").empty());
  const auto taps = run_->events("tap");
  for (std::size_t i = 0; i < taps.size(); ++i) {
    EXPECT_EQ(taps[i]["count"], static_cast<int>(i) + 1) << "the run's tap counter";
  }
  // The morning's eleven, the drag and touch levels' eighteen, the birds, the twelve taps on the
  // girl in the crowd, the sun's nine, the phone, bed, the rain's pick and the window's five, the
  // ride (every tap
  // on the bicycle turns it and speeds it up, none is wrong) and the pick after it.
  const std::size_t rideTaps = run_->eventsInScene("Bicycle", 0, "tap").size();
  EXPECT_GE(rideTaps, 5u);
  EXPECT_TRUE(run_->eventsInScene("Bicycle", 0, "wrong_tap").empty());
  EXPECT_EQ(run_->eventsInScene("Bicycle2", 0, "tap").size(), 1u);
  EXPECT_EQ(taps.size(), 11u + 18u + birdTaps + 12u + 9u + 1u + 1u + 1u + 5u + rideTaps + 1u);
}

TEST_F(FirstLaunchRun, EveryTouchLandsOnWhatThePlayerMeant) {
  struct Hit {
    std::string path;
    bool overUi;
  };
  const auto birds = [](std::size_t n) { return std::vector<Hit>(n, Hit{"Bird", false}); };
  std::vector<Hit> expected = {
      {"Canvas/PlayButton", true},       {"Canvas/Skip", true},
      {"SceneGetUp0/AlarmClock", false}, {"SceneGetUp0/Lamp/LampSwitch", false},
      {"SceneGetUp1/Curtain", false},    {"SceneGetUp2/Shadow", false}};
  const auto add = [&expected](const std::vector<Hit>& more) {
    expected.insert(expected.end(), more.begin(), more.end());
  };
  add(birds(3));
  add({{"HUD/HomeButton", true},
       {"HUD/HomeButton", true},
       {"GameOver/Canvas/Panel/Continue/Panel/Continue", true},
       {"Kitchen/Stove/Switch", false},
       {"Kitchen/Kettle", false},
       {"Drink/Glass", false},
       {"Work0/Computer", false}});
  // The picks touch what the drawings showed.
  const auto variants = drawnVariants(*run_);
  ASSERT_EQ(variants.count(0) + variants.count(4) + variants.count(5) + variants.count(6), 4u);
  add({{variants.at(0) == 0 ? "SceneDrag0/Easel/Girl" : "SceneDrag0/Easel/Boy", false},
       {"SceneDrag1/Easel/Boy", false},
       {"SceneSnuggle/Easel/TouchArea", false},
       {"Grasp/HisHand", false},
       {"Cry/TearDrop", false}});
  add(std::vector<Hit>(7, Hit{"Cry2/Pouch", false}));
  add({{"SceneSpin/Sun", false}, {"PhoneCall/Place*", false}, {"Sleep/Girl", false}});
  const char* const rainThings[] = {"Boy", "Trunk", "Phone"};
  add({{std::string("Rain/Choice/") + rainThings[variants.at(1)], false}});
  add(std::vector<Hit>(3, Hit{"SceneSpin/Sun", false}));
  add(birds(run_->eventsInScene("City2", 0, "tap").size()));
  add({{"Window/Light0", false},
       {"Window/Light1", false},
       {"Window/Light2", false},
       {"Window/Light3", false},
       {"Window/Light0", false}});
  add(std::vector<Hit>(run_->eventsInScene("Bicycle", 0, "tap").size(),
                       Hit{"Bicycle/Bike", false}));
  const char* const vehicles[] = {"Bicycle", "Car", "Car2"};
  add({{std::string("Bicycle2/Choice/") + vehicles[variants.at(2)], false}});
  add(birds(run_->eventsInScene("ScenePole", 0, "tap").size()));
  add(std::vector<Hit>(12, Hit{"ScenePassenger/Girl", false}));
  add({{"Wash/Dish" + std::to_string(variants.at(4)), false},
       {"Clothing/Clothes" + std::to_string(variants.at(5)), false}});
  add(std::vector<Hit>(5, Hit{"SceneSpin/Sun", false}));
  add(std::vector<Hit>(4, Hit{"SceneHands/Hands", false}));
  add({{"SceneFly/Bird", false},
       {"SceneFly/Bird", false},
       {"SceneFly/Bird", false},
       {"GameOver/Canvas/Panel/Result/Home", true},
       {"Header/Top/Home", true}});
  const auto touches = run_->events("touch");
  for (std::size_t i = 0; i < std::min(touches.size(), expected.size()); ++i) {
    const std::string& path = expected[i].path;
    const std::string hit = touches[i].value("hit", "");
    // "Place*": the phone's place is drawn for the run.
    if (path.ends_with("*")) {
      EXPECT_TRUE(hit.starts_with(path.substr(0, path.size() - 1))) << "touch " << i << ": " << hit;
    } else {
      EXPECT_EQ(hit, path) << "touch " << i;
    }
    EXPECT_EQ(touches[i]["over_ui"], expected[i].overUi) << "touch " << i;
  }
  EXPECT_EQ(touches.size(), expected.size()) << describe(*run_, status_);
}

TEST_F(FirstLaunchRun, EveryLevelLoadSavesTheRunItOpens) {
  const auto all = run_->events();
  int levelLoads = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]["event"] != "scene_loaded") continue;
    const std::string scene = all[i]["scene"];
    const bool chained = scene == "Text" || scene == "SceneSpin" || chainRows.count(scene) > 0;
    if (!chained) continue;
    ++levelLoads;
    // The save comes just before the load it names.
    const nlohmann::json* save = nullptr;
    for (std::size_t k = i; k-- > 0;) {
      if (all[k]["event"] == "scene_loaded") break;
      if (all[k]["event"] == "save") {
        save = &all[k];
        break;
      }
    }
    ASSERT_NE(save, nullptr) << scene << " at frame " << all[i]["frame"] << " was not saved";
    EXPECT_EQ((*save)["tag"], "SaveTag");
    EXPECT_LE(all[i]["frame"].get<int>() - (*save)["frame"].get<int>(), 3);
    if (chainRows.count(scene)) {
      EXPECT_EQ((*save)["row"], chainRows.at(scene)) << scene;
    }
  }
  EXPECT_EQ(run_->events("save").size(), static_cast<std::size_t>(levelLoads));
  EXPECT_GE(levelLoads, 9);
}

TEST_F(FirstLaunchRun, TheSunIsTouchedOnceThreeAndFiveTimesAtItsThreeRows) {
  std::vector<int> rows;
  const auto all = run_->events();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]["event"] != "scene_loaded" || all[i]["scene"] != "SceneSpin") continue;
    for (std::size_t k = i; k-- > 0;) {
      if (all[k]["event"] == "save") {
        rows.push_back(all[k]["row"]);
        break;
      }
    }
  }
  EXPECT_EQ(rows, std::vector<int>(std::begin(spinRows), std::end(spinRows)));
  for (int visit = 0; visit < 3; ++visit) {
    EXPECT_EQ(run_->eventsInScene("SceneSpin", visit, "tap").size(),
              static_cast<std::size_t>(spinTouches[visit]))
        << "visit " << visit;
    EXPECT_TRUE(run_->eventsInScene("SceneSpin", visit, "wrong_tap").empty()) << "visit " << visit;
    EXPECT_EQ(run_->eventsInScene("SceneSpin", visit, "level_won").size(), 1u);
  }
}

TEST_F(FirstLaunchRun, TheHiddenRowsStayOutWhileTheirKeepsakesAreNotFound) {
  EXPECT_TRUE(run_->events("collectible").empty()) << "this run finds nothing";
  const auto scenes = run_->scenesLoaded();
  for (const char* hidden : hiddenRows) {
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), std::string(hidden)), 0) << hidden;
  }
  for (const char* grade : {"ACH_BALLOON", "ACH_FLOWER", "ACH_MILK", "ACH_CELLANDAR", "ACH_CRANE",
                            "ACH_LETTER", "ACH_RUNNING"}) {
    EXPECT_EQ(run_->storedInt(grade), 0) << grade;
  }
}

TEST_F(FirstLaunchRun, NoRowOfTheStoryIsPassedOverForWantOfItsScene) {
  const auto built = GameRun::buildList();
  const std::set<std::string> builtScenes(built.begin(), built.end());
  const std::regex passedOver(
      R"re(LoadNextLevel: row (\d+) names the scene "([^"]+)", which does not exist; passed over)re");
  std::vector<int> rows;
  for (const auto& text : run_->logLines()) {
    std::smatch m;
    if (!std::regex_match(text, m, passedOver)) continue;
    rows.push_back(std::stoi(m[1]));
    EXPECT_EQ(builtScenes.count(m[2]), 0u) << m[2] << " is built but was passed over";
  }
  // Every row of the story has its scene: a first launch plays each row it reaches.
  EXPECT_TRUE(rows.empty()) << rows.size() << " rows passed over, the first " << rows.front();
}

TEST_F(FirstLaunchRun, TheHomeButtonCostsAHeartAndBeforeEndOpensTheResult) {
  const auto overs = run_->events("game_over");
  ASSERT_GE(overs.size(), 1u);
  EXPECT_EQ(overs[0]["type"], 0);
  EXPECT_EQ(overs[0]["hp"], 2);
  ASSERT_EQ(overs.size(), 2u)
      << "after \"BeforeEnd\" the run is decided by the game-over screen's result panel (type "
         "1); nothing decided it: the scene \"BeforeEnd\" ran no BeforeEnd controller. "
      << describe(*run_, status_);
  EXPECT_EQ(overs[1]["type"], 1);
  EXPECT_EQ(overs[1]["hp"], 2);
}

TEST_F(FirstLaunchRun, TheResultPanelTalliesTheHeartsAboveThree) {
  const auto tallies = run_->events("tally");
  ASSERT_EQ(tallies.size(), 1u) << describe(*run_, status_);
  // Two hearts left: none above the starting three.
  EXPECT_EQ(tallies[0]["score"], 0);
  EXPECT_EQ(tallies[0]["stars"], 0);
  EXPECT_EQ(tallies[0]["is_end"], false);
  EXPECT_EQ(run_->eventsInScene("GameOver", 1, "tally").size(), 1u);
}

TEST_F(FirstLaunchRun, TheStoreKeepsTheBestsAndForgetsTheRun) {
  int total = 0;
  const std::regex totalLine(R"(totalLevels is:\s*(\d+))");
  for (const auto& text : run_->logLines()) {
    std::smatch m;
    if (std::regex_match(text, m, totalLine)) total = std::stoi(m[1]);
  }
  ASSERT_GT(total, 0) << "no \"totalLevels is:\" line";
  EXPECT_FALSE(run_->stored("SaveTag").has_value())
      << "the result panel's home button leaves no run to resume";
  EXPECT_EQ(run_->storedInt("Best"), 0);
  // Six morning rows, three bird rows, the crowd, six drawing rows, nine drag and touch rows, the
  // three suns, the phone, bed, the window, the rain, the two rides and the flight, of one point
  // each, are complete.
  EXPECT_EQ(run_->storedInt("BestProgress"), (6 + 3 + 1 + 6 + 9 + 3 + 3 + 1 + 2 + 1) * 100 / total);
  EXPECT_EQ(run_->stored("FirstLaunch"), std::optional<StoredValue>(std::string("no")));
  EXPECT_EQ(run_->storedInt("GD tap"), static_cast<int>(run_->events("tap").size()));
  EXPECT_EQ(run_->storedInt("GD hp"), 2);
}

}  // namespace
}  // namespace tess::wholerun
