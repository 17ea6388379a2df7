// The home menu: the run counters reset and a fresh run dealt at every opening, the resume page
// and the resumed run, the tutorial and music switches, the button layout by the host's "more"
// feature, the coin balance refresh, the difficulty stars, and the notice that tells what a host
// that shows no page did with About, More and Rate.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <signal.h>
#include <sys/resource.h>

#include "FrontTestSupport.h"
#include "collectibles/PlacementDraws.h"
#include "platform/ui/RectTransform.h"
#include "screens/ComputeScore.h"
#include "screens/MenuButtons.h"

namespace tess::test {
namespace {

// Every menu object the tests look up lies under this prefix, so path("Play") gives
// "Menu/Canvas/Play". Only path() adds it, and the helpers below take the part after it.
constexpr const char* M = "Menu/Canvas/";

class FrontHome : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    installFixture("HomeScene", "FrontHome");
    addEmptyScenes({"Introduction", "SetVolume", "AchievementScene"});
  }

  // Loads the scene and runs a single step, after which the tests read the menu at once. Calling
  // it with the menu already open loads the scene again, which is how the tests get a second
  // opening.
  void openMenu() {
    SceneManager::LoadScene("HomeScene");
    engine().step();
  }

  static std::string path(const std::string& rest) { return std::string(M) + rest; }

  static std::string imageOf(const std::string& rest) {
    GameObject* o = object(path(rest));
    Image* image = o != nullptr ? o->GetComponent<Image>() : nullptr;
    return image != nullptr ? image->spriteName : "<none>";
  }

  // A path that finds no object gives -1e9, far from any position the layout tests expect; the
  // outermost of those is 3 x 150 = 450.
  static float xOf(const std::string& rest) {
    GameObject* o = object(path(rest));
    return o != nullptr ? o->GetComponent<RectTransform>()->anchoredPosition.x : -1e9f;
  }

  static int trueCount(const std::vector<bool>& list) {
    return static_cast<int>(std::count(list.begin(), list.end(), true));
  }
};

TEST_F(FrontHome, OpeningResetsTheRunCountersAndDealsAFreshRun) {
  GlobalObject& g = game();
  // Each counter starts from a value that differs from the one expected after the opening, so a
  // reset that is left out cannot pass unnoticed. The lists get the sizes expected later too: 7,
  // 4, one per level, and 1.
  g.isTheEnd = true;
  g.tap = 120;
  g.showAdsCount = 4;
  g.rewardCount = 1;
  g.hp = 1;
  g.score = 77;
  g.deadCount = 6;
  g.timeElapsed = 300.0f;
  g.hintCount = 2;
  g.drawState.assign(7, 2);
  g.pictureState.assign(4, true);
  g.levelCompletion.assign(g.levels.size(), true);
  g.ballonState.assign(1, false);
  g.secretIdList = {3, 2, 1, 0};

  openMenu();
  EXPECT_FALSE(g.isTheEnd);
  EXPECT_EQ(g.tap, 0);
  EXPECT_EQ(g.showAdsCount, 0);
  EXPECT_EQ(g.rewardCount, 0);
  EXPECT_EQ(g.hp, 3);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.deadCount, 0);
  EXPECT_FLOAT_EQ(g.timeElapsed, 0.0f);
  EXPECT_EQ(g.hintCount, 0);
  EXPECT_EQ(g.drawState, std::vector<int>(7, -1));
  EXPECT_EQ(g.pictureState, std::vector<bool>(4, false));
  EXPECT_EQ(g.levelCompletion, std::vector<bool>(g.levels.size(), false));
  EXPECT_EQ(g.ballonState, std::vector<bool>{true});
  // The dealt order may be any, so a copy is sorted and compared. {2, 0, 3, 1} passes, while a
  // repeated id such as {0, 1, 1, 3} fails: each id must come exactly once.
  std::vector<int> ids = g.secretIdList;
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
  // With no best progress yet every secret kind gets three places.
  for (const auto* list : {&g.coinState, &g.watchState, &g.umbrellaState, &g.markerState,
                           &g.milkState, &g.craneState, &g.letterState, &g.flowerState})
    EXPECT_EQ(trueCount(*list), 3);
  // The number of hearts may vary from deal to deal, so only its bounds are checked, and both
  // bounds are allowed values.
  const int hearts = trueCount(g.hpBonusState);
  EXPECT_GE(hearts, PlacementDraws::kMinHearts);
  EXPECT_LE(hearts, PlacementDraws::kMaxHearts);
  // monologState is read as nine groups of three neighbours: group 2 is the entries 6, 7 and 8.
  // Exactly one entry of each group must be 0, but which one is left open.
  for (int group = 0; group < 9; ++group) {
    int empty = 0;
    for (int k = 0; k < 3; ++k) empty += g.monologState[3 * group + k] == 0 ? 1 : 0;
    EXPECT_EQ(empty, 1) << "group " << group;
  }
}

