// A level started by name with --scene plays as its row of the level table: winning it leads on to
// the next row, as it would in the chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

TEST(StartByNameRun, WinningALevelStartedByNameLeadsToItsNextRow) {
  GameRun run("StartByNameRun");
  const int status = run.run("kitchen_by_name.script", "Kitchen");
  ASSERT_EQ(status, 0) << describe(run, status);
  EXPECT_EQ(run.scenesLoaded(), (std::vector<std::string>{"Kitchen", "Drink"}));
  const auto won = run.events("level_won");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0]["row"], 7);
  EXPECT_EQ(won[0]["scene"], "Kitchen");
  EXPECT_EQ(run.storedInt("GD currentLevelID"), 8);
}

}  // namespace
}  // namespace tess::wholerun
