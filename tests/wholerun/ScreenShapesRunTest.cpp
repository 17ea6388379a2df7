// The complete run on today's phone shapes: the built-in player plays a first launch headless on
// a touch platform from the start-up screen to the ending, on screens from 4:3 to 21:9. The level
// cameras keep the design area whole on each, so every target the player looks for (the phone's
// ring waves at the sides, the birds at the edges) stays on the screen and under its taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

struct ShapeCase {
  const char* screen;
  const char* platform;
  const char* language;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.screen << " " << c.platform << " " << c.language;
}

class ScreenShapesRunTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenShapesRunTest, ThePlayerReachesTheEnding) {
  const ShapeCase& c = GetParam();
  GameRun run(std::string("Shape") + c.screen);
  const int status = run.autoplay(
      7, c.language, std::string("--screen ") + c.screen + " --platform " + c.platform);
  ASSERT_EQ(status, 0) << describe(run, status) << "\n" << run.output();
  EXPECT_TRUE(run.events("autoplay_failed").empty());
  EXPECT_TRUE(run.events("level_lost").empty()) << "every level is won at the first try";
  const auto summary = run.events("autoplay_summary");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0]["is_end"], true);
  EXPECT_EQ(run.eventsInScene("End", 0, "tally").size(), 1u);
  const auto scenes = run.scenesLoaded();
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "PhoneCall"), scenes.end());
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapesRunTest,
                         ::testing::Values(ShapeCase{"1080x2400", "android", "en"},
                                           ShapeCase{"1170x2532", "iphone", "zh-TW"},
                                           ShapeCase{"1080x2340", "android", "zh-CN"},
                                           ShapeCase{"720x1280", "android", "en"},
                                           ShapeCase{"1536x2048", "iphone", "en"}),
                         [](const auto& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.screen)) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name + info.param.platform;
                         });

}  // namespace
}  // namespace tess::wholerun
