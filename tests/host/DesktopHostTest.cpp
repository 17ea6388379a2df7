// The desktop host: coins in its own store that survives a restart, feature switches from the
// settings file and the command line, consent, the damaged-store rescue, and requests the game
// could send malformed.
#include <gtest/gtest.h>

#include <fstream>

#include "HostTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/host/DesktopHost.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

// Fixture for running a DesktopHost against real files in dataDir(). A test writes its settings or
// store file first and constructs the host afterwards, because the expectations depend on what is
// on disk by then. A restart is played by letting one host go out of scope and constructing
// another over the same directory.
class DesktopHostTest : public HostTest {
 protected:
  // Binary mode puts the bytes on disk as given, broken JSON included. The stream is a temporary
  // that closes at the end of the statement, so the file is complete before a host is constructed.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dataDir() / name, std::ios::binary) << text;
  }
  // A file that can't be opened reads as an empty string, so comparing the result with non-empty
  // text also proves that the file exists.
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path storeFile() const { return dataDir() / DesktopHost::STORE_FILE; }
};

// The balance starts at 2: a request for 1 leaves 1, the next for 2 is refused and takes nothing,
// and the reopened host still finds 1.
TEST_F(DesktopHostTest, CoinUseIsGrantedWhileTheBalanceCoversItAndTheBalanceSurvivesRestart) {
  {
    DesktopHost host;
    host.nativeUDSetIntegerForKey("NUDK_COIN", 2);
    host.nativeAskForUseCoin("kRewardHint", 1, "Reward Hint", 0);
    host.nativeAskForUseCoin("kRewardHP", 2, "Reward HP", 0);  // 1 left: not enough
    std::vector<HostAnswer> expected = {{"onNativeUseCoinDidClose", "kRewardHint;yes"},
                                        {"onNativeUseCoinDidClose", "kRewardHP;no"}};
    EXPECT_EQ(drainAll(host), expected);
    EXPECT_EQ(host.nativeUDGetIntegerForKey("NUDK_COIN"), 1);
  }
  // The first host is already destroyed here, so the balance can only come from the store and not
  // from memory.
  DesktopHost reopened;
  EXPECT_EQ(reopened.nativeUDGetIntegerForKey("NUDK_COIN"), 1);
  // The boundary case: a cost equal to the balance is granted and leaves 0.
  reopened.nativeAskForUseCoin("kRewardHP", 1, "Reward HP", 0);
  EXPECT_EQ(drainAll(reopened),
            (std::vector<HostAnswer>{{"onNativeUseCoinDidClose", "kRewardHP;yes"}}));
  EXPECT_EQ(reopened.nativeUDGetIntegerForKey("NUDK_COIN"), 0);
}

// Two requests for one coin each give two separate answers and a balance of 2, without the key
// having been set beforehand.
TEST_F(DesktopHostTest, EarnedCoinsAddToTheBalanceAndAreAnswered) {
  {
    DesktopHost host;
    host.nativeAskForGetCoin("kRewardCoin", 1, "Reward Coin", 0);
    host.nativeAskForGetCoin("kRewardCoin", 1, "Reward Coin", 0);
    EXPECT_EQ(drainAll(host),
              (std::vector<HostAnswer>{{"onNativeGetCoinDidClose", "kRewardCoin;yes"},
                                       {"onNativeGetCoinDidClose", "kRewardCoin;yes"}}));
  }
  DesktopHost reopened;
  EXPECT_EQ(reopened.nativeUDGetIntegerForKey("NUDK_COIN"), 2);
  EXPECT_TRUE(reopened.nativeUDHasKey("NUDK_COIN"));
}

// The request travels as one string joined with semicolons, here "kRewardHint;1;Hint; free;0",
// which splits into five pieces instead of four. It must still be read as a cost of 1, leaving 0
// of the 1 coin.
TEST_F(DesktopHostTest, TheCoinRequestTextMayHoldTheSeparator) {
  DesktopHost host;
  host.nativeUDSetIntegerForKey("NUDK_COIN", 1);
  host.nativeAskForUseCoin("kRewardHint", 1, "Hint; free", 0);
  EXPECT_EQ(drainAll(host),
            (std::vector<HostAnswer>{{"onNativeUseCoinDidClose", "kRewardHint;yes"}}));
  EXPECT_EQ(host.nativeUDGetIntegerForKey("NUDK_COIN"), 0);
}

