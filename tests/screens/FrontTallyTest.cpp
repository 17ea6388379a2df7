// The score tally: the ending's worked examples and stars as a table of runs, its pace, the
// achievements it grades, "Best" and "BestProgress", the ending's own screen, the tally buttons
// laid out by the host's features, and sharing the screenshot.
#include <filesystem>
#include <fstream>

#include "FrontTestSupport.h"
#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "screens/ComputeScore.h"

namespace tess::test {
namespace {

// Every object path in the ending tests starts here: a root object named Ending, then its Canvas.
// The scene itself is loaded under another name, End.
constexpr const char* E = "Ending/Canvas/";

std::string at(const std::string& rest) {
  return std::string(E) + rest;
}

class FrontTally : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    // The fixture file FrontEnd is installed under the scene name the game loads, so
    // LoadScene("End") in the tests opens it.
    installFixture("End", "FrontEnd");
  }

  // The tests fill this by position, as in {5, 0, 400, 300.0f} for 5 hearts, no reward, 400 taps
  // and 300 seconds, so the order of the fields matters. Fields left out keep their defaults:
  // three hearts and zero for the rest.
  struct Run {
    int hp = 3;
    int rewardCount = 0;
    int tap = 0;
    float timeSpend = 0.0f;
    int hintCount = 0;
    int deadCount = 0;
  };

  // Plays the ending of this run; the seconds until the result was reported, or -1.
  float playEnding(const Run& run) {
    // The run is written into the game object before the load, because the ending reads it when it
    // opens. Only these six fields are set; anything else a test changes, such as runGameSpeed,
    // stays in force.
    GlobalObject& g = game();
    g.hp = run.hp;
    g.rewardCount = run.rewardCount;
    g.tap = run.tap;
    g.timeSpend = run.timeSpend;
    g.hintCount = run.hintCount;
    g.deadCount = run.deadCount;
    SceneManager::LoadScene("End");
    // At most 900 frames, 15 seconds of game time, which leaves room above the 8.25 seconds or so
    // that a full tally takes. A tally event still recorded from an earlier ending would stop the
    // loop on its first frame with 0, so a second run in one test has to clear the record first.
    for (int frame = 0; frame < 15 * 60; ++frame) {
      engine().step();
      if (!events("tally").empty()) return static_cast<float>(frame) / 60.0f;
    }
    return -1.0f;
  }

  // Reads the newest tally event, so it may only be called once a tally has been reported; the
  // list must not be empty.
  int tallied() { return events("tally").back()["score"].get<int>(); }

  // A star counts only when it and all its parents are active, so a hidden Stars object gives 0,
  // just as a run without stars does.
  static int starsShown() {
    int count = 0;
    for (int i = 0; i < 5; ++i) count += shown(at("Stars/Star" + std::to_string(i))) ? 1 : 0;
    return count;
  }
};

struct EndingCase {
  const char* what;
  int hp, rewardCount, tap;
  float timeSpend;
  int score, stars;
};

// Joins the tally fixture with a table row as parameter, so each row runs as a test of its own in
// a fresh world.
class FrontEndingScore : public FrontTally, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(FrontEndingScore, TheEndingAddsHeartsCompletionTapsAndTime) {
  const EndingCase& c = GetParam();
  ASSERT_GE(playEnding({c.hp, c.rewardCount, c.tap, c.timeSpend}), 0.0f) << c.what;
  const auto tally = events("tally").back();
  EXPECT_EQ(tally["score"], c.score) << c.what;
  EXPECT_EQ(tally["stars"], c.stars) << c.what;
  EXPECT_EQ(tally["is_end"], true);
  EXPECT_EQ(starsShown(), c.stars) << c.what;
  // Needed beside the count above: in the rows with 0 stars, a hidden star panel would pass that
  // check too.
  EXPECT_TRUE(shown(at("Stars")));
  EXPECT_EQ(label(at("Score")), tr("Score") + " : " + std::to_string(c.score));
  EXPECT_EQ(host().callsTo("nativeReportScore").back().args, (HostArgs{"Catalog", c.score}));
}