TEST_F(FrontHome, ABestProgressOverHalfDealsTwoPlacesPerSecretKind) {
  game();
  // With 60 stored, a kind gets two places instead of the three that the test above expects with
  // no best progress. The value has to be in the store before the menu opens, because the deal
  // happens during the opening.
  prefs().SetInt("BestProgress", 60);
  openMenu();
  EXPECT_EQ(trueCount(game().coinState), 2);
  EXPECT_EQ(trueCount(game().craneState), 2);
}

TEST_F(FrontHome, EachOpeningDealsAnotherRun) {
  openMenu();
  // These are copies, not references: the next opening writes new deals into the game's own lists,
  // and a reference would then be compared with itself.
  const auto firstHearts = game().hpBonusState;
  const auto firstCoins = game().coinState;
  bool differs = false;
  // Two deals may be alike by chance, so up to five more openings are tried and the loop stops at
  // the first one that differs. The test fails only if all five repeat both the hearts and the
  // coins of the first.
  for (int i = 0; i < 5 && !differs; ++i) {
    openMenu();
    differs = game().hpBonusState != firstHearts || game().coinState != firstCoins;
  }
  EXPECT_TRUE(differs);
}

TEST_F(FrontHome, LabelsBestScoreAndVersion) {
  game();
  prefs().SetInt("Best", 3850);
  openMenu();
  EXPECT_EQ(label(path("Title")), tr("Home.Tessarine"));
  EXPECT_EQ(label(path("Play/Label")), tr("Home.Play"));
  EXPECT_EQ(label(path("Best")), tr("Home.Best") + " : 3850");
  EXPECT_EQ(label(path("LoadPage/Offer/Question")), tr("Load Level"));
  EXPECT_EQ(label(path("LoadPage/Offer/Cancel/Label")), tr("Cancel"));
  EXPECT_EQ(label(path("Heart/Label")), tr("Get Hearts"));
}

TEST_F(FrontHome, NoSavedRunHidesTheResumePage) {
  openMenu();
  EXPECT_FALSE(shown(path("LoadPage")));
}