// The raw argument sent to both coin requests, and the answer each must give: the text before the
// first semicolon, followed by ";no".
struct BadRequest {
  const char* arg;
  const char* answer;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// BadRequest. Without it a failing case would be shown as the raw bytes of two pointers.
void PrintTo(const BadRequest& r, std::ostream* os) {
  *os << '"' << r.arg << '"';
}

class MalformedCoinRequest : public DesktopHostTest,
                             public ::testing::WithParamInterface<BadRequest> {};

TEST_P(MalformedCoinRequest, IsDeclinedWithoutTouchingTheBalance) {
  DesktopHost host;
  host.nativeUDSetIntegerForKey("NUDK_COIN", 5);
  // The string goes through call() because the typed methods build it from their parameters and so
  // can't leave out a field or send a count that is not a number.
  host.call("nativeAskForUseCoin", {std::string(GetParam().arg)});
  host.call("nativeAskForGetCoin", {std::string(GetParam().arg)});
  EXPECT_EQ(drainAll(host),
            (std::vector<HostAnswer>{{"onNativeUseCoinDidClose", GetParam().answer},
                                     {"onNativeGetCoinDidClose", GetParam().answer}}));
  // Both requests must leave the 5 alone. With a count of -3, plain subtraction would have raised
  // it to 8, and plain addition would have lowered it to 2.
  EXPECT_EQ(host.nativeUDGetIntegerForKey("NUDK_COIN"), 5);
  EXPECT_TRUE(logged({"malformed", GetParam().arg}));
}

// In order: no separator, an empty string (so the name in the answer is empty too), missing
// trailing fields, a negative count, a count in words, and 99999999999, which is beyond the
// 2147483647 a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Args, MalformedCoinRequest,
    ::testing::Values(BadRequest{"kRewardHint", "kRewardHint;no"}, BadRequest{"", ";no"},
                      BadRequest{"kRewardHP;1", "kRewardHP;no"},
                      BadRequest{"kRewardHP;-3;Reward HP;0", "kRewardHP;no"},
                      BadRequest{"kRewardHP;one;Reward HP;0", "kRewardHP;no"},
                      BadRequest{"kRewardHP;99999999999;t;0", "kRewardHP;no"}));

// No coins are set, so a cost of 1 is refused. The point is the name, which must come back
// unchanged for the game to match the answer to its request.
TEST_F(DesktopHostTest, AnUnknownPlacementIsAnsweredUnderItsOwnName) {
  DesktopHost host;
  host.nativeAskForUseCoin("kSomethingNew", 1, "x", 0);
  EXPECT_EQ(drainAll(host),
            (std::vector<HostAnswer>{{"onNativeUseCoinDidClose", "kSomethingNew;no"}}));
}

// Covers a number where text is expected, text where a number is expected, and lists that are too
// short. The readers fall back to 0 and false, and the setter without a value must not create its
// key. Unlike malformed text, the number 7 holds no placement name, so the coin request queues no
// answer at all.
TEST_F(DesktopHostTest, ArgumentsOfTheWrongKindAreLoggedAndIgnored) {
  DesktopHost host;
  host.call("nativeAskForUseCoin", {7});
  host.call("displayInterstitial", {std::string("3")});
  host.call("nativeUDSetIntegerForKey", {std::string("NUDK_COIN")});
  EXPECT_EQ(host.callInt("nativeUDGetIntegerForKey", {1}), 0);
  EXPECT_FALSE(host.callBool("nativeIsFeatrueEnable", {}));
  EXPECT_TRUE(drainAll(host).empty());
  EXPECT_FALSE(host.nativeUDHasKey("NUDK_COIN"));
  EXPECT_TRUE(logged({"nativeUDSetIntegerForKey", "malformed"}));
}