// The rows fit one sum: 6500 for completion, 300 for each heart above three, minus 10 a tap, plus
// or minus 5 for each second under or over 450, and never below 0. The first row gives 600 + 6500
// - 4000 + 150 * 5 = 3850. The rewarded run loses its 600 heart points: 6500 - 2000 + 50 * 5 =
// 4750. Ten hearts without a tap give 2100 + 6500 + 1000 = 9600.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FrontEndingScore,
    ::testing::Values(EndingCase{"5 hearts, 400 taps, 300 s", 5, 0, 400, 300.0f, 3850, 2},
                      EndingCase{"taps take all 7100 points", 5, 0, 1000, 450.0f, 0, 0},
                      EndingCase{"600 s costs 750", 3, 0, 100, 600.0f, 4750, 3},
                      EndingCase{"a rewarded run's hearts do not count", 5, 1, 200, 400.0f, 4750,
                                 3},
                      EndingCase{"7000 or more: five stars", 10, 0, 0, 250.0f, 9600, 5},
                      EndingCase{"very slow: never below 0", 3, 0, 650, 2000.0f, 0, 0}));

TEST_F(FrontTally, WithHeartsAboveThreeTheEndingTakesAboutEightSecondsBeforeTheReport) {
  const float took = playEnding({5, 0, 400, 300.0f});
  EXPECT_NEAR(took, 8.25f, 0.2f);
  // Taps and time are counted down while the score moves, so both read zero once the result is
  // reported. The time is written without padding, as 0:0.
  EXPECT_EQ(label(at("Tap")), tr("Tap") + " : 0");
  EXPECT_EQ(label(at("TimeLeft")), tr("Time") + " : 0:0");
}

TEST_F(FrontTally, MidwayTheNumbersCountTowardsTheirTargets) {
  // The run is set by hand because playEnding would step on to the report, and this test has to
  // stop in the middle.
  GlobalObject& g = game();
  g.hp = 5;
  g.tap = 400;
  g.timeSpend = 300.0f;
  SceneManager::LoadScene("End");
  engine().step();
  EXPECT_TRUE(shown(at("ScorePanel")));
  EXPECT_TRUE(shown(at("TimeLeft")));
  EXPECT_EQ(label(at("Completion")), tr("Completion") + " : 100%");
  // Fifteen frames after the first one, at the fixed step of 1/60 second.
  seconds(0.25f);
  // Half-way through the heart step: about 300 of 600 points, 2 of 5 hearts left.
  const std::string score = label(at("Score"));
  // The label reads like "Score : 300"; the number is what follows its last space, whatever the
  // translated word before it is.
  const int shownScore = std::stoi(score.substr(score.rfind(' ') + 1));
  EXPECT_GT(shownScore, 250);
  EXPECT_LT(shownScore, 350);
  EXPECT_EQ(label(at("Hearts/Hp")), "X 2");
}

struct HintCase {
  int hints;
  int noHint;
};

class FrontTallyNoHint : public FrontTally, public ::testing::WithParamInterface<HintCase> {};

TEST_P(FrontTallyNoHint, NoHintIsGradedByTheHintsUsed) {
  // Three hearts, no reward, 300 taps and 400 seconds stay the same in every case, so only the
  // hint count can change the grade.
  Run run{3, 0, 300, 400.0f};
  run.hintCount = GetParam().hints;
  ASSERT_GE(playEnding(run), 0.0f);
  EXPECT_EQ(prefs().GetInt("ACH_NOHINT"), GetParam().noHint);
}

// Each hint takes 10 off 100: 3 hints leave 70, 10 leave 0, and 14 stay at 0 instead of going
// negative.
INSTANTIATE_TEST_SUITE_P(Hints, FrontTallyNoHint,
                         ::testing::Values(HintCase{0, 100}, HintCase{3, 70}, HintCase{10, 0},
                                           HintCase{14, 0}));