TEST_F(FrontHome, ResumingRestoresTheSavedRunAndItsMusicAndLoadsItsRow) {
  GlobalObject& g = game();
  const int row = 5;
  const std::string rowScene = g.levels[row].name;
  addEmptyScenes({rowScene.c_str()});
  g.setCurrentLevelID(row);
  g.hp = 2;
  g.tap = 41;
  g.deadCount = 1;
  g.timeElapsed = 42.5f;
  g.coinState = {false, true, false, false};
  g.drawState = {1, -1, -1, -1, -1, -1, -1};
  g.SaveData("SaveTag");
  g.setCurrentLevelID(0);

  openMenu();
  ASSERT_TRUE(shown(path("LoadPage")));
  EXPECT_EQ(g.hp, 3);
  click(path("LoadPage/Offer/OK"));
  EXPECT_EQ(g.hp, 2);
  EXPECT_EQ(g.tap, 41);
  EXPECT_EQ(g.currentLevelID(), row);
  EXPECT_EQ(g.coinState, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(g.drawState[0], 1);
  const auto music = events("music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back()["op"], "play");
  EXPECT_EQ(music.back()["name"], "background");
  EXPECT_FLOAT_EQ(music.back()["time"].get<float>(), 42.5f);
  // The run's clock goes on from where the run left it, not from the resume.
  EXPECT_NEAR(g.timeElapsed, 42.5f, 0.1f);
  EXPECT_TRUE(g.isPlayingGame());
  EXPECT_GE(untilScene(rowScene, 2.0f), 0.0f);
  EXPECT_GT(g.timeElapsed, 42.5f);
}

// A run saved at a row whose scene has since been damaged is still offered and resumed: the load
// of that row fails with its line and the run goes on at the next row, which is saved.
TEST_F(FrontHome, ARunSavedAtARowThatNoLongerLoadsResumesAtTheNextRow) {
  GlobalObject& g = game();
  const int row = 5;
  const std::string broken = g.levels[row].name;
  const std::string next = g.levels[row + 1].name;
  addScene(broken, R"({"objects": [{"name": "Root", "compo)");
  addEmptyScenes({next.c_str()});
  g.setCurrentLevelID(row);
  g.SaveData("SaveTag");
  openMenu();
  ASSERT_TRUE(shown(path("LoadPage")));
  click(path("LoadPage/Offer/OK"));
  EXPECT_GE(untilScene(next, 2.0f), 0.0f);
  EXPECT_EQ(g.currentLevelID(), row + 1);
  EXPECT_EQ(prefs().GetInt("GD currentLevelID"), row + 1);
  EXPECT_EQ(linesWith("\"" + broken + "\", which cannot be loaded; passed over").size(), 1u);
}

// Cancel asks once before the saved run is thrown away: the card turns to its question, "Keep it"
// goes back with the run kept, "Throw away" forgets it and keeps the freshly dealt run.
TEST_F(FrontHome, CancellingTheResumeAsksOnceThenKeepsTheDealtRunAndForgetsTheSave) {
  GlobalObject& g = game();
  addEmptyScenes({"SceneCity"});
  g.setCurrentLevelID(5);
  g.SaveData("SaveTag");
  openMenu();
  EXPECT_TRUE(shown(path("LoadPage/Offer")));
  EXPECT_FALSE(shown(path("LoadPage/Confirm")));
  EXPECT_EQ(label(path("LoadPage/Confirm/Question")), tr("Load Level.Confirm"));
  EXPECT_EQ(label(path("LoadPage/Confirm/Keep/Label")), tr("Load Level.Keep"));
  EXPECT_EQ(label(path("LoadPage/Confirm/Discard/Label")), tr("Load Level.Discard"));
  const auto dealt = g.hpBonusState;

  click(path("LoadPage/Offer/Cancel"));
  EXPECT_TRUE(prefs().HasKey("SaveTag")) << "one tap throws nothing away";
  EXPECT_FALSE(shown(path("LoadPage/Offer")));
  EXPECT_TRUE(shown(path("LoadPage/Confirm")));
  click(path("LoadPage/Confirm/Keep"));
  EXPECT_TRUE(prefs().HasKey("SaveTag"));
  EXPECT_TRUE(shown(path("LoadPage/Offer")));
  EXPECT_FALSE(shown(path("LoadPage/Confirm")));

  click(path("LoadPage/Offer/Cancel"));
  click(path("LoadPage/Confirm/Discard"));
  EXPECT_FALSE(shown(path("LoadPage")));
  EXPECT_FALSE(prefs().HasKey("SaveTag"));
  EXPECT_EQ(g.hpBonusState, dealt);
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
  openMenu();
  EXPECT_FALSE(shown(path("LoadPage")));
}

// Play while a saved run is offered would overwrite it: it asks the same question first, and a
// yes goes on into the new run; without a saved run it plays at once.
TEST_F(FrontHome, PlayOverASavedRunAsksFirstAndAYesPlaysOn) {
  GlobalObject& g = game();
  addEmptyScenes({"SceneCity"});
  g.setCurrentLevelID(5);
  g.SaveData("SaveTag");
  openMenu();
  click(path("Play"));
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
  EXPECT_TRUE(shown(path("LoadPage/Confirm")));
  click(path("LoadPage/Confirm/Keep"));
  EXPECT_TRUE(prefs().HasKey("SaveTag"));
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");

  click(path("Play"));
  click(path("LoadPage/Confirm/Discard"));
  EXPECT_FALSE(prefs().HasKey("SaveTag"));
  EXPECT_GE(untilScene("Introduction", 1.0f), 0.0f);
}

// A saved run the game cannot resume is refused at the menu's opening with one line and
// forgotten: the menu shows no resume page and has dealt a new run, the run clock and the music
// stay off, and the store keeps everything but "SaveTag".
TEST_F(FrontHome, ASavedRunThatCannotBeResumedIsRefusedAndForgotten) {
  // One way to spoil a good save. `damage` writes over a single stored value, and `why` is
  // searched for inside the log line, so the words around it may change without breaking the test.
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> damage;
    const char* why;  // a part of the log line
  };
  // The cases cover rows outside the table, rows that are no level of the run, a level whose scene
  // was not added, a negative count and values of the wrong kind. The row 5.5 must be refused and
  // not cut to 5, which would be a row that can be resumed.
  const Case cases[] = {
      {"RowPastTheTable", [](PreferenceStore& p) { p.SetInt("GD currentLevelID", 500); },
       "row 500 is outside the level table"},
      {"NegativeRow", [](PreferenceStore& p) { p.SetInt("GD currentLevelID", -1); },
       "row -1 is outside"},
      {"HomeMenuRow", [](PreferenceStore& p) { p.SetInt("GD currentLevelID", 0); },
       "row 0 (\"HomeScene\") is not a level of the run"},
      {"GameOverRow", [](PreferenceStore& p) { p.SetInt("GD currentLevelID", 1); },
       "(\"GameOver\") is not a level"},
      {"RowAfterTheEnd", [](PreferenceStore& p) { p.SetInt("GD currentLevelID", 64); },
       "(\"Tutorial\") is not a level"},
      {"RowWithoutItsScene", [](PreferenceStore& p) { p.SetInt("GD currentLevelID", 7); },
       "\"Kitchen\", which does not exist"},
      {"NegativeHearts", [](PreferenceStore& p) { p.SetInt("GD hp", -1); }, "hearts are -1"},
      {"HeartsAsText", [](PreferenceStore& p) { p.SetString("GD hp", "three"); },
       "\"GD hp\" is not a whole number"},
      {"RowAsANumberWithAFraction",
       [](PreferenceStore& p) { p.SetFloat("GD currentLevelID", 5.5f); },
       "\"GD currentLevelID\" is not a whole number"},
      {"ListEntryAsText", [](PreferenceStore& p) { p.SetString("GD coinState2", "x"); },
       "\"GD coinState2\" is not a whole number"},
      {"ClockAsText", [](PreferenceStore& p) { p.SetString("GD timeElapsed", "soon"); },
       "\"GD timeElapsed\" is not a number"},
  };
  GlobalObject& g = game();
  addEmptyScenes({"SceneCity"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.setCurrentLevelID(5);
    g.hp = 2;
    g.tap = 17;
    g.SaveData("SaveTag");
    prefs().SetInt("Best", 4321);
    // The damage comes after SaveData, so everything else in the store is a good save and the
    // refusal can only be due to this one value.
    c.damage(prefs());
    // The kind, the text and the number are all noted, because a case may have turned the hearts
    // into text. Comparing the three afterwards shows that the refusal neither repairs nor erases
    // the stored value: "three" stays "three".
    const auto hp = prefs().kindOf("GD hp");
    const std::string hpText = prefs().GetString("GD hp");
    const int hpValue = prefs().GetInt("GD hp");
    // The log keeps the lines of the earlier cases, so the count is taken before each opening. In
    // the third case it is 2 and must become 3: one line per refusal, no more.
    const std::size_t before = linesWith("The saved run cannot be resumed").size();

    openMenu();
    EXPECT_FALSE(shown(path("LoadPage")));
    const auto lines = linesWith("The saved run cannot be resumed");
    // An ASSERT, since lines.back() on an empty list would be undefined. When it fails it leaves
    // the whole test, so the cases after it do not run.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find(c.why), std::string::npos) << lines.back();
    EXPECT_FALSE(prefs().HasKey("SaveTag"));
    EXPECT_EQ(prefs().GetInt("Best"), 4321);
    EXPECT_EQ(prefs().GetInt("GD tap"), 17);
    EXPECT_EQ(prefs().kindOf("GD hp"), hp);
    EXPECT_EQ(prefs().GetString("GD hp"), hpText);
    EXPECT_EQ(prefs().GetInt("GD hp"), hpValue);
    EXPECT_EQ(g.hp, 3) << "a new run is dealt";
    EXPECT_FALSE(g.isPlayingGame());
    for (const auto& music : events("music")) EXPECT_NE(music["op"], "play");
    // Puts back the four keys that the cases above damage, so that the next case meets only its
    // own damage. A new case that spoils another key needs a line here as well.
    prefs().SetInt("GD currentLevelID", 5);
    prefs().SetInt("GD hp", 2);
    prefs().SetFloat("GD timeElapsed", 0.0f);
    prefs().SetInt("GD coinState2", 0);
  }
}

// Values no run could have saved are held where they are read back: the clocks within 0..10^7 s
// and every level's difficulty within -100..100 (NaN reads as 0), so the tally and the stars never
// cast them beyond an int.
TEST_F(FrontHome, StoredFloatsBeyondWhatAnIntHoldsAreHeldWhereTheyAreReadBack) {
  GlobalObject& g = game();
  addEmptyScenes({"SceneCity"});
  g.setCurrentLevelID(5);
  g.SaveData("SaveTag");
  const float huge = std::numeric_limits<float>::infinity();
  // The key is spelled "timeEpend" although the field is timeSpend. It must match the stored key
  // letter by letter, or LoadData would not read the value set here.
  prefs().SetFloat("GD timeEpend", huge);
  prefs().SetFloat("GD timeElapsed", std::nanf(""));
  // LoadData is called directly, without the menu, so these checks concern the reading itself.
  // Infinity comes back as the upper bound, NaN as 0, and -3.0e30 further down as the lower bound,
  // 0.
  g.LoadData();
  EXPECT_FLOAT_EQ(g.timeSpend, GlobalObject::MAX_STORED_SECONDS);
  EXPECT_FLOAT_EQ(g.timeElapsed, 0.0f);
  prefs().SetFloat("GD timeEpend", -3.0e30f);
  g.LoadData();
  EXPECT_FLOAT_EQ(g.timeSpend, 0.0f);

  // Two such values already add up to more than a float holds (about 3.4e38), so each must be held
  // before the tally adds them. With every level held at 100, the result is 100 again and not 100
  // times the number of levels.
  for (const auto& row : g.levels)
    if (row.hasDifficulty()) prefs().SetFloat(row.name, 3.0e38f);
  EXPECT_FLOAT_EQ(g.ComputeTotalDifficulty(), GlobalObject::STORED_DIFFICULTY_LIMIT);
  openMenu();  // the stars: int(d x 5) of a held value
  for (const auto& row : g.levels)
    if (row.hasDifficulty()) prefs().SetFloat(row.name, std::nanf(""));
  EXPECT_FLOAT_EQ(g.ComputeTotalDifficulty(), 0.0f);
}

// Stored counters no run could have saved are held where they are read back, like the clocks:
// hearts within 0..27 (three and every heart spot), taps, failures, rewards and hints within
// 0..10^6, so the ending's sums never leave an int. A resumed ending scores within its bounds.
TEST_F(FrontHome, StoredCountersAreHeldToWhatARunCanHold) {
  struct Case {
    const char* key;
    int stored;
    int GlobalObject::*field;
    int expected;
  };
  const int most = GlobalObject::MAX_STORED_COUNT;
  const Case cases[] = {
      {"GD hp", 2147483647, &GlobalObject::hp, 27},
      {"GD hp", 100, &GlobalObject::hp, 27},
      {"GD hp", 27, &GlobalObject::hp, 27},
      {"GD hp", 5, &GlobalObject::hp, 5},
      {"GD hp", -4, &GlobalObject::hp, 0},
      {"GD tap", 2147483647, &GlobalObject::tap, most},
      {"GD tap", -1, &GlobalObject::tap, 0},
      {"GD tap", 812, &GlobalObject::tap, 812},
      {"GD deadCount", 2147483647, &GlobalObject::deadCount, most},
      {"GD deadCount", -2147483647 - 1, &GlobalObject::deadCount, 0},
      {"GD rewardCount", 2147483647, &GlobalObject::rewardCount, most},
      {"GD rewardCount", -7, &GlobalObject::rewardCount, 0},
      {"GD hintCount", 2147483647, &GlobalObject::hintCount, most},
      {"GD hintCount", 4, &GlobalObject::hintCount, 4},
  };
  GlobalObject& g = game();
  g.setCurrentLevelID(5);
  g.SaveData("SaveTag");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    prefs().SetInt(c.key, c.stored);
    g.LoadData();
    EXPECT_EQ(g.*c.field, c.expected);
    prefs().SetInt(c.key, 0);
  }
  // The sum of a run resumed with every counter at its bound stays an int.
  prefs().SetInt("GD hp", 2147483647);
  prefs().SetInt("GD tap", 2147483647);
  prefs().SetInt("GD rewardCount", -2147483647 - 1);
  g.LoadData();
  EXPECT_EQ(ComputeScore::endingScore(g.hp, g.rewardCount, g.tap, 0.0f, 360.0f), 2250);
  prefs().SetInt("GD tap", 0);
  g.LoadData();
  EXPECT_EQ(ComputeScore::endingScore(g.hp, g.rewardCount, g.tap, 0.0f, 360.0f), 15950);
}

TEST_F(FrontHome, TheTutorialSwitchFlipsItsFlagImageAndLabel) {
  openMenu();
  // An ASSERT, because the presses below only make sense from the "on" state: the first must
  // switch the tutorial off and the last must switch it on again.
  ASSERT_TRUE(game().tutorialOn);
  EXPECT_EQ(imageOf("Bar/Tutorial"), "Menu/TutorialOn");
  EXPECT_EQ(label(path("Bar/Tutorial/Label")), tr("Home.Tutorial"));
  click(path("Bar/Tutorial"));
  EXPECT_FALSE(game().tutorialOn);
  EXPECT_EQ(imageOf("Bar/Tutorial"), "Menu/TutorialOff");
  EXPECT_EQ(label(path("Bar/Tutorial/Label")), tr("Home.TutorialOff"));
  EXPECT_EQ(events("effect").back()["name"], "Pencil2");
  // The flag lives on for the process: a new menu shows it off.
  openMenu();
  EXPECT_EQ(imageOf("Bar/Tutorial"), "Menu/TutorialOff");
  click(path("Bar/Tutorial"));
  EXPECT_TRUE(game().tutorialOn);
  EXPECT_EQ(label(path("Bar/Tutorial/Label")), tr("Home.Tutorial"));
}

TEST_F(FrontHome, TheMusicSwitchFlipsItsFlagAndImage) {
  openMenu();
  ASSERT_TRUE(game().musicOn);
  EXPECT_EQ(imageOf("Music"), "Menu/MusicOn");
  click(path("Music"));
  EXPECT_FALSE(game().musicOn);
  EXPECT_EQ(imageOf("Music"), "Menu/MusicOff");
  click(path("Music"));
  EXPECT_TRUE(game().musicOn);
  EXPECT_EQ(imageOf("Music"), "Menu/MusicOn");
}

// What the bar should look like for one answer of the host. `moreButton` and `exit` are compared
// only when their button is shown, so the 0 given for a hidden one is just a filler.
struct LayoutCase {
  bool more;
  float tutorial, achievement, moreButton, aboutMe, exit;  // x in units of w, when shown
  bool exitShown, moreShown;
  const char* version;
};

class FrontHomeLayout : public FrontHome, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FrontHomeLayout, TheBarIsLaidOutByTheMoreFeature) {
  const LayoutCase& c = GetParam();
  // The answer must be in place before the menu opens, since the positions are read right after
  // the opening.
  host().setBool("nativeIsFeatrueEnable", "more", c.more);
  openMenu();
  // The fixture's More button is 100 wide at a horizontal scale of 1.5.
  const float w = 150.0f;
  EXPECT_FLOAT_EQ(xOf("Bar/Tutorial"), c.tutorial * w);
  EXPECT_FLOAT_EQ(xOf("Bar/Achievement"), c.achievement * w);
  EXPECT_FLOAT_EQ(xOf("Bar/AboutMe"), c.aboutMe * w);
  EXPECT_EQ(shown(path("Bar/More")), c.moreShown);
  EXPECT_EQ(shown(path("Bar/Exit")), c.exitShown);
  if (c.moreShown) {
    EXPECT_FLOAT_EQ(xOf("Bar/More"), c.moreButton * w);
  }
  if (c.exitShown) {
    EXPECT_FLOAT_EQ(xOf("Bar/Exit"), c.exit * w);
  }
  EXPECT_EQ(label(path("Version")), c.version);
}

