// The start-up screen: the policy consent on a first launch, the notice and the home menu after
// it, the age-advice page on a Simplified Chinese system, a second launch without the policy,
// and the logo text of each system language.
#include "FrontTestSupport.h"
#include "platform/host/HostNames.h"
#include "screens/GameStartup.h"

namespace tess::test {
namespace {

// Each test begins as a first launch unless it calls introductionPlayedBefore(). HomeScene is an
// empty scene, so the tests can see it reached without the real menu running.
class FrontStartup : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    installFixture("Startup", "FrontStartup");
    addEmptyScenes({"HomeScene"});
  }

  void openStartup() {
    SceneManager::LoadScene("Startup");
    engine().step();
  }

  // A later launch: the introduction has been played once.
  void introductionPlayedBefore() {
    game();
    prefs().SetString("FirstLaunch", "no");
  }
};

TEST_F(FrontStartup, AFirstLaunchAsksForThePolicyAndWaitsForConsent) {
  openStartup();
  EXPECT_EQ(callCount("showPolicy"), 1u);
  // Thirty seconds is far more than the two-second delay that follows a consent, so the screen is
  // really waiting and not just slow. Neither the SDK nor an interstitial may start in that time.
  seconds(30.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Startup");
  EXPECT_FALSE(shown("Startup/Canvas/Warning"));
  EXPECT_EQ(callCount("initializeSDK"), 0u);
  EXPECT_EQ(callCount("displayInterstitial"), 0u);
}

TEST_F(FrontStartup, ConsentShowsTheNoticeAndOpensTheHomeMenuTwoSecondsLater) {
  openStartup();
  // The answer is only queued here; the step after it delivers it, and from that step the notice's
  // two seconds run.
  host().queueAnswer("onNativePolicyDidAgree", "");
  engine().step();
  EXPECT_TRUE(shown("Startup/Canvas/Logo"));
  EXPECT_EQ(callCount("initializeSDK"), 1u);
  ASSERT_EQ(host().callsTo("displayInterstitial").size(), 1u);
  EXPECT_EQ(host().callsTo("displayInterstitial")[0].args, (HostArgs{1}));
  const float took = untilScene("HomeScene");
  EXPECT_NEAR(took, 2.0f, 0.1f);
  EXPECT_EQ(game().currentLevelID(), 0);
  // The start-up screen must have let go of its `self` once the home menu is open.
  EXPECT_FALSE(GameStartup::self);
}

TEST_F(FrontStartup, OnASimplifiedChineseHostTheAgePageFollowsAfterThreeSecondsAndEntersTheGame) {
  host().setBool("isSimpleChinese", true);
  introductionPlayedBefore();
  openStartup();
  EXPECT_EQ(callCount("showPolicy"), 0u);
  // 2.9 s and then 0.2 s more stand on both sides of the three seconds: at 2.9 s the logo still
  // shows, at 3.1 s the age page has taken its place.
  seconds(2.9f);
  EXPECT_TRUE(shown("Startup/Canvas/Logo"));
  EXPECT_FALSE(shown("Startup/Canvas/Page12plus"));
  seconds(0.2f);
  EXPECT_FALSE(shown("Startup/Canvas/Logo"));
  EXPECT_TRUE(shown("Startup/Canvas/Page12plus"));
  EXPECT_TRUE(shown("Startup/Page12plusCanvas"));
  // The page stays until the player enters from it.
  seconds(10.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Startup");
  click("Startup/Page12plusCanvas/Enter");
  EXPECT_GE(untilScene("HomeScene", 1.0f), 0.0f);
}

TEST_F(FrontStartup, ASecondLaunchSkipsThePolicyAndReachesTheMenuAfterTwoSeconds) {
  introductionPlayedBefore();
  openStartup();
  EXPECT_EQ(callCount("showPolicy"), 0u);
  EXPECT_EQ(callCount("initializeSDK"), 1u);
  EXPECT_TRUE(shown("Startup/Canvas/Logo"));
  EXPECT_FALSE(shown("Startup/Canvas/Warning"));
  EXPECT_NEAR(untilScene("HomeScene"), 2.0f, 0.1f);
}

TEST_F(FrontStartup, AConsentAfterTheScreenIsGoneIsDropped) {
  introductionPlayedBefore();
  openStartup();
  ASSERT_GE(untilScene("HomeScene"), 0.0f);
  engine().step();
  // Leaving the screen must clear the game's start-up callback, so that the late answer queued
  // below finds nobody to act on it.
  EXPECT_FALSE(game().onNative_Startup);
  host().queueAnswer("onNativePolicyDidAgree", "");
  seconds(3.0f);
  // The one call was made by the opening itself, since this launch needs no consent. A second
  // would mean that the late answer had started the screen's work again, and the three seconds
  // leave time for a wrong scene change to show.
  EXPECT_EQ(callCount("initializeSDK"), 1u);
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
}

struct LogoCase {
  SystemLanguage language;
  const char* text;
};

class FrontStartupLogo : public FrontStartup, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(FrontStartupLogo, TheLogoReadsTheNameOfTheSystemLanguage) {
  // The language must be set before the screen opens, because the label is read right after the
  // opening step.
  setSystemLanguageOverride(GetParam().language);
  openStartup();
  EXPECT_EQ(label("Startup/Canvas/Logo/Text"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Languages, FrontStartupLogo,
                         ::testing::Values(LogoCase{SystemLanguage::ChineseSimplified, "青柚"},
                                           LogoCase{SystemLanguage::ChineseTraditional, "Orvane"},
                                           LogoCase{SystemLanguage::English, "Orvane"},
                                           LogoCase{SystemLanguage::Japanese, "Orvane"}));

// Needs no fixture: logoText is called directly, without a scene. The beginning "zh" alone does
// not decide the name, as "zh-TW" gets the same text as the other languages.
TEST(FrontStartupLogoText, OnlyTheSimplifiedCodesTakeTheChineseName) {
  EXPECT_EQ(GameStartup::logoText("zh-CHT"), "青柚");
  EXPECT_EQ(GameStartup::logoText("zh-CN"), "青柚");
  EXPECT_EQ(GameStartup::logoText("zh-TW"), "Orvane");
}

}  // namespace
}  // namespace tess::test
