// The built-in player in a level that asks for a drawing she never saw (the run came back to the
// level without the drawing level before it): she leaves through the home button, which takes two
// taps (the first only warns that leaving costs a heart), and the game-over screen's Continue
// shows her the drawing, which she watches before she takes what the drawing level hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

// The frame of the first event of this kind in these events, or -1.
long firstFrame(const std::vector<nlohmann::json>& events, const std::string& kind) {
  for (const auto& e : events) {
    if (e["event"] == kind) return e["frame"].get<long>();
  }
  return -1;
}

TEST(ForgottenDrawingRun, SheLeavesThroughHomeAndIsShownTheDrawingAgain) {
  GameRun run("ForgottenDrawingRun");
  // As a run that left the game in "Wash" and came back would start it: nothing of the earlier
  // rows seen.
  run.autoplay(7, "en", "--scene Wash --frames 2600");
  EXPECT_TRUE(run.events("autoplay_failed").empty()) << run.output();

  const auto inWash = run.eventsInScene("Wash", 0);
  const auto forgot = std::find_if(inWash.begin(), inWash.end(), [](const auto& e) {
    return e["event"] == "autoplay_memory" && e["what"] == "forgotten";
  });
  ASSERT_NE(forgot, inWash.end()) << "she did not see the drawing in this run";
  int homeTouches = 0;
  for (const auto& e : run.eventsInScene("Wash", 0, "touch")) {
    if (e["hit"] == "HUD/HomeButton") ++homeTouches;
  }
  EXPECT_GE(homeTouches, 2) << "the first tap only warns";

  const auto scenes = run.scenesLoaded();
  ASSERT_GE(scenes.size(), 4u) << run.output();
  EXPECT_EQ(scenes[1], "GameOver") << "she left the level";
  EXPECT_EQ(scenes[2], "DrawWash") << "Continue shows the drawing again";

  const auto drawingLevel = run.eventsInScene("DrawWash", 0);
  const long looked = firstFrame(drawingLevel, "autoplay_memory");
  ASSERT_GE(looked, 0) << "she watched the drawing";
  const long firstSpot = firstFrame(drawingLevel, "autoplay_spot");
  if (firstSpot >= 0) {
    EXPECT_LE(looked, firstSpot) << "she looks at the drawing before the collectibles";
  }
  // Back in the level that asks for it, she picks it.
  const auto won = run.eventsInScene("Wash", 1, "level_won");
  EXPECT_EQ(won.size(), 1u) << run.output();
}

}  // namespace
}  // namespace tess::wholerun