TEST_F(FrontTally, TheEndingGradesTheRunsAchievements) {
  Run run{5, 0, 400, 359.0f};
  run.deadCount = 5;
  ASSERT_GE(playEnding(run), 0.0f);
  EXPECT_EQ(prefs().GetInt("ACH_INGOING"), 50);
  EXPECT_EQ(prefs().GetInt("ACH_THESTORYENDING"), 100);
  EXPECT_EQ(prefs().GetInt("ACH_HANDYWITHFACILITY"), 75);
  EXPECT_EQ(prefs().GetInt("ACH_FLASHMEMORY"), 100);
  EXPECT_EQ(prefs().GetInt("ACH_INTERMITTENTREPLAY"), 100);
  EXPECT_EQ(prefs().GetInt("ACH_HURRYSCURRY"), 100);
  EXPECT_EQ(prefs().GetInt("ACH_SWIFTHANDED"), 75);
  EXPECT_EQ(prefs().GetInt("ACH_SKILLFULLYPERFORMED"), 45);
  // 600 + 6500 - 4000, then 91 s under 450 s: 3555.
  EXPECT_EQ(tallied(), 3555);
  EXPECT_EQ(prefs().GetInt("ACH_ORIENTATION"), 100);
  EXPECT_EQ(prefs().GetInt("ACH_PERSISTENTEFFORTS"), 71);
  EXPECT_EQ(prefs().GetInt("ACH_THECREAMOFTHECROP"), 50);
}

TEST_F(FrontTally, HalfTheReferenceSpeedHalvesFlashMemory) {
  // 719 seconds is about twice the 359 seconds that earn the full 100 in the test above.
  ASSERT_GE(playEnding({3, 0, 100, 719.0f}), 0.0f);
  EXPECT_EQ(prefs().GetInt("ACH_FLASHMEMORY"), 50);
}

TEST_F(FrontTally, WithoutTapsTheTapAchievementsAreLeftAlone) {
  // The returned object is not used. Calling game() first puts whatever its first call does ahead
  // of the stored value planted below.
  game();
  // 33 is only a marker: if it is still there after the ending, the achievement was not written.
  prefs().SetInt("ACH_HURRYSCURRY", 33);
  ASSERT_GE(playEnding({3, 0, 0, 300.0f}), 0.0f);
  EXPECT_EQ(prefs().GetInt("ACH_HURRYSCURRY"), 33);
  // 6500 for completion plus 150 seconds under 450 at 5 each; three hearts add nothing.
  EXPECT_EQ(tallied(), 7250);
}

TEST_F(FrontTally, BestAndBestProgressAreOnlyEverRaised) {
  game();
  prefs().SetInt("Best", 5000);
  prefs().SetInt("BestProgress", 60);
  // This run scores 3850, below the planted 5000, so Best must stay while BestProgress rises from
  // 60 to 100.
  ASSERT_GE(playEnding({5, 0, 400, 300.0f}), 0.0f);
  EXPECT_EQ(prefs().GetInt("Best"), 5000);
  EXPECT_EQ(prefs().GetInt("BestProgress"), 100);
  EXPECT_EQ(linesWith("New BestProgress: 100").size(), 1u);

  // Without this the first ending's tally event would still be recorded, and the second playEnding
  // would return after one frame.
  Trace::clearRecorded();
  ASSERT_GE(playEnding({10, 0, 0, 250.0f}), 0.0f);
  EXPECT_EQ(prefs().GetInt("Best"), 9600);
}