// A name the host doesn't know stays off even when the file says true, and is logged. Placements
// come from their own list, so one that isn't named there is not ready.
TEST_F(DesktopHostTest, FeatureSwitchesComeFromTheSettingsFile) {
  write(DesktopHost::SETTINGS_FILE,
        R"({"features": {"ads": true, "share": false, "test": true, "bogus": true},
            "readyPlacements": ["kGameOver_Video"]})");
  DesktopHost host;
  EXPECT_TRUE(host.nativeIsFeatrueEnable("ads"));
  EXPECT_TRUE(host.nativeIsFeatrueEnable("test"));
  EXPECT_FALSE(host.nativeIsFeatrueEnable("share"));
  EXPECT_FALSE(host.nativeIsFeatrueEnable("bogus"));
  EXPECT_TRUE(logged({"unknown feature", "bogus"}));
  EXPECT_TRUE(host.nativeIsPlacementReady("kGameOver_Video"));
  EXPECT_FALSE(host.nativeIsPlacementReady("kGameOver_Static"));
}

// The two lists are not merged: ads and heart are on in the file but end up off, since the command
// line names only share and leaderboard. The unrelated --seed option is passed over, and the blank
// after the comma is not part of the name.
TEST_F(DesktopHostTest, TheCommandLineListReplacesTheFilesFeatures) {
  write(DesktopHost::SETTINGS_FILE, R"({"features": {"ads": true, "heart": true}})");
  DesktopHost host(
      parseDesktopHostOptions({"--seed", "4", "--host-features", "share, leaderboard"}));
  EXPECT_TRUE(host.nativeIsFeatrueEnable("share"));
  EXPECT_TRUE(host.nativeIsFeatrueEnable("leaderboard"));
  EXPECT_FALSE(host.nativeIsFeatrueEnable("ads"));
  EXPECT_FALSE(host.nativeIsFeatrueEnable("heart"));
}

// The JSON stops after the colon, so nothing can be taken from it. The host still has to start,
// with the listed features off and the file named in the log.
TEST_F(DesktopHostTest, ADamagedSettingsFileLeavesEveryFeatureOff) {
  write(DesktopHost::SETTINGS_FILE, R"({"features": )");
  DesktopHost host;
  for (const char* name : {"ads", "share", "leaderboard", "heart", "more", "qrcode", "test"})
    EXPECT_FALSE(host.nativeIsFeatrueEnable(name)) << name;
  EXPECT_TRUE(logged({"host-settings.json", "not valid JSON"}));
}

struct FeatureList {
  const char* text;
  std::set<std::string> expected;
};

void PrintTo(const FeatureList& f, std::ostream* os) {
  *os << '"' << f.text << '"';
}

class HostFeatureList : public HostTest, public ::testing::WithParamInterface<FeatureList> {};

TEST_P(HostFeatureList, Parses) {
  EXPECT_EQ(parseHostFeatures(GetParam().text), GetParam().expected);
}

// Both an empty text and "none" give an empty set. Blanks around names and empty pieces between
// commas are dropped, so " ads , ,heart," gives two names, and the unknown "coffee" is left out
// without losing "ads".
INSTANTIATE_TEST_SUITE_P(
    Lists, HostFeatureList,
    ::testing::Values(FeatureList{"ads,share", {"ads", "share"}}, FeatureList{"", {}},
                      FeatureList{"none", {}}, FeatureList{" ads , ,heart,", {"ads", "heart"}},
                      FeatureList{"ads,coffee", {"ads"}},
                      FeatureList{
                          "ads,share,leaderboard,heart,more,qrcode,test",
                          {"ads", "share", "leaderboard", "heart", "more", "qrcode", "test"}}));