// Both cases fill the same four places, -3, -1, 1 and 3, which are x = -450, -150, 150 and 450.
// With "more" on they hold Tutorial, Achievement, More and AboutMe; with it off, AboutMe moves
// from 3 to 1 and Exit takes the place at 3.
INSTANTIATE_TEST_SUITE_P(
    More, FrontHomeLayout,
    ::testing::Values(LayoutCase{true, -3, -1, 1, 3, 0, false, true, "editor version"},
                      LayoutCase{false, -3, -1, 0, 1, 3, true, false, "v1.1.0"}));

TEST_F(FrontHome, TheCoinButtonFollowsTheAdsFeatureAndAsksTheHostForCoins) {
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  openMenu();
  ASSERT_TRUE(shown(path("Heart")));
  click(path("Heart"));
  const auto calls = host().callsTo("nativeAskForGetCoin");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args,
            (HostArgs{NativeHost::coinRequestArg("kRewardCoin", 1, tr("Reward Coin"), 0)}));

  host().setBool("nativeIsFeatrueEnable", "ads", false);
  openMenu();
  EXPECT_FALSE(shown(path("Heart")));
}

TEST_F(FrontHome, TheCoinBalanceRefreshesAboutEveryTwoSeconds) {
  host().setInt("nativeUDGetIntegerForKey", "NUDK_COIN", 7);
  openMenu();
  EXPECT_EQ(label(path("Coins")), "7");
  // The host's balance changes right after the opening. The label must still read 7 at 1.5 s and
  // must read 9 at 2.5 s, so the refresh has to fall between the two without its exact moment
  // being fixed.
  host().setInt("nativeUDGetIntegerForKey", "NUDK_COIN", 9);
  seconds(1.5f);
  EXPECT_EQ(label(path("Coins")), "7");
  seconds(1.0f);
  EXPECT_EQ(label(path("Coins")), "9");
}

