// The browser's host: shares go to the page's Web Share API when it has one (and only the parts
// of the share code that are safe to hand on), links open in a new tab only for http and https,
// and everything else answers as the desktop host does, consent in the host store included.
#include <gtest/gtest.h>

#include <optional>

#include "HostTestSupport.h"
#include "platform/engine/Application.h"
#include "platform/host/WebHost.h"

namespace tess::test {
namespace {

class WebHostTest : public HostTest {
 protected:
  // A page that records what the host asked of it.
  WebHost::Page page(bool canShare) {
    return {[canShare] { return canShare; },
            [this](const ShareContent& c) { shared_.push_back(c); },
            [this](const std::string& url) {
              opened_.push_back(url);
              return true;
            }};
  }
  std::string picture() const { return (dataDir() / "statistic.png").string(); }

  std::vector<ShareContent> shared_;
  std::vector<std::string> opened_;
};

TEST_F(WebHostTest, TheShareCodeIsTakenApartAndOnlySafePartsKept) {
  struct Case {
    std::string code;
    std::optional<ShareContent> expected;
  };
  const std::string inFolder = picture();
  const std::vector<Case> cases = {
      {"Score|Completion:40% — Score |" + inFolder + "|https://example.invalid/game|2",
       ShareContent{"Score", "Completion:40% — Score ", inFolder, "https://example.invalid/game"}},
      // Only http and https links go to the browser; anything else is dropped, the text kept.
      {"T|M|" + inFolder + "|javascript:alert(1)|2", ShareContent{"T", "M", inFolder, ""}},
      {"T|M|" + inFolder + "|file:///etc/passwd|2", ShareContent{"T", "M", inFolder, ""}},
      // The picture must be a file of the data folder.
      {"T|M|/etc/passwd|https://a.invalid|2", ShareContent{"T", "M", "", "https://a.invalid"}},
      {"T|M|" + (dataDir() / ".." / "x.png").string() + "|https://a.invalid|2",
       ShareContent{"T", "M", "", "https://a.invalid"}},
      {"T|M|statistic.png|https://a.invalid|2", ShareContent{"T", "M", "", "https://a.invalid"}},
      {"T|M||https://a.invalid|2", ShareContent{"T", "M", "", "https://a.invalid"}},
      // Five fields or nothing.
      {"T|M|" + inFolder + "|https://a.invalid", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::optional<ShareContent> got = parseShareCode(c.code);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->title, c.expected->title);
    EXPECT_EQ(got->text, c.expected->text);
    EXPECT_EQ(got->picture, c.expected->picture);
    EXPECT_EQ(got->url, c.expected->url);
  }
}

TEST_F(WebHostTest, ASharedScoreGoesToTheBrowserWhereItCanShare) {
  WebHost host({}, page(true));
  EXPECT_TRUE(host.nativeIsFeatrueEnable("share")) << "the share button shows";
  host.nativeShareContent("Score|Completion:40%|" + picture() + "|https://example.invalid/g|2");
  ASSERT_EQ(shared_.size(), 1u);
  EXPECT_EQ(shared_[0].title, "Score");
  EXPECT_EQ(shared_[0].url, "https://example.invalid/g");
  EXPECT_EQ(shared_[0].picture, picture());
  EXPECT_TRUE(drainAll(host).empty()) << "a share answers nothing";
}

TEST_F(WebHostTest, WithoutTheShareApiAShareIsALogLine) {
  WebHost host({}, page(false));
  EXPECT_FALSE(host.nativeIsFeatrueEnable("share"));
  host.nativeShareContent("Score|Completion:40%|" + picture() + "|https://example.invalid/g|2");
  host.nativeShareContent("not a share code");
  EXPECT_TRUE(shared_.empty());
  EXPECT_TRUE(logged({"cannot share", "Score"}));
  EXPECT_TRUE(logged({"Share code \"not a share code\" is malformed"}));
}

TEST_F(WebHostTest, OnlyHttpAndHttpsLinksOpenInANewTab) {
  {
    WebHost host({}, page(true));
    EXPECT_TRUE(Application::OpenURL("https://example.invalid/more"));
    EXPECT_TRUE(Application::OpenURL("http://example.invalid/"));
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(Application::OpenURL("file:///data/prefs.sqlite3"));
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.invalid/more",
                                                 "http://example.invalid/"}));
  }
  // Gone with its host: no page is left to open links in.
  opened_.clear();
  Application::OpenURL("https://example.invalid/after");
  EXPECT_TRUE(opened_.empty());
}

TEST_F(WebHostTest, ConsentAndTheOtherCallsAnswerAsOnTheDesktop) {
  {
    WebHost host({}, page(false));
    std::function<void()> agree;
    host.setPolicyPresenter(
        [&](std::function<void()> a, std::function<void()>) { agree = std::move(a); });
    host.showPolicy();
    ASSERT_TRUE(agree);
    agree();
    EXPECT_EQ(drainAll(host), (std::vector<HostAnswer>{{"onNativePolicyDidAgree", ""}}));
    host.nativeUDSetIntegerForKey("NUDK_COIN", 2);
  }
  // A reload: the consent and the coins are in the host store.
  WebHost reloaded({}, page(false));
  reloaded.setPolicyPresenter(
      [](std::function<void()>, std::function<void()>) { FAIL() << "consent was stored"; });
  reloaded.showPolicy();
  EXPECT_EQ(drainAll(reloaded), (std::vector<HostAnswer>{{"onNativePolicyDidAgree", ""}}));
  EXPECT_EQ(reloaded.nativeUDGetIntegerForKey("NUDK_COIN"), 2);
  reloaded.nativeAskForUseCoin("kRewardHint", 1, "Reward Hint", 0);
  EXPECT_EQ(drainAll(reloaded),
            (std::vector<HostAnswer>{{"onNativeUseCoinDidClose", "kRewardHint;yes"}}));
}

}  // namespace
}  // namespace tess::test