// The value may follow an equals sign or be the next argument. features tests false when no list
// was given, which keeps "not asked for" apart from a list that happens to be empty.
TEST_F(DesktopHostTest, CommandLineOptionsAreFoundInBothSpellings) {
  auto a = parseDesktopHostOptions({"--headless", "--host-features=ads", "--auto-consent"});
  ASSERT_TRUE(a.features);
  EXPECT_EQ(*a.features, std::set<std::string>{"ads"});
  EXPECT_TRUE(a.autoConsent);
  auto b = parseDesktopHostOptions({"--headless"});
  EXPECT_FALSE(b.features);
  EXPECT_FALSE(b.autoConsent);
  // The option comes last with no value after it: it is logged and treated as if it had not been
  // given.
  auto c = parseDesktopHostOptions({"--host-features"});
  EXPECT_FALSE(c.features);
  EXPECT_TRUE(logged({"--host-features needs"}));
}

// Both closing braces are missing, so not even the readable 4 is used and the balance starts at 0.
// The damaged bytes survive under the store's name plus ".damaged", while the new store takes the
// original name; that is why the reopened host reads 3.
TEST_F(DesktopHostTest, ADamagedStoreIsMovedAsideAndTheHostStartsFresh) {
  write(DesktopHost::STORE_FILE, R"({"keys": {"NUDK_COIN": 4)");
  {
    DesktopHost host;
    EXPECT_EQ(host.nativeUDGetIntegerForKey("NUDK_COIN"), 0);
    host.nativeUDSetIntegerForKey("NUDK_COIN", 3);
  }
  fs::path aside = storeFile();
  aside += ".damaged";
  EXPECT_EQ(read(aside), R"({"keys": {"NUDK_COIN": 4)");
  EXPECT_TRUE(logged({"host store", "damaged", aside.string()}));
  DesktopHost reopened;
  EXPECT_EQ(reopened.nativeUDGetIntegerForKey("NUDK_COIN"), 3);
}

// This store parses, but "full" is neither a number nor a bool. Only that key is dropped and the 4
// is kept, yet the original file is moved aside as well, so the rejected value can still be found.
TEST_F(DesktopHostTest, AStoreWithAWrongFieldKeepsItsGoodValuesAndTheOriginalAside) {
  write(DesktopHost::STORE_FILE, R"({"keys": {"NUDK_COIN": 4, "NUDK_PROGRESS": "full"}})");
  DesktopHost host;
  EXPECT_EQ(host.nativeUDGetIntegerForKey("NUDK_COIN"), 4);
  EXPECT_FALSE(host.nativeUDHasKey("NUDK_PROGRESS"));
  fs::path aside = storeFile();
  aside += ".damaged";
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_TRUE(logged({"NUDK_PROGRESS", "moved it aside"}));
}

// Constructing a host is enough to move a damaged store, so the empty scopes do all the work. The
// second file takes the suffix ".damaged-1" because ".damaged" is already in use.
TEST_F(DesktopHostTest, ASecondDamagedStoreDoesNotOverwriteTheFirstOneAside) {
  write(DesktopHost::STORE_FILE, "first");
  { DesktopHost host; }
  write(DesktopHost::STORE_FILE, "second");
  { DesktopHost host; }
  fs::path first = storeFile(), second = storeFile();
  first += ".damaged";
  second += ".damaged-1";
  EXPECT_EQ(read(first), "first");
  EXPECT_EQ(read(second), "second");
}

// The host is still alive when the file is read, so both values must have reached the disk without
// waiting for its destructor. No ".tmp" file may remain beside the store.
TEST_F(DesktopHostTest, TheStoreFileIsReplacedWholeLeavingNoTempFile) {
  DesktopHost host;
  host.nativeUDSetIntegerForKey("NUDK_PROGRESS", 100);
  host.nativeUDSetIntegerForKey("NUDK_COIN", 9);
  auto doc = nlohmann::json::parse(read(storeFile()));
  EXPECT_EQ(doc["keys"]["NUDK_PROGRESS"], 100);
  EXPECT_EQ(doc["keys"]["NUDK_COIN"], 9);
  fs::path temp = storeFile();
  temp += ".tmp";
  EXPECT_FALSE(fs::exists(temp));
}

