// The game's calls to the native host (method names and argument strings as the host expects
// them) and the host's answers, delivered in the frame to the object "GlobalObject" and passed on
// to the screen registered for them, or dropped when there is none.
#include <functional>

#include "CoreTestSupport.h"
#include "platform/engine/TypeRegistry.h"

namespace tess::test {
namespace {

// Stand-ins for the game-over and start-up screens: they note the answers they are handed.
class TestGameOverScreen : public Behaviour {
 public:
  std::vector<std::string> heard;
  // A destroyed screen's own list can no longer be read, so a test that destroys the screen passes
  // a list of its own here to see whether an answer still arrived.
  std::vector<std::string>* alsoTo = nullptr;  // outlives the screen
  void onNativeUseCoinDidClose(const std::string& arg) {
    heard.push_back(arg);
    if (alsoTo != nullptr) alsoTo->push_back(arg);
  }
};

class TestStartupScreen : public Behaviour {
 public:
  std::vector<std::string> heard;
  void onNativePolicyDidAgree(const std::string& arg) { heard.push_back(arg); }
};

class HostInterface : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The type registry is global and outlives a single test, while SetUp runs before each one.
    // The static makes the registration happen once per process.
    static bool registered = [] {
      TypeRegistry::global()
          .add<TestGameOverScreen>("TestGameOverScreen")
          .method("onNativeUseCoinDidClose", &TestGameOverScreen::onNativeUseCoinDidClose);
      // The host's answers arrive as a method name in text, so each handler is registered under
      // exactly the name that the answer will carry.
      TypeRegistry::global()
          .add<TestStartupScreen>("TestStartupScreen")
          .method("onNativePolicyDidAgree", &TestStartupScreen::onNativePolicyDidAgree);
      return true;
    }();
    (void)registered;
    // The first use of game() creates it. Doing that before the calls are cleared keeps whatever
    // start-up asks of the host out of the tests' lists.
    game();
    host().clearCalls();
  }

  // Queues an answer as the host would and runs the frame that delivers it.
  void answer(const std::string& message, const std::string& arg) {
    host().queueAnswer(message, arg);
    // Queueing alone delivers nothing; without this step the expectations would run before the
    // game has heard the answer.
    engine().step();
  }
};