TEST_F(FrontHome, TheStarsShowTheAverageDifficulty) {
  // 0.5 x 5 = 2.5 is cut to 2, so Star0 and Star1 show and Star2 does not: a part of a star is
  // never rounded up.
  game().SetDifficulty(0.5f);
  openMenu();
  int stars = 0;
  for (int i = 0; i < 5; ++i) stars += shown(path("Stars/Star" + std::to_string(i))) ? 1 : 0;
  EXPECT_EQ(stars, 2);
  EXPECT_TRUE(shown(path("Stars/Star1")));
  EXPECT_FALSE(shown(path("Stars/Star2")));
}

TEST_F(FrontHome, PlayOpensTheIntroductionAndTheHostPagesAreAsked) {
  openMenu();
  // The two host pages are asked for first, because Play leaves the menu and its buttons would be
  // gone.
  click(path("Bar/AboutMe"));
  click(path("Bar/More"));
  EXPECT_EQ(callCount("aboutMe"), 1u);
  EXPECT_EQ(callCount("more"), 1u);
  click(path("Play"));
  EXPECT_EQ(events("effect").back()["name"], "Coin");
  EXPECT_GE(untilScene("Introduction", 1.0f), 0.0f);
}

TEST_F(FrontHome, WhenTheHostShowsNoPageANoticeSaysSoForAWhile) {
  host().setShowsPages(false);
  openMenu();
  EXPECT_FALSE(shown(path("Notice")));
  click(path("Bar/AboutMe"));
  EXPECT_EQ(callCount("aboutMe"), 1u);
  EXPECT_TRUE(shown(path("Notice")));
  EXPECT_EQ(label(path("Notice/Text")), tr("Home.AboutNotice"));
  // One second before the first notice would end, More and then Like replace its text and start
  // its time again. The next wait ends 2 x NOTICE_SECONDS - 1.5 s after the first press, yet only
  // NOTICE_SECONDS - 0.5 s after the last, so the notice still shows. One second later it is past
  // its time.
  seconds(MenuButtons::NOTICE_SECONDS - 1.0f);
  click(path("Bar/More"));
  EXPECT_EQ(label(path("Notice/Text")), tr("Home.MoreNotice"));
  MenuButtons::self->OnLikeClicked();
  EXPECT_EQ(label(path("Notice/Text")), tr("Home.LikeNotice"));
  seconds(MenuButtons::NOTICE_SECONDS - 0.5f);
  EXPECT_TRUE(shown(path("Notice"))) << "each press starts the notice's time again";
  seconds(1.0f);
  EXPECT_FALSE(shown(path("Notice")));
}

