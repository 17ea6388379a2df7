// The front end's own switches and panels, played as a player plays them: the home menu's music
// switch tapped once keeps the music off for the rest of the launch, and the result panel that
// "BeforeEnd" opens offers its hint, which leads through "Hint" to "HintGameOver" and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

int effectsNamed(const std::vector<nlohmann::json>& events, const std::string& name) {
  int count = 0;
  for (const auto& e : events) count += e["name"] == name ? 1 : 0;
  return count;
}

TEST(FrontEndRun, OneTapOnTheMusicSwitchKeepsTheMusicOffUntilTheNextLaunch) {
  GameRun run("MusicSwitchRun");
  int status = run.run("music_off.script");
  ASSERT_EQ(status, 0) << describe(run, status);
  EXPECT_EQ(run.scenesLoaded(),
            (std::vector<std::string>{"Startup", "HomeScene", "Introduction", "Tutorial",
                                      "SceneGetUp0", "SceneGetUp1"}));
  // One tap, one click sound: the switch flipped once.
  EXPECT_EQ(effectsNamed(run.eventsInScene("HomeScene", 0, "effect"), "Pencil2"), 1);
  // Neither the introduction's "Beginning" nor the first level's "background" starts.
  for (const auto& scene : {"Introduction", "Tutorial", "SceneGetUp0", "SceneGetUp1"}) {
    for (const auto& music : run.eventsInScene(scene, 0, "music")) {
      EXPECT_NE(music["op"], "play") << scene << ": " << music.dump();
    }
  }
  // The switch is not stored: the next launch plays the music again.
  status = run.run("music_next_launch.script");
  ASSERT_EQ(status, 0) << describe(run, status);
  const auto music = run.eventsInScene("Introduction", 0, "music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.front()["op"], "play");
  EXPECT_EQ(music.front()["name"], "Beginning");
}

TEST(FrontEndRun, TheResultPanelsHintLeadsToTheHiddenLevelsAndBack) {
  GameRun run("ResultHintRun");
  const int status = run.run("result_hint.script", "BeforeEnd");
  ASSERT_EQ(status, 0) << describe(run, status);
  EXPECT_EQ(run.scenesLoaded(), (std::vector<std::string>{"BeforeEnd", "GameOver", "GameOverEnd",
                                                          "Hint", "HintGameOver", "GameOver",
                                                          "GameOverEnd", "AchievementScene"}));
  // The first result panel is a type 1 game over; its hint button took the tap.
  const auto overs = run.events("game_over");
  ASSERT_EQ(overs.size(), 2u);
  EXPECT_EQ(overs[0]["type"], 1);
  EXPECT_EQ(overs[1]["type"], 1);
  const auto touches = run.eventsInScene("GameOver", 0, "touch");
  ASSERT_FALSE(touches.empty());
  EXPECT_EQ(touches.back()["hit"], "GameOver/Canvas/Panel/HintButton");
  const auto hints = run.events("hint");
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]["row"], 62);
  // Back on the result panel the hint has been read: the tap goes to Home.
  const auto back = run.eventsInScene("GameOver", 1, "touch");
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.back()["hit"], "GameOver/Canvas/Panel/Result/Home");
}

}  // namespace
}  // namespace tess::wholerun
