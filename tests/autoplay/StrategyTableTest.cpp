// The built-in player's strategy table against the game: every scene the run can reach has a
// plan, named after the scene, and the table names no scene the game does not have.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "autoplay/Strategies.h"

namespace tess::autoplay {
namespace {

std::set<std::string> builtScenes() {
  std::ifstream in(std::string(TESS_ASSETS_DIR) + "/scenes/build.json");
  const auto list = nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
  return {list.begin(), list.end()};
}

// Scenes no run of the player reaches: opened only from a lost level's hint or by name, the volume
// screen, the result panel's overlay, the page of other games, the memory page nothing opens, the
// album (opened from the home menu, outside any run) and the engine's demos.
const std::set<std::string> neverReached = {
    "Hint",          "HintSceneDrag0", "HintRain",  "HintTunnel",  "HintStars", "HintWash",
    "HintClothing",  "HintHands",      "HintWork0", "HintLetter",  "HintTube",  "HintGameOver",
    "HintCallendar", "HintCrane",      "SetVolume", "GameOverEnd", "More",      "Memory",
    "Demo",          "RenderDemo",     "AlbumScene"};

TEST(StrategyTable, EveryBuiltSceneARunReachesHasAPlan) {
  for (const std::string& scene : builtScenes()) {
    if (neverReached.count(scene)) continue;
    EXPECT_NE(strategyFor(scene), nullptr) << "the player has no strategy for \"" << scene << "\"";
  }
}

TEST(StrategyTable, EveryPlanIsForASceneOfTheGame) {
  const std::set<std::string> built = builtScenes();
  for (const auto& [scene, strategy] : strategies()) {
    EXPECT_TRUE(built.count(scene)) << "\"" << scene << "\" is not a scene of the game";
    EXPECT_NE(strategy, nullptr);
  }
  EXPECT_EQ(strategyFor("NoSuchScene"), nullptr);
}

}  // namespace
}  // namespace tess::autoplay
