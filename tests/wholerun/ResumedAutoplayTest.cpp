// The built-in player on a data folder a run was left in: the home menu offers the saved run and
// she answers as a person would, by resuming it, and plays it on from its row to the run's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

TEST(ResumedAutoplay, TheOfferedRunIsResumedAndPlayedOnFromItsRow) {
  GameRun run("ResumedAutoplay");
  // A first launch quit as soon as "Kitchen" is open, its save naming that row.
  const int first = run.run("resume_quit.script");
  ASSERT_EQ(first, 0) << describe(run, first);
  ASSERT_EQ(run.storedInt("GD currentLevelID"), 7);
  const int tapsBefore = run.storedInt("GD tap");

  const int status = run.autoplay(7);
  ASSERT_EQ(status, 0) << run.output();
  const auto touches = run.eventsInScene("HomeScene", 0, "touch");
  ASSERT_FALSE(touches.empty());
  EXPECT_EQ(touches[0]["hit"], "Canvas/LoadPage/Offer/OK") << "she resumes the offered run";
  const auto scenes = run.scenesLoaded();
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes[2], "Kitchen") << "the run goes on at its row";
  const auto saves = run.events("save");
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves[0]["row"], 7);
  const auto taps = run.events("tap");
  ASSERT_FALSE(taps.empty());
  EXPECT_EQ(taps[0]["count"], tapsBefore + 1) << "the resumed run's taps go on";

  // The first launch's taps found none of the morning's keepsakes, so the balloon's row (it
  // counts towards the story) stays out and the run ends on the result panel after "BeforeEnd",
  // which she reads and summarises as a person would.
  const auto summary = run.events("autoplay_summary");
  ASSERT_EQ(summary.size(), 1u) << run.output();
  EXPECT_EQ(summary[0]["scene"], "GameOver");
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "BeforeEnd"), scenes.end());
  EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "Balloon"), scenes.end());
  EXPECT_NE(run.output().find("not the ending"), std::string::npos) << run.output();
}

}  // namespace
}  // namespace tess::wholerun
