// The complete run: the game's own player (--autoplay) plays a first launch headless, seeded, from
// the start-up screen to the end of the run, finding and tapping every collectible the levels show
// and winning every level it reaches, hidden rows included. The tests read its trace and the store
// it leaves and hold every row of the story (rows 2 to 63) to the chain's rules: a row is entered,
// or passed over because its keepsake was not found (and then it could not have been), or passed
// over because its scene is not built yet, and only the rows listed in `notBuiltYet` may be.
// Once every row is built the run reaches "End" and the tests check the ending's tally, the
// bests, the achievements a complete run grades and the save left behind.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"
#include "StoryRows.h"

namespace tess::wholerun {
namespace {

// The levels still being built beside this one: their rows are passed over with a log line, so
// the run cannot be complete and stops at the result panel after "BeforeEnd". Take a scene off
// this list when it lands (the test fails while a built scene stays on it) and give the player
// its strategy.
const std::set<std::string> notBuiltYet = {};

// The state list of each kind in the store.
const std::map<std::string, std::string> stateKey = {
    {"Flower", "GD flowerState"}, {"Bloon", "GD ballonState"},      {"Coin", "GD coinState"},
    {"Crane", "GD craneState"},   {"Milk", "GD milkState"},         {"Letter", "GD letterState"},
    {"Marker", "GD markerState"}, {"Umbrella", "GD umbrellaState"}, {"Watch", "GD watchState"}};

const std::map<std::string, std::string> levelAchievement = {
    {"Balloon", "ACH_BALLOON"},     {"Rose", "ACH_FLOWER"},   {"Milk", "ACH_MILK"},
    {"Callendar", "ACH_CELLANDAR"}, {"Crane", "ACH_CRANE"},   {"Letter", "ACH_LETTER"},
    {"Run", "ACH_RUNNING"},         {"Vendor", "ACH_VENDOR"}, {"RainSnow1", "ACH_UMBRELLA"},
    {"Picture", "ACH_PICTURE"}};

// The rows that are no level to win: they play by themselves (the drawing levels too).
const std::set<std::string> playsByItself = {"Text", "DrinkBoy", "RainSnow2", "BeforeEnd", "End"};

nlohmann::json collectibleMap() {
  std::ifstream in(std::string(TESS_TEST_DATA_DIR) + "/../../../assets/collectibles.json");
  return nlohmann::json::parse(in);
}

// One seeded complete run and what it shows.
struct CompleteRun {
  CompleteRun(uint64_t seed, const std::string& language)
      : run("CompleteRun" + std::to_string(seed)) {
    status = run.autoplay(seed, language);
    for (const auto& e : run.events("save")) rows.entered.insert(e["row"].get<int>());
    static const std::regex missing(R"re(LoadNextLevel: row (\d+) names the scene ".*)re");
    for (const auto& text : run.logLines()) {
      std::smatch m;
      if (std::regex_match(text, m, missing)) rows.passedAsMissing.insert(std::stoi(m[1]));
    }
    for (const auto& e : run.events("collectible")) {
      if (e["kind"] == "secret") rows.found.insert(e["type"].get<std::string>());
    }
  }
  bool played(int row) const { return rows.entered.count(row) > 0; }

