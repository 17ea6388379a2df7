// A first level left through the in-level home button, which costs a heart, and the run then
// ended on the game-over screen: by giving up, or by pressing Continue with no hearts left (no
// advertising on the desktop, so no refill is offered). Both reach the result panel without a
// tally and go home through the achievement list, leaving no run to resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

struct LossCase {
  const char* script;
  std::vector<int> hearts;  // hearts left after each game over, in order
  std::vector<std::string> scenes;
};

class LossRun : public ::testing::TestWithParam<LossCase> {};

TEST_P(LossRun, EndsOnTheResultPanelWithoutATally) {
  const LossCase& c = GetParam();
  GameRun run(std::string("LossRun_") + c.script);
  const int status = run.run(c.script);
  EXPECT_EQ(status, 0) << describe(run, status);
  EXPECT_EQ(run.scenesLoaded(), c.scenes) << describe(run, status);

  const auto overs = run.events("game_over");
  ASSERT_EQ(overs.size(), c.hearts.size());
  for (std::size_t i = 0; i < overs.size(); ++i) {
    EXPECT_EQ(overs[i]["type"], 0) << "game over " << i;
    EXPECT_EQ(overs[i]["hp"], c.hearts[i]) << "game over " << i;
  }
  EXPECT_TRUE(run.events("level_won").empty());

  // The result panel's home button was there to be pressed, with no score counted.
  const int lastOver = static_cast<int>(c.hearts.size()) - 1;
  const auto touches = run.eventsInScene("GameOver", lastOver, "touch");
  ASSERT_FALSE(touches.empty());
  EXPECT_EQ(touches.back()["hit"], "GameOver/Canvas/Panel/Result/Home");
  EXPECT_TRUE(run.events("tally").empty());
  for (const auto& text : run.logLines()) {
    EXPECT_EQ(text.find("New BestProgress"), std::string::npos) << text;
  }
  EXPECT_FALSE(run.stored("SaveTag").has_value());
  EXPECT_EQ(run.storedInt("Best"), 0);
  EXPECT_EQ(run.storedInt("BestProgress"), 0);
}

const std::vector<std::string> startToFirstLevel = {"Startup", "HomeScene", "Introduction",
                                                    "Tutorial", "SceneGetUp0"};

std::vector<std::string> then(std::vector<std::string> scenes,
                              const std::vector<std::string>& more) {
  scenes.insert(scenes.end(), more.begin(), more.end());
  return scenes;
}

INSTANTIATE_TEST_SUITE_P(
    WholeRun, LossRun,
    ::testing::Values(
        LossCase{"give_up.script",
                 {2},
                 then(startToFirstLevel, {"GameOver", "AchievementScene", "HomeScene"})},
        LossCase{"no_hearts.script",
                 {2, 1, 0},
                 then(startToFirstLevel, {"GameOver", "SceneGetUp0", "GameOver", "SceneGetUp0",
                                          "GameOver", "AchievementScene", "HomeScene"})}),
    [](const ::testing::TestParamInfo<LossCase>& info) {
      std::string name = info.param.script;
      return name.substr(0, name.find('.')) == "give_up" ? std::string("GiveUp")
                                                         : std::string("ContinueWithNoHearts");
    });

}  // namespace
}  // namespace tess::wholerun
