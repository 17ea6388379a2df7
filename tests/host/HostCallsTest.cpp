// The calls the game makes reach the host under the host's exact method names with the exact
// argument lists, and the scripted recording host answers them as told.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HostTestSupport.h"
#include "platform/host/RecordingHost.h"

namespace tess::test {
namespace {

// One call from the game and what the host must receive for it. The label becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
struct CallCase {
  const char* label;
  std::function<void(NativeHost&)> make;
  HostCall expected;
};

using S = std::string;

// Prints the label, since a std::function has no readable form for a failure message.
void PrintTo(const CallCase& c, std::ostream* os) {
  *os << c.label;
}

// The table is a static inside a function, so it is built on first use and doesn't depend on the
// order in which globals are initialised. Some calls change shape on the way: showPolicy() sends
// one empty string, nativeReportScore(4210) gains "Catalog" in front, and the coin requests pack
// four values into one text, so ("kRewardHint", 1, "Reward Hint", 0) arrives as
// "kRewardHint;1;Reward Hint;0". A new call needs a row here to be covered by both tests below.
const std::vector<CallCase>& callCases() {
  static const std::vector<CallCase> cases = {
      {"showPolicy", [](NativeHost& h) { h.showPolicy(); }, {"showPolicy", {S("")}}},
      {"initializeSDK", [](NativeHost& h) { h.initializeSDK(); }, {"initializeSDK", {}}},
      {"showBanner", [](NativeHost& h) { h.nativeShowMyBanner(); }, {"nativeShowMyBanner", {}}},
      {"dismissBanner",
       [](NativeHost& h) { h.nativeDismissMyBanner(); },
       {"nativeDismissMyBanner", {}}},
      {"interstitialConsent",
       [](NativeHost& h) { h.displayInterstitial(1); },
       {"displayInterstitial", {1}}},
      {"interstitialPaused",
       [](NativeHost& h) { h.displayInterstitial(4); },
       {"displayInterstitial", {4}}},
      {"aboutMe", [](NativeHost& h) { h.aboutMe(); }, {"aboutMe", {}}},
      {"more", [](NativeHost& h) { h.more(); }, {"more", {}}},
      {"openURL",
       [](NativeHost& h) { h.openURL("https://orvane.example/alder"); },
       {"openURL", {S("https://orvane.example/alder")}}},
      {"reportScore",
       [](NativeHost& h) { h.nativeReportScore(4210); },
       {"nativeReportScore", {S("Catalog"), 4210}}},
      {"showLeaderboard",
       [](NativeHost& h) { h.nativeShowLeaderboard(); },
       {"nativeShowLeaderboard", {}}},
      {"share",
       [](NativeHost& h) { h.nativeShareContent("T|M: 40% —T |/data/statistic.png|u|2"); },
       {"nativeShareContent", {S("T|M: 40% —T |/data/statistic.png|u|2")}}},
      {"useCoinHint",
       [](NativeHost& h) { h.nativeAskForUseCoin("kRewardHint", 1, "Reward Hint", 0); },
       {"nativeAskForUseCoin", {S("kRewardHint;1;Reward Hint;0")}}},
      {"useCoinHP",
       [](NativeHost& h) { h.nativeAskForUseCoin("kRewardHP", 1, "获得生命", 0); },
       {"nativeAskForUseCoin", {S("kRewardHP;1;获得生命;0")}}},
      {"getCoin",
       [](NativeHost& h) { h.nativeAskForGetCoin("kRewardCoin", 1, "Reward Coin", 0); },
       {"nativeAskForGetCoin", {S("kRewardCoin;1;Reward Coin;0")}}},
      {"getInt",
       [](NativeHost& h) { h.nativeUDGetIntegerForKey("NUDK_COIN"); },
       {"nativeUDGetIntegerForKey", {S("NUDK_COIN")}}},
      {"setInt",
       [](NativeHost& h) { h.nativeUDSetIntegerForKey("NUDK_PROGRESS", 100); },
       {"nativeUDSetIntegerForKey", {S("NUDK_PROGRESS"), 100}}},
      {"getBool",
       [](NativeHost& h) { h.nativeUDGetBoolForKey("K"); },
       {"nativeUDGetBoolForKey", {S("K")}}},
      {"hasKey",
       [](NativeHost& h) { h.nativeUDHasKey("NUDK_COIN"); },
       {"nativeUDHasKey", {S("NUDK_COIN")}}},
      {"uninstallCounts",
       [](NativeHost& h) { h.nativeGetUninstallCounts(); },
       {"nativeGetUninstallCounts", {}}},
      {"placementReady",
       [](NativeHost& h) { h.nativeIsPlacementReady("kGameOver_Video"); },
       {"nativeIsPlacementReady", {S("kGameOver_Video")}}},
      {"feature",
       [](NativeHost& h) { h.nativeIsFeatrueEnable("ads"); },
       {"nativeIsFeatrueEnable", {S("ads")}}},
      {"simpleChinese", [](NativeHost& h) { h.isSimpleChinese(); }, {"isSimpleChinese", {}}},
  };
  return cases;
}

class HostCallNames : public HostTest, public ::testing::WithParamInterface<CallCase> {};

// Exactly one call is expected, so a method that reached the host twice, or made a second call
// along the way, fails before the arguments are compared.
TEST_P(HostCallNames, ReachTheHostUnderItsMethodNameWithTheExactArguments) {
  RecordingHost host;
  GetParam().make(host);
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0], GetParam().expected);
}