TEST_F(FrontTally, AnAssistedRunSaysSoAndKeepsItsScoreApartFromTheBest) {
  game();
  prefs().SetInt("Best", 5000);
  // A speed below full makes the run an assisted one. It has to be set before the ending opens,
  // and playEnding leaves it alone.
  game().runGameSpeed = 70;
  ASSERT_GE(playEnding({10, 0, 0, 250.0f}), 0.0f);
  EXPECT_EQ(tallied(), 9600);
  EXPECT_EQ(prefs().GetInt("Best"), 5000) << "the unassisted best is untouched";
  EXPECT_EQ(prefs().GetInt("Album AssistedBest"), 9600);
  EXPECT_TRUE(host().callsTo("nativeReportScore").empty()) << "not on the leaderboard";
  EXPECT_TRUE(shown(at("Assist")));
  EXPECT_NE(label(at("Assist")).find("70"), std::string::npos) << label(at("Assist"));
}

TEST_F(FrontTally, ARunAtFullSpeedShowsNoAssistAndRaisesTheBest) {
  game();
  prefs().SetInt("Album AssistedBest", 9999);
  ASSERT_GE(playEnding({10, 0, 0, 250.0f}), 0.0f);
  EXPECT_FALSE(shown(at("Assist")));
  EXPECT_EQ(prefs().GetInt("Best"), 9600);
  EXPECT_EQ(prefs().GetInt("Album AssistedBest"), 9999);
}

TEST_F(FrontTally, TheEndingForgetsTheSavedRunAndOffersTheWayHomeAfterTheResult) {
  // Puts a saved run in the store, so that its absence after the ending shows it was removed.
  game().SaveData("SaveTag");
  ASSERT_GE(playEnding({5, 0, 400, 300.0f}), 0.0f);
  EXPECT_FALSE(prefs().HasKey("SaveTag"));
  EXPECT_EQ(label(at("TheEnd")), tr("TheEnd"));
  EXPECT_FALSE(shown(at("ScreenButton")));
  // The way home is still hidden when the result is reported and appears within about a second of
  // it; by then the closing text has faded to half.
  seconds(1.1f);
  ASSERT_TRUE(shown(at("ScreenButton")));
  EXPECT_NEAR(object(at("TheEnd"))->GetComponent<Text>()->color.a, 0.5f, 0.02f);
  EXPECT_TRUE(animator("Ending")->GetBool("Share"));
  EXPECT_FALSE(animator("Ending")->GetBool("GoHome"));
  // GoHome is false until this press, so the animator leaves the ending only when the player asks.
  click(at("ScreenButton"));
  EXPECT_TRUE(animator("Ending")->GetBool("GoHome"));
}

// The ending's result is known when the ending opens: it reaches the disk then, in the same
// commit that forgets the saved run, so a quit a second into the tally (the store read back from
// its file, as the next launch reads it) keeps the finished run. The tally only shows it: the
// leaderboard hears the score once.
TEST_F(FrontTally, TheEndingStoresItsResultWhenItOpensAndTheTallyOnlyShowsIt) {
  GlobalObject& g = game();
  g.SaveData("SaveTag");
  prefs().SetInt("Best", 100);
  g.hp = 5;
  g.tap = 400;
  g.timeSpend = 359.0f;
  g.deadCount = 5;
  SceneManager::LoadScene("End");
  // One second is well inside a tally of about eight, so whatever is stored by now cannot come
  // from its end.
  seconds(1.0f);
  ASSERT_TRUE(events("tally").empty()) << "the tally is still counting";
  EXPECT_EQ(host().callsTo("nativeReportScore").size(), 1u);

  // Drops the store held in memory, so the values checked below come from the file and not from
  // what the game last set.
  PreferenceStore::resetInstance();
  PreferenceStore& stored = PreferenceStore::instance();
  EXPECT_FALSE(stored.HasKey("SaveTag"));
  EXPECT_EQ(stored.GetInt("Best"), 3555);
  EXPECT_EQ(stored.GetInt("BestProgress"), 100);
  EXPECT_EQ(stored.GetInt("ACH_INGOING"), 50);
  EXPECT_EQ(stored.GetInt("ACH_HANDYWITHFACILITY"), 75);
  EXPECT_EQ(stored.GetInt("ACH_SKILLFULLYPERFORMED"), 45);
  EXPECT_EQ(stored.GetInt("ACH_PERSISTENTEFFORTS"), 71);

  // Together with the first second this passes the end of the tally. The counts below show that
  // finishing it neither reports the score again nor logs the progress twice.
  seconds(9.0f);
  ASSERT_EQ(events("tally").size(), 1u);
  EXPECT_EQ(tallied(), 3555) << "the tally shows what was stored";
  EXPECT_EQ(host().callsTo("nativeReportScore").size(), 1u);
  EXPECT_EQ(linesWith("New BestProgress: 100").size(), 1u);
}