TEST_F(FrontHome, AHostThatShowsItsPagesNeedsNoNotice) {
  openMenu();
  click(path("Bar/AboutMe"));
  click(path("Bar/More"));
  MenuButtons::self->OnLikeClicked();
  EXPECT_FALSE(shown(path("Notice")));
}

// A full disk at start-up: the store opens read-only (no file may grow), the saved progress is
// shown, and the menu says once in the launch that progress cannot be saved now.
TEST_F(FrontHome, AStoreOpenedReadOnlySaysOnceThatProgressCannotBeSaved) {
  struct Case {
    const char* name;
    bool fullDisk;
  };
  const Case cases[] = {{"a store that can be written", false}, {"a full disk", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game object is made first: a first launch writes its own starting values.
    GlobalObject::Instance()->unsavedNoticeShown = false;
    PreferenceStore::instance().SetInt("Best", 4321);
    PreferenceStore::instance().waitForCheckpoint();
    PreferenceStore::resetInstance();
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    if (c.fullDisk) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit full = before;
      full.rlim_cur = 0;
      setrlimit(RLIMIT_FSIZE, &full);
    }
    const bool readOnly = PreferenceStore::instance().openedReadOnly();
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(readOnly, c.fullDisk);

    openMenu();
    EXPECT_EQ(label(path("Best")), tr("Home.Best") + " : 4321");
    EXPECT_EQ(shown(path("Notice")), c.fullDisk);
    if (c.fullDisk) {
      EXPECT_EQ(label(path("Notice/Text")), tr("Home.ProgressNotSavedNotice"));
      seconds(MenuButtons::UNSAVED_NOTICE_SECONDS + 0.5f);
      EXPECT_FALSE(shown(path("Notice")));
    }
    openMenu();
    EXPECT_FALSE(shown(path("Notice"))) << "said once a launch";
    PreferenceStore::resetInstance();
  }
}

TEST_F(FrontHome, MenuSceneClearsTheTapsAndRestoresTime) {
  game().tap = 9;
  openMenu();
  // The time scale is set to 0 while the menu is open, as a paused game would leave it, and the
  // taps are set again because the first opening cleared them. The second opening must work with
  // time stopped and put both right.
  Time::setTimeScale(0.0f);
  game().tap = 9;
  openMenu();
  EXPECT_EQ(game().tap, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tess::test