  GameRun run;
  int status = -1;
  RowRecord rows;
};

bool everyRowBuilt() {
  return notBuiltYet.empty();
}

TEST(CompleteRunRows, TheScenesStillMissingAreExactlyTheOnesNotBuilt) {
  const auto built = GameRun::buildList();
  const std::set<std::string> builtScenes(built.begin(), built.end());
  for (const auto& [row, scene] : storyRows) {
    EXPECT_NE(builtScenes.count(scene) > 0, notBuiltYet.count(scene) > 0)
        << "row " << row << " \"" << scene << "\" is "
        << (builtScenes.count(scene) ? "built: take it off notBuiltYet" : "not built");
  }
}

void checkThePlayerPlaysTheRunToItsEnd(const CompleteRun& c) {
  ASSERT_EQ(c.status, 0) << describe(c.run, c.status) << "\n" << c.run.output();
  EXPECT_TRUE(c.run.events("autoplay_failed").empty());
  const auto summary = c.run.events("autoplay_summary");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_NE(c.run.output().find("Autoplay: the run ended in"), std::string::npos);
  // The summary reads what the tally showed.
  const auto tallies = c.run.events("tally");
  ASSERT_EQ(tallies.size(), 1u);
  EXPECT_EQ(summary[0]["score"], tallies[0]["score"]);
  EXPECT_EQ(summary[0]["stars"], tallies[0]["stars"]);
  EXPECT_EQ(summary[0]["is_end"], tallies[0]["is_end"]);
  EXPECT_GT(summary[0]["seconds"].get<double>(), 30.0);
}

void checkEveryStoryRowIsEnteredOrPassedOverByItsRule(const CompleteRun& c) {
  const auto breaches = rowRuleBreaches(c.rows, notBuiltYet);
  for (const auto& breach : breaches) ADD_FAILURE() << breach;
  // What the run said about its saves tells a save that failed from a row never entered.
  if (!breaches.empty()) {
    for (const auto& e : c.run.events("save_failed")) ADD_FAILURE() << "save_failed: " << e.dump();
    for (const auto& text : c.run.logLines()) {
      if (text.find("Preference store") != std::string::npos ||
          text.find("SaveData") != std::string::npos)
        ADD_FAILURE() << "log: " << text;
    }
  }
  // With every row built, the player finds every keepsake, so no hidden row is passed over.
  if (everyRowBuilt()) {
    EXPECT_EQ(c.rows.found.size(), hiddenBy.size());
  }
}

void checkEveryCollectibleThePlayedLevelsShowedIsTaken(const CompleteRun& c) {
  const nlohmann::json map = collectibleMap();
  // A kind left unfound may only have waited in rows the run did not play.
  for (const auto& spot : map["secretItems"]) {
    const std::string kind = spot["kind"];
    if (c.rows.found.count(kind)) continue;
    const auto placed = c.run.stored(stateKey.at(kind) + std::to_string(spot["id"].get<int>()));
    const bool waiting = placed && std::holds_alternative<int>(*placed) && std::get<int>(*placed);
    EXPECT_FALSE(waiting && c.played(spot["row"]))
        << kind << " " << spot["id"] << " waited in row " << spot["row"] << " " << spot["scene"]
        << ", which the run played";
  }
  // A monologue group left unfound likewise.
  std::set<int> groupsFound;
  for (const auto& e : c.run.events("collectible")) {
    if (e["kind"] == "monologue") groupsFound.insert(e["id"].get<int>() / 3);
  }
  for (const auto& spot : map["monologues"]) {
    const int id = spot["id"];
    if (groupsFound.count(id / 3)) continue;
    const auto shown = c.run.stored("GD monologState" + std::to_string(id));
    const bool waiting = shown && std::holds_alternative<int>(*shown) && std::get<int>(*shown) > 0;
    EXPECT_FALSE(waiting && c.played(spot["row"]))
        << "monologue " << id << " was shown in row " << spot["row"] << ", which the run played";
  }
  // Every spot the player saw and tapped was taken.
  const auto tapped = c.run.events("autoplay_spot");
  const auto taken = c.run.events("collectible");
  EXPECT_GE(taken.size(), tapped.size());
  EXPECT_GE(groupsFound.size(), 2u) << "the morning shows at least two thoughts";
  EXPECT_TRUE(c.rows.found.count("Bloon")) << "the balloon always waits in the morning";
}

void checkEachPlayedLevelIsWonWithoutALoss(const CompleteRun& c) {
  EXPECT_TRUE(c.run.events("level_lost").empty());
  std::set<int> won;
  for (const auto& e : c.run.events("level_won")) won.insert(e["row"].get<int>());
  for (int row : c.rows.entered) {
    const std::string& scene = storyRows.count(row) ? storyRows.at(row) : std::string();
    if (scene.empty() || scene.rfind("Draw", 0) == 0 || playsByItself.count(scene)) continue;
    EXPECT_TRUE(won.count(row)) << "row " << row << " \"" << scene << "\" was not won";
  }
  for (const auto& [level, achievement] : levelAchievement) {
    const std::string& scene = level;
    int row = -1;
    for (const auto& [r, s] : storyRows) {
      if (s == scene && row < 0) row = r;
    }
    if (c.played(row)) {
      EXPECT_EQ(c.run.storedInt(achievement), 100) << scene;
    }
  }
}

void checkTheEndingTalliesAndStoresTheCompleteRun(const CompleteRun& c) {
  const auto tallies = c.run.events("tally");
  ASSERT_EQ(tallies.size(), 1u) << describe(c.run, c.status);
  if (!everyRowBuilt()) {
    // Rows are still missing: "BeforeEnd" finds the story incomplete and the result panel
    // closes the run.
    EXPECT_EQ(tallies[0]["is_end"], false);
    EXPECT_EQ(c.run.eventsInScene("GameOver", 0, "tally").size(), 1u);
    EXPECT_FALSE(c.run.stored("SaveTag").has_value());
    return;
  }
  EXPECT_EQ(tallies[0]["is_end"], true);
  EXPECT_EQ(c.run.eventsInScene("End", 0, "tally").size(), 1u);
  EXPECT_EQ(c.run.storedInt("BestProgress"), 100);
  EXPECT_EQ(c.run.storedInt("Best"), tallies[0]["score"].get<int>());
  EXPECT_FALSE(c.run.stored("SaveTag").has_value()) << "the ending leaves no run to resume";
  const int taps = static_cast<int>(c.run.events("tap").size());
  const double seconds = c.run.events("autoplay_summary").at(0)["seconds"];
  const auto percent = [](double x) { return static_cast<int>(x * 100.0); };
  // A run without a loss ends with the three hearts it starts with and every heart it picked up.
  int hearts = 3;
  for (const auto& e : c.run.events("collectible")) hearts += e["kind"] == "heart" ? 1 : 0;
  const double score = tallies[0]["score"].get<int>();
  const std::map<std::string, int> graded = {
      {"ACH_INGOING", percent(std::min(hearts / 10.0, 1.0))},
      {"ACH_ORIENTATION", percent(std::min(score / 3000.0, 1.0))},
      {"ACH_PERSISTENTEFFORTS", percent(std::min(score / 5000.0, 1.0))},
      {"ACH_THECREAMOFTHECROP", percent(std::min(score / 7000.0, 1.0))},
      {"ACH_THESTORYENDING", 100},
      {"ACH_NOHINT", 100},
      {"ACH_HANDYWITHFACILITY", 100},
      {"ACH_HURRYSCURRY", percent(std::min(500.0 / taps, 1.0))},
      {"ACH_SWIFTHANDED", percent(std::min(300.0 / taps, 1.0))},
      {"ACH_SKILLFULLYPERFORMED", percent(std::min(180.0 / taps, 1.0))},
      {"ACH_BOUNDLESSRECALL", percent(std::min(1800.0 / (seconds + 1.0), 1.0))},
      {"ACH_INTERMITTENTREPLAY", percent(std::min(900.0 / (seconds + 1.0), 1.0))},
      {"ACH_FLASHMEMORY", percent(std::min(360.0 / (seconds + 1.0), 1.0))},
  };
  for (const auto& [name, value] : graded) EXPECT_NEAR(c.run.storedInt(name), value, 1) << name;
  for (const auto& [scene, achievement] : levelAchievement) {
    EXPECT_EQ(c.run.storedInt(achievement), 100) << achievement;
  }
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(c.run.storedInt("ACH_MONOLOGUE" + std::to_string(k)), 100) << k;
  }
}

// One run per seed (each test case runs in its own process), every check on it. A Simplified
// Chinese system adds the age page to the start-up, which the player enters through.
struct RunCase {
  uint64_t seed;
  const char* language;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << "seed " << c.seed << " " << c.language;
}

class CompleteRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(CompleteRunTest, PlaysEveryRowByTheRulesToTheEnd) {
  const CompleteRun c(GetParam().seed, GetParam().language);
  {
    SCOPED_TRACE("the player");
    checkThePlayerPlaysTheRunToItsEnd(c);
  }
  if (HasFatalFailure()) return;
  {
    SCOPED_TRACE("the rows");
    checkEveryStoryRowIsEnteredOrPassedOverByItsRule(c);
  }
  {
    SCOPED_TRACE("the collectibles");
    checkEveryCollectibleThePlayedLevelsShowedIsTaken(c);
  }
  {
    SCOPED_TRACE("the levels");
    checkEachPlayedLevelIsWonWithoutALoss(c);
  }
  {
    SCOPED_TRACE("the ending");
    checkTheEndingTalliesAndStoresTheCompleteRun(c);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CompleteRunTest,
                         ::testing::Values(RunCase{7, "en"}, RunCase{11, "en"},
                                           RunCase{3, "zh-CN"}),
                         [](const auto& info) {
                           std::string name = "Seed" + std::to_string(info.param.seed);
                           for (const char ch : std::string(info.param.language)) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

}  // namespace
}  // namespace tess::wholerun