// A stored true reads as 1, and any non-zero number such as 3 reads as true. A stored 0 reads as
// false, just like a missing key, so only nativeUDHasKey tells the two apart.
TEST_F(DesktopHostTest, BoolAndIntKeysReadEachOther) {
  write(DesktopHost::STORE_FILE, R"({"keys": {"flag": true, "count": 3, "zero": 0}})");
  DesktopHost host;
  EXPECT_TRUE(host.nativeUDGetBoolForKey("flag"));
  EXPECT_EQ(host.nativeUDGetIntegerForKey("flag"), 1);
  EXPECT_TRUE(host.nativeUDGetBoolForKey("count"));
  EXPECT_FALSE(host.nativeUDGetBoolForKey("zero"));
  EXPECT_TRUE(host.nativeUDHasKey("zero"));
  EXPECT_FALSE(host.nativeUDGetBoolForKey("missing"));
}

// With no presenter there is nobody to ask, so no answer is queued and the log names the option
// that gives consent.
TEST_F(DesktopHostTest, WithoutConsentOrPresenterTheHostSaysHowToGiveIt) {
  DesktopHost host;
  host.showPolicy();
  EXPECT_TRUE(drainAll(host).empty());
  EXPECT_TRUE(logged({"waits for the player's consent", "--auto-consent"}));
}

// The later host runs without the option and gets no answer, which shows that the first agreement
// never reached the store.
TEST_F(DesktopHostTest, AutoConsentAgreesAtOnceWithoutStoringIt) {
  {
    DesktopHost host(parseDesktopHostOptions({"--auto-consent"}));
    host.showPolicy();
    EXPECT_EQ(drainAll(host), (std::vector<HostAnswer>{{"onNativePolicyDidAgree", ""}}));
  }
  DesktopHost later;
  later.showPolicy();
  EXPECT_TRUE(drainAll(later).empty());
}

TEST_F(DesktopHostTest, ThePlayersAgreementIsStoredAndAnsweredOnce) {
  // Declared outside the host's scope so that the callback can be called once more after the host
  // is destroyed.
  std::function<void()> agree;
  {
    DesktopHost host;
    int shown = 0;
    host.setPolicyPresenter([&](std::function<void()> a, std::function<void()>) {
      ++shown;
      agree = std::move(a);
    });
    host.showPolicy();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(drainAll(host).empty());  // nothing until the player agrees
    agree();
    agree();  // a second press of the same panel
    EXPECT_EQ(drainAll(host), (std::vector<HostAnswer>{{"onNativePolicyDidAgree", ""}}));
  }
  // The callback must notice that its host is gone; using the destroyed host here would be
  // undefined behaviour.
  agree();  // the panel outlived the host: nothing happens
  DesktopHost later;
  // With consent already stored the answer comes straight from showPolicy, so being asked to show
  // the panel at all fails the test.
  later.setPolicyPresenter(
      [](std::function<void()>, std::function<void()>) { FAIL() << "consent was stored"; });
  later.showPolicy();
  EXPECT_EQ(drainAll(later), (std::vector<HostAnswer>{{"onNativePolicyDidAgree", ""}}));
}

// The engine is created first so that the quit request made by declining has somewhere to land and
// can be checked.
TEST_F(DesktopHostTest, DecliningQuitsStoresNothingAndTheNextLaunchAsksAgain) {
  Engine engine;
  {
    DesktopHost host;
    std::function<void()> agree, decline;
    host.setPolicyPresenter([&](std::function<void()> a, std::function<void()> d) {
      agree = std::move(a);
      decline = std::move(d);
    });
    host.showPolicy();
    decline();
    EXPECT_TRUE(engine.quitRequested());
    // The first choice settles the panel: a later agree must not queue an answer after the
    // refusal.
    agree();  // too late: the player said no
    EXPECT_TRUE(drainAll(host).empty());
    EXPECT_TRUE(logged({"Privacy policy declined"}));
  }
  DesktopHost later;
  int shown = 0;
  later.setPolicyPresenter([&](std::function<void()>, std::function<void()>) { ++shown; });
  later.showPolicy();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(drainAll(later).empty());
}

