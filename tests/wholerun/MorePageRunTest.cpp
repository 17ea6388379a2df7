// The More page as the desktop build reaches it: the host owns the button for the studio's other
// games, and with its feature "more" on the home menu's More button asks the host, which shows
// the game's own page. Its open button hands the centred game's link to the host, which opens
// nothing; Cancel goes home.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

TEST(MorePageRun, TheHostsMoreButtonOpensThePageAndItsLinksGoToTheHost) {
  GameRun run("MorePageRun");
  std::filesystem::create_directories(run.dataDir());
  std::ofstream(run.dataDir() / "host-settings.json") << R"({"features": {"more": true}})";
  const int status = run.run("more_page.script");
  ASSERT_EQ(status, 0) << describe(run, status);

  std::vector<std::string> scenes = run.scenesLoaded();
  const auto more = std::find(scenes.begin(), scenes.end(), "More");
  ASSERT_NE(more, scenes.end());
  ASSERT_NE(more + 1, scenes.end());
  EXPECT_EQ(*(more + 1), "HomeScene");

  std::vector<std::string> methods;
  std::string link;
  for (const auto& call : run.events("host_call")) {
    const std::string method = call["method"];
    if (method == "more" || method == "openURL") methods.push_back(method);
    if (method == "openURL") link = call["args"][0];
  }
  // The home menu's button, then the page's Open and All Games.
  EXPECT_EQ(methods, (std::vector<std::string>{"more", "openURL", "more"}));
  EXPECT_EQ(link.rfind("https://", 0), 0u) << link;

  bool shownByHost = false, openedNothing = false, alreadyOpen = false;
  for (const auto& line : run.logLines()) {
    shownByHost = shownByHost || line.find("showing the game's own page") != std::string::npos;
    openedNothing = openedNothing || line.find("Link asked for; the desktop host opens nothing") !=
                                         std::string::npos;
    alreadyOpen = alreadyOpen || line.find("More page: already open") != std::string::npos;
  }
  EXPECT_TRUE(shownByHost);
  EXPECT_TRUE(openedNothing);
  EXPECT_TRUE(alreadyOpen) << "All Games on the page itself does not open it again";
}

}  // namespace
}  // namespace tess::wholerun