TEST_P(HostCallNames, AreTracedWithMethodAndArguments) {
  RecordingHost host;
  GetParam().make(host);
  auto calls = traced("host_call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["method"], GetParam().expected.method);
  // The expected list is rebuilt as JSON by visiting each argument's actual type. Numbers
  // therefore stay numbers and text stays text: 4210 and "4210" would not compare equal.
  nlohmann::json args = nlohmann::json::array();
  for (const HostArg& a : GetParam().expected.args)
    std::visit([&](const auto& v) { args.push_back(v); }, a);
  EXPECT_EQ(calls[0]["args"], args);
}

// Without this name generator the cases would be numbered, and a failure would not say which call
// it was about.
INSTANTIATE_TEST_SUITE_P(EveryCall, HostCallNames, ::testing::ValuesIn(callCases()),
                         [](const auto& info) { return std::string(info.param.label); });

class RecordingHostScript : public HostTest {};

// A rule without arguments matches by method name alone, while one with arguments needs them to be
// identical. Both interstitial rules fire for a single call, in the order they were added.
TEST_F(RecordingHostScript, AnswersEveryMatchingRuleInOrder) {
  RecordingHost host;
  host.when("displayInterstitial", "onNativeInterstialDidOpen", "");
  host.when("displayInterstitial", "onNativeInterstialDidClose", "");
  host.when("nativeAskForUseCoin", {S("kRewardHint;1;Reward Hint;0")}, "onNativeUseCoinDidClose",
            "kRewardHint;yes");
  host.when("nativeAskForUseCoin", {S("kRewardHP;1;Reward HP;0")}, "onNativeUseCoinDidClose",
            "kRewardHP;no");

  // The calls are made in a different order from the rules, because the answers must follow the
  // calls: HP comes first although its rule was added last.
  host.nativeAskForUseCoin("kRewardHP", 1, "Reward HP", 0);
  host.displayInterstitial(3);
  host.nativeAskForUseCoin("kRewardHint", 1, "Reward Hint", 0);
  // Matches no rule, so it is recorded without an answer: three coin requests are counted below
  // but only two coin answers come back.
  host.nativeAskForUseCoin("kRewardHint", 2, "Reward Hint", 0);  // no rule for count 2

  std::vector<HostAnswer> expected = {{"onNativeUseCoinDidClose", "kRewardHP;no"},
                                      {"onNativeInterstialDidOpen", ""},
                                      {"onNativeInterstialDidClose", ""},
                                      {"onNativeUseCoinDidClose", "kRewardHint;yes"}};
  EXPECT_EQ(drainAll(host), expected);
  EXPECT_EQ(host.callsTo("nativeAskForUseCoin").size(), 3u);
}

// "ads" has no value of its own and falls back to the method's true, while "test" has its own
// false, which wins. Anything without either kind of value reads as 0 or false, so setting the
// integer for NUDK_COIN doesn't make nativeUDHasKey true.
TEST_F(RecordingHostScript, ValuesByKeyWinOverValuesByMethod) {
  RecordingHost host;
  host.setBool("nativeIsFeatrueEnable", true);
  host.setBool("nativeIsFeatrueEnable", "test", false);
  host.setInt("nativeUDGetIntegerForKey", "NUDK_COIN", 7);
  host.setInt("nativeGetUninstallCounts", 2);

  EXPECT_TRUE(host.nativeIsFeatrueEnable("ads"));
  EXPECT_FALSE(host.nativeIsFeatrueEnable("test"));
  EXPECT_EQ(host.nativeUDGetIntegerForKey("NUDK_COIN"), 7);
  EXPECT_EQ(host.nativeUDGetIntegerForKey("NUDK_PROGRESS"), 0);  // unscripted
  EXPECT_FALSE(host.nativeUDHasKey("NUDK_COIN"));                // unscripted
  EXPECT_EQ(host.nativeGetUninstallCounts(), 2);
}

// The trace entry carries the result next to the call, so a recorded session shows what the game
// was told and not only what it asked.
TEST_F(RecordingHostScript, TracesTheValueASynchronousCallReturned) {
  RecordingHost host;
  host.setInt("nativeUDGetIntegerForKey", "NUDK_COIN", 5);
  host.nativeUDGetIntegerForKey("NUDK_COIN");
  auto calls = traced("host_call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["result"], 5);
}

TEST_F(RecordingHostScript, CurrentHostIsTheOneSetAndSilentOtherwise) {
  auto owned = std::make_unique<RecordingHost>();
  // A raw pointer kept for the checks, because setCurrent takes over ownership. It is valid only
  // until the current host is replaced below.
  RecordingHost* host = owned.get();
  NativeHost::setCurrent(std::move(owned));
  NativeHost::current().nativeShowMyBanner();
  EXPECT_EQ(host->calls().size(), 1u);

  // Clearing the host leaves a silent one in its place, so current() can still be called: readers
  // give false and 0, and showPolicy queues no answer.
  NativeHost::setCurrent(nullptr);
  EXPECT_FALSE(NativeHost::current().nativeIsFeatrueEnable("ads"));
  EXPECT_EQ(NativeHost::current().nativeUDGetIntegerForKey("NUDK_COIN"), 0);
  NativeHost::current().showPolicy();
  EXPECT_TRUE(NativeHost::current().answers().empty());
}

}  // namespace
}  // namespace tess::test