// With ads off the request queues neither message. With ads on it queues opened and closed in that
// order, without any player action in between.
TEST_F(DesktopHostTest, AnInterstitialOpensAndClosesOnlyWhenAdsAreOn) {
  DesktopHost off;
  off.displayInterstitial(3);
  EXPECT_TRUE(drainAll(off).empty());

  DesktopHost on(parseDesktopHostOptions({"--host-features", "ads"}));
  on.displayInterstitial(3);
  EXPECT_EQ(drainAll(on), (std::vector<HostAnswer>{{"onNativeInterstialDidOpen", ""},
                                                   {"onNativeInterstialDidClose", ""}}));
  EXPECT_TRUE(logged({"Interstitial 3 shown"}));
}

// Scores come back highest first, whatever the order they were reported in. Adding 0 to 19 makes
// 23 entries, of which LEADERBOARD_SIZE are kept, and 4000 stays in front. nativeReportScore takes
// no board name, so the results are looked up under "Catalog".
TEST_F(DesktopHostTest, ReportedScoresFormALocalLeaderboardThatSurvivesRestart) {
  {
    DesktopHost host;
    for (int score : {1200, 4000, 800}) host.nativeReportScore(score);
  }
  DesktopHost reopened;
  EXPECT_EQ(reopened.store().scores("Catalog"), (std::vector<int>{4000, 1200, 800}));
  for (int i = 0; i < 20; ++i) reopened.nativeReportScore(i);
  EXPECT_EQ(reopened.store().scores("Catalog").size(), HostStore::LEADERBOARD_SIZE);
  EXPECT_EQ(reopened.store().scores("Catalog").front(), 4000);
  reopened.nativeShowLeaderboard();
  EXPECT_TRUE(logged({"Leaderboard Catalog: 4000, 1200, 800"}));
}

// The $(...) parts are shell syntax and must turn up in the log exactly as written, which shows
// the text was passed on unexpanded.
TEST_F(DesktopHostTest, LinksAndPagesAreOnlyLogged) {
  DesktopHost host;
  host.nativeShareContent("Title|Msg|/tmp/statistic.png|https://example.invalid/$(touch x)|2");
  host.aboutMe();
  host.more();
  host.openURL("https://example.invalid/$(reboot)");
  EXPECT_TRUE(logged({"shares nothing", "https://example.invalid/$(touch x)"}));
  EXPECT_TRUE(logged({"Link asked for", "opens nothing", "https://example.invalid/$(reboot)"}));
  EXPECT_TRUE(logged({"About page", "opens nothing"}));
  EXPECT_TRUE(logged({"other games", "opens nothing"}));
  EXPECT_TRUE(drainAll(host).empty());
}

// Setting this presenter turns on showsMorePage but not showsPages, so the two pages are switched
// separately. It runs on each call to more(), not just the first.
TEST_F(DesktopHostTest, ThePageOfOtherGamesIsTheOnePresenterShows) {
  DesktopHost host;
  EXPECT_FALSE(host.showsMorePage());
  int shown = 0;
  host.setMorePresenter([&] { ++shown; });
  EXPECT_TRUE(host.showsMorePage());
  EXPECT_FALSE(host.showsPages()) << "the about page is still only logged";
  host.more();
  host.more();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(logged({"other games", "the game's own page"}));
  EXPECT_TRUE(drainAll(host).empty());
}

// The callback is asked on each call and its result is not cached: changing the captured variable
// changes the next answer. Without a callback the answer is false.
TEST_F(DesktopHostTest, SimpleChineseComesFromTheLanguageService) {
  DesktopHost host;
  EXPECT_FALSE(host.isSimpleChinese());
  bool chinese = true;
  host.setSimpleChinese([&] { return chinese; });
  EXPECT_TRUE(host.isSimpleChinese());
  chinese = false;
  EXPECT_FALSE(host.isSimpleChinese());
}

}  // namespace
}  // namespace tess::test