// The tally buttons and sharing, on the game-over screen's result panel.
class FrontShare : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    installFixture("GameOver", "FrontGameOver");
    addEmptyScenes({"GameOverEnd"});
  }
  // The platform and the screenshot handler are set through static calls and would carry over into
  // the next test. The handler also captures this fixture by pointer, so it must be gone before
  // the fixture is destroyed.
  void TearDown() override {
    Input::setPlatform(RuntimePlatform::Desktop);
    Application::setScreenshotHandler(nullptr);
    FrontTest::TearDown();
  }

  // Sets the recording host's answers. The tests call it before openResult, so the answers are in
  // place when the screen lays out its buttons. The key must keep this spelling to match the name
  // given to the host.
  void features(bool share, bool leaderboard) {
    host().setBool("nativeIsFeatrueEnable", "share", share);
    host().setBool("nativeIsFeatrueEnable", "leaderboard", leaderboard);
  }

  void openResult() {
    game().LoadGameOverSceneWithType(1);
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on and fails
    // at its own checks.
    ASSERT_GE(untilScene("GameOver", 1.0f), 0.0f);
  }

  // A capture that writes the file at once, as the window does after the next drawing.
  void captureWrites() {
    Application::setScreenshotHandler([this](const std::filesystem::path& file) {
      ++captures;
      // The temporary stream closes at the end of this statement, so the file is complete before
      // the handler reports success.
      std::ofstream(file) << "png";
      return true;
    });
  }

  static float xOf(const std::string& name) {
    return object(std::string("Screen/Canvas/") + name)
        ->GetComponent<RectTransform>()
        ->anchoredPosition.x;
  }

  int captures = 0;
};

// The first two fields are the host's answers, the others what the screen must show for them.
struct ButtonsCase {
  bool share, leaderboard;
  bool shareShown, gameCenterShown;
  float shareX, gameCenterX;
};

class FrontShareButtons : public FrontShare, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(FrontShareButtons, TheButtonsFollowTheHostFeatures) {
  const ButtonsCase& c = GetParam();
  features(c.share, c.leaderboard);
  openResult();
  EXPECT_EQ(shown("Screen/Canvas/Share"), c.shareShown);
  EXPECT_EQ(shown("Screen/Canvas/GameCenter"), c.gameCenterShown);
  EXPECT_FLOAT_EQ(xOf("Share"), c.shareX);
  EXPECT_FLOAT_EQ(xOf("GameCenter"), c.gameCenterX);
}

// With both features on, the buttons stand at -200 and 200. One alone moves to the middle, at 0,
// while the hidden one keeps its place; with both off neither moves.
INSTANTIATE_TEST_SUITE_P(Features, FrontShareButtons,
                         ::testing::Values(ButtonsCase{true, true, true, true, -200, 200},
                                           ButtonsCase{true, false, true, false, 0, 200},
                                           ButtonsCase{false, true, false, true, -200, 0},
                                           ButtonsCase{false, false, false, false, -200, 200}));

TEST_F(FrontShare, TheLeaderboardButtonOpensTheHostsLeaderboard) {
  features(true, true);
  openResult();
  click("Screen/Canvas/GameCenter");
  EXPECT_EQ(callCount("nativeShowLeaderboard"), 1u);
}

