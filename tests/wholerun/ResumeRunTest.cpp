// A run quit in the middle of the morning chapter and the game started again on the same data
// folder: the home menu offers the saved run, and resuming it opens the saved row with the saved
// hearts, taps and run clock; cancelling the page, once its question is answered, forgets the
// saved run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

TEST(ResumeRun, AQuitRunResumesAtItsRowWithItsHeartsAndTaps) {
  GameRun run("ResumeRun");

  // First launch: a heart lost through the home button of "SceneGetUp1", the city street's
  // three birds, then quit as soon as "Kitchen" is open.
  const int first = run.run("resume_quit.script");
  ASSERT_EQ(first, 0) << describe(run, first);
  ASSERT_FALSE(run.scenesLoaded().empty());
  EXPECT_EQ(run.scenesLoaded().back(), "Kitchen");
  const auto lost = run.events("game_over");
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0]["hp"], 2);
  EXPECT_EQ(run.events("tap").size(), 7u);

  EXPECT_EQ(run.stored("SaveTag"), std::optional<StoredValue>(std::string("SaveTag")));
  EXPECT_EQ(run.storedInt("GD currentLevelID"), 7);
  EXPECT_EQ(run.storedInt("GD hp"), 2);
  EXPECT_EQ(run.storedInt("GD tap"), 7);
  const auto clock = run.stored("GD timeElapsed");
  ASSERT_TRUE(clock && std::holds_alternative<float>(*clock)) << "no float \"GD timeElapsed\"";
  const float savedClock = std::get<float>(*clock);
  EXPECT_GT(savedClock, 0.0f);

  // Second launch: no policy dialog, the resume page's OK, straight back into "Kitchen".
  const int second = run.run("resume_continue.script");
  ASSERT_EQ(second, 0) << describe(run, second);
  EXPECT_EQ(run.scenesLoaded(),
            (std::vector<std::string>{"Startup", "HomeScene", "Kitchen", "GameOver"}));
  for (const auto& call : run.events("host_call")) {
    EXPECT_NE(call["method"], "showPolicy") << "the policy was agreed to on the first launch";
  }

  // The resume control was there to be pressed.
  const auto touches = run.eventsInScene("HomeScene", 0, "touch");
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0]["hit"], "Canvas/LoadPage/Offer/OK")
      << "the home menu did not show the resume page over a saved run";
  EXPECT_EQ(touches[0]["over_ui"], true);

  // The saved row is loaded (and saved again), the music picks up at the saved clock.
  const auto saves = run.events("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["row"], 7);
  bool musicResumed = false;
  for (const auto& music : run.eventsInScene("HomeScene", 0, "music")) {
    if (music["op"] == "play" && music["name"] == "background") {
      musicResumed = true;
      EXPECT_NEAR(music["time"].get<float>(), savedClock, 1e-3);
    }
  }
  EXPECT_TRUE(musicResumed) << "resuming starts the music \"background\"";

  // Taps and hearts go on from the saved ones: the switch is tap 8, the home button costs the
  // second of the three hearts.
  const auto taps = run.events("tap");
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["count"], 8);
  const auto overs = run.events("game_over");
  ASSERT_EQ(overs.size(), 1u);
  EXPECT_EQ(overs[0]["type"], 0);
  EXPECT_EQ(overs[0]["hp"], 1);
  EXPECT_EQ(run.storedInt("GD hp"), 2) << "the game over saves nothing";
  EXPECT_EQ(run.storedInt("GD currentLevelID"), 7);
}

TEST(ResumeRun, CancellingTheResumePageForgetsTheSavedRun) {
  GameRun run("ResumeRunCancel");
  const int first = run.run("resume_quit.script");
  ASSERT_EQ(first, 0) << describe(run, first);
  ASSERT_TRUE(run.stored("SaveTag").has_value());

  const int second = run.run("resume_cancel.script");
  ASSERT_EQ(second, 0) << describe(run, second);
  // Cancel asks once: "Keep it" goes back to the offer, "Throw away" forgets the run.
  const auto cancel = run.eventsInScene("HomeScene", 0, "touch");
  ASSERT_EQ(cancel.size(), 4u);
  EXPECT_EQ(cancel[0]["hit"], "Canvas/LoadPage/Offer/Cancel");
  EXPECT_EQ(cancel[1]["hit"], "Canvas/LoadPage/Confirm/Keep");
  EXPECT_EQ(cancel[2]["hit"], "Canvas/LoadPage/Offer/Cancel");
  EXPECT_EQ(cancel[3]["hit"], "Canvas/LoadPage/Confirm/Discard");
  EXPECT_EQ(run.events("saved_run_forgotten").size(), 1u);
  EXPECT_FALSE(run.stored("SaveTag").has_value()) << "Throw away deletes the saved run";
  EXPECT_TRUE(run.events("save").empty());

  // Without a saved run the page stays hidden: the place of its OK button is empty menu.
  const int third = run.run("home_again.script");
  ASSERT_EQ(third, 0) << describe(run, third);
  const auto touches = run.eventsInScene("HomeScene", 0, "touch");
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_NE(touches[0].value("hit", ""), "Canvas/LoadPage/Offer/OK");
  EXPECT_EQ(run.scenesLoaded(), (std::vector<std::string>{"Startup", "HomeScene"}));
}

}  // namespace
}  // namespace tess::wholerun