TEST_F(HostInterface, EveryCallUsesTheHostsMethodAndArguments) {
  struct Case {
    const char* what;
    std::function<void(GlobalObject&)> call;
    HostCall expected;
  };
  // Method names are compared letter for letter, odd spellings included, because the host looks
  // for them in that form. The two coin requests pack their four values into one string with
  // semicolons, so ("kRewardHint", 1, "Reward Hint", 0) becomes "kRewardHint;1;Reward Hint;0". The
  // score goes out as two arguments, with "Catalog" put in front of the number.
  const std::vector<Case> cases = {
      {"policy", [](GlobalObject& g) { g.nShowPolicy(); }, {"showPolicy", {std::string()}}},
      {"sdk", [](GlobalObject& g) { g.nInitializeSDK(); }, {"initializeSDK", {}}},
      {"banner", [](GlobalObject& g) { g.nShowMyBanner(); }, {"nativeShowMyBanner", {}}},
      {"no banner", [](GlobalObject& g) { g.nDismissMyBanner(); }, {"nativeDismissMyBanner", {}}},
      {"interstitial",
       [](GlobalObject& g) { g.nShowInterstitial(3); },
       {"displayInterstitial", {3}}},
      {"about", [](GlobalObject& g) { g.nAboutMeClicked(); }, {"aboutMe", {}}},
      {"more", [](GlobalObject& g) { g.nMoreClicked(); }, {"more", {}}},
      {"score",
       [](GlobalObject& g) { g.nReportScore(4321); },
       {"nativeReportScore", {std::string("Catalog"), 4321}}},
      {"leaderboard", [](GlobalObject& g) { g.nShowLeaderboard(); }, {"nativeShowLeaderboard", {}}},
      {"share",
       [](GlobalObject& g) { g.nShareContent("T1-ABC"); },
       {"nativeShareContent", {std::string("T1-ABC")}}},
      {"use coin",
       [](GlobalObject& g) { g.nAskForUseCoin("kRewardHint", 1, "Reward Hint", 0); },
       {"nativeAskForUseCoin", {std::string("kRewardHint;1;Reward Hint;0")}}},
      {"get coin",
       [](GlobalObject& g) { g.nAskForGetCoin("kRewardCoin", 1, "Reward Coin", 0); },
       {"nativeAskForGetCoin", {std::string("kRewardCoin;1;Reward Coin;0")}}},
      {"get int",
       [](GlobalObject& g) { g.nUDGetIntegerForKey("NUDK_COIN"); },
       {"nativeUDGetIntegerForKey", {std::string("NUDK_COIN")}}},
      {"set int",
       [](GlobalObject& g) { g.nUDSetIntegerForKey("NUDK_COIN", 7); },
       {"nativeUDSetIntegerForKey", {std::string("NUDK_COIN"), 7}}},
      {"get bool",
       [](GlobalObject& g) { g.nUDGetBoolForKey("NUDK_X"); },
       {"nativeUDGetBoolForKey", {std::string("NUDK_X")}}},
      {"has key",
       [](GlobalObject& g) { g.nUDHasKey("NUDK_COIN"); },
       {"nativeUDHasKey", {std::string("NUDK_COIN")}}},
      {"uninstalls",
       [](GlobalObject& g) { g.nGetUninstallCounts(); },
       {"nativeGetUninstallCounts", {}}},
      {"placement",
       [](GlobalObject& g) { g.nIsPlacementReady("kGameOver_Video"); },
       {"nativeIsPlacementReady", {std::string("kGameOver_Video")}}},
      {"feature",
       [](GlobalObject& g) { g.nIsFeatrueEnable("share"); },
       {"nativeIsFeatrueEnable", {std::string("share")}}},
      {"chinese", [](GlobalObject& g) { g.isSimpleChinese(); }, {"isSimpleChinese", {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The calls are cleared for each case because the whole list is compared below.
    host().clearCalls();
    c.call(game());
    // Comparing the full list also catches a second, unexpected call, which a search for the right
    // one would miss.
    EXPECT_EQ(host().calls(), std::vector<HostCall>{c.expected});
  }
}

// Keys and features that were given no answer read as 0 and false. Asking for a set and an unset
// one side by side shows that the argument reaches the host and that the reply is not the same for
// every key.
TEST_F(HostInterface, TheHostsImmediateAnswersComeBack) {
  host().setInt("nativeUDGetIntegerForKey", "NUDK_COIN", 12);
  host().setInt("nativeGetUninstallCounts", 2);
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  host().setBool("nativeIsPlacementReady", "kGameOver_Static", true);
  host().setBool("isSimpleChinese", true);
  GlobalObject& g = game();
  EXPECT_EQ(g.nUDGetIntegerForKey("NUDK_COIN"), 12);
  EXPECT_EQ(g.nUDGetIntegerForKey("NUDK_OTHER"), 0);
  EXPECT_EQ(g.nGetUninstallCounts(), 2);
  EXPECT_TRUE(g.nIsFeatrueEnable("ads"));
  EXPECT_FALSE(g.nIsFeatrueEnable("share"));
  EXPECT_TRUE(g.nIsPlacementReady("kGameOver_Static"));
  EXPECT_TRUE(g.isSimpleChinese());
}

TEST_F(HostInterface, TheCoinAnswerGoesToTheRegisteredGameOverScreen) {
  Handle<GameObject> screenObject = GameObject::Create("GameOverScene");
  auto* screen = screenObject->AddComponent<TestGameOverScreen>();
  // Registering is just storing the screen's handle in the game; the screen's name plays no part
  // in finding it.
  game().onNative_Gameover = screen->handle();
  answer("onNativeUseCoinDidClose", "kRewardHint;yes");
  answer("onNativeUseCoinDidClose", "kRewardHP;no");
  // Both answers arrive in order and as the whole text, placement included, and a "no" is passed
  // on just like a "yes".
  EXPECT_EQ(screen->heard, (std::vector<std::string>{"kRewardHint;yes", "kRewardHP;no"}));
}

TEST_F(HostInterface, TheConsentGoesToTheRegisteredStartUpScreen) {
  Handle<GameObject> screenObject = GameObject::Create("GameStartup");
  auto* screen = screenObject->AddComponent<TestStartupScreen>();
  // The consent has its own slot, separate from the one for the game-over screen.
  game().onNative_Startup = screen->handle();
  answer("onNativePolicyDidAgree", "");
  EXPECT_EQ(screen->heard, (std::vector<std::string>{""}));
}

TEST_F(HostInterface, AnswersWithoutARegisteredScreenAreDropped) {
  Handle<GameObject> screenObject = GameObject::Create("GameOverScene");
  auto* screen = screenObject->AddComponent<TestGameOverScreen>();
  // The screen exists and has the right method, but that is not enough: without a handle in
  // onNative_Gameover the answer goes nowhere.
  answer("onNativeUseCoinDidClose", "kRewardHint;yes");  // not registered
  EXPECT_TRUE(screen->heard.empty());

  // Declared in the test, so it can still be read once the screen is gone.
  std::vector<std::string> heardAfterwards;
  screen->alsoTo = &heardAfterwards;
  game().onNative_Gameover = screen->handle();
  Destroy(screenObject);
  // The frame lets the destruction finish, so the game is left with a handle to a screen that no
  // longer exists when the next answer comes.
  engine().step();
  answer("onNativeUseCoinDidClose", "kRewardHint;yes");  // registered, then destroyed
  answer("onNativePolicyDidAgree", "");                  // no start-up screen
  answer("onNativeGetCoinDidClose", "kRewardCoin;yes");  // ignored by the game
  EXPECT_TRUE(heardAfterwards.empty());
}

// The answer must have two parts with a semicolon between them. A bare "yes" names no placement,
// so the screen hears nothing and one log line is written.
TEST_F(HostInterface, AMalformedCoinAnswerIsLoggedAndDropped) {
  Handle<GameObject> screenObject = GameObject::Create("GameOverScene");
  auto* screen = screenObject->AddComponent<TestGameOverScreen>();
  game().onNative_Gameover = screen->handle();
  answer("onNativeUseCoinDidClose", "yes");
  EXPECT_TRUE(screen->heard.empty());
  EXPECT_EQ(linesWith("onNativeUseCoinDidClose: expected \"placement;result\"").size(), 1u);
}

TEST_F(HostInterface, ClosingAnInterstitialShowsTheBannerOnlyWithAdvertisingOn) {
  // No answer has been set for "ads" yet, so the feature reads as off and no banner is asked for.
  answer("onNativeInterstialDidClose", "");
  EXPECT_TRUE(host().callsTo("nativeShowMyBanner").empty());
  // Switched on between two answers in the same game: the feature is asked about when the
  // interstitial closes, not remembered from start-up.
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  answer("onNativeInterstialDidClose", "");
  EXPECT_EQ(host().callsTo("nativeShowMyBanner").size(), 1u);
}

}  // namespace
}  // namespace tess::test