TEST_F(FrontShare, OnTheDesktopSharingDoesNothing) {
  features(true, true);
  // The handler is installed although no capture is expected, so that the zero count below means
  // none was asked for.
  captureWrites();
  openResult();
  click("Screen/Canvas/Share");
  seconds(5.0f);
  EXPECT_EQ(captures, 0);
  EXPECT_EQ(callCount("nativeShareContent"), 0u);
  EXPECT_TRUE(shown("Screen/Canvas/Share"));
}

TEST_F(FrontShare, OnAPhoneTheScreenshotIsTakenWithTheCodeAndTheShareCodeSent) {
  Input::setPlatform(RuntimePlatform::Android);
  features(true, false);
  host().setBool("nativeIsFeatrueEnable", "qrcode", true);
  host().setBool("isSimpleChinese", true);
  captureWrites();
  // No level is completed, which is where the 0% in the shared text comes from.
  game().levelCompletion.assign(game().levels.size(), false);
  openResult();
  click("Screen/Canvas/Share");
  // The capture is asked for within the one frame that click steps, with the code already in view
  // and the button hidden.
  EXPECT_EQ(captures, 1);
  EXPECT_FALSE(shown("Screen/Canvas/Share"));
  EXPECT_TRUE(shown("Screen/Canvas/QrCn"));
  EXPECT_FALSE(shown("Screen/Canvas/QrEn"));
  EXPECT_TRUE(shown("Screen/Canvas/Title"));  // the screen's snapshot hook
  // The two waits bracket the delay: nothing is sent after 2.9 seconds, and the share has gone out
  // by 3.1, although the file was there from the start.
  seconds(2.9f);
  EXPECT_EQ(callCount("nativeShareContent"), 0u);
  seconds(0.2f);
  const auto calls = host().callsTo("nativeShareContent");
  ASSERT_EQ(calls.size(), 1u);
  const std::string title = tr("GameOver.Title");
  // The host gets one string with its parts joined by bars: title, message, picture path, link and
  // a closing 2. The message repeats the title after the completion.
  const std::string expected = title + "|" + tr("Completion") + ":0% —" + title + " |" +
                               Application::persistentDataPath() + "/statistic.png|" +
                               ComputeScore::shareLinkAndroidChina + "|2";
  EXPECT_EQ(calls[0].args, (HostArgs{expected}));
  EXPECT_FALSE(shown("Screen/Canvas/QrCn"));
  EXPECT_FALSE(shown("Screen/Canvas/Title"));
  EXPECT_TRUE(shown("Screen/Canvas/Share"));
  // The leaderboard is off here, so the Share button comes back to the middle.
  EXPECT_FLOAT_EQ(xOf("Share"), 0.0f);
}

TEST_F(FrontShare, AScreenshotThatNeverArrivesKeepsTheButtonsHidden) {
  Input::setPlatform(RuntimePlatform::IPhonePlayer);
  features(true, true);
  // No screenshot handler is installed in this test, so the press writes no picture and the screen
  // is left waiting for the file.
  openResult();
  click("Screen/Canvas/Share");
  seconds(6.0f);
  EXPECT_EQ(callCount("nativeShareContent"), 0u);
  EXPECT_FALSE(shown("Screen/Canvas/Share"));
  EXPECT_FALSE(shown("Screen/Canvas/GameCenter"));
  // The file turns up: the share goes on at the next check.
  std::ofstream(Application::persistentDataPath() + "/statistic.png") << "png";
  seconds(1.1f);
  ASSERT_EQ(callCount("nativeShareContent"), 1u);
  // The link is one part of the single joined string, so it is searched for inside the first
  // argument; std::get throws if that argument is not a string.
  EXPECT_NE(std::get<std::string>(host().callsTo("nativeShareContent")[0].args[0])
                .find(ComputeScore::shareLinkStore),
            std::string::npos);
  EXPECT_TRUE(shown("Screen/Canvas/Share"));
}

}  // namespace
}  // namespace tess::test
