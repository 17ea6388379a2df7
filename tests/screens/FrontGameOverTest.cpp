// The game-over screen: the continue panel (continue with hearts, without hearts with and without
// ads, the hint with and without ads, the drawing level a failed level goes back to), giving up,
// the result panel and its tally, the home button, the screenshot hooks, the hint screen after
// "BeforeEnd" and the hidden-level panel.
#include "FrontTestSupport.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/AchievementManager.h"
#include "screens/GameOverScene.h"
#include "screens/HiddenLevels.h"
#include "screens/HintGameOver.h"

namespace tess::test {
namespace {

constexpr const char* S = "Screen/Canvas/";

// Gives the full path of an object under the screen's canvas: at("Home") is "Screen/Canvas/Home".
std::string at(const std::string& rest) {
  return std::string(S) + rest;
}

// Tests come to the screen in two ways: loseAt() loses a level and lands on the continue panel,
// openResult() goes straight to the result panel. Button clicks, passing seconds and answers of
// the recording host then drive it on.
class FrontGameOver : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    installFixture("GameOver", "FrontGameOver");
    // The tests leave for these scenes and check only that they arrive, so empty ones are enough.
    addEmptyScenes({"GameOverEnd", "Hint", "AchievementScene", "Kitchen", "Drink", "Clothing",
                    "DrawWash", "SceneDrag0", "DrawDrag", "Rain", "DrawRain", "HintGameOver"});
  }

  // A level of this scene is lost: a heart is taken and the screen opens.
  void loseAt(const std::string& scene) {
    GlobalObject& g = game();
    g.setCurrentLevelID(g.levelIndexOf(scene));
    g.GameOverWithType(0);
    // untilScene() gives the seconds it took, so a negative value means the scene never came. A
    // failed ASSERT leaves only this helper, and the test that called it still runs on.
    ASSERT_GE(untilScene("GameOver", 1.0f), 0.0f);
  }

  void openResult(const std::string& scene = "Drink") {
    GlobalObject& g = game();
    g.setCurrentLevelID(g.levelIndexOf(scene));
    g.LoadGameOverSceneWithType(1);
    ASSERT_GE(untilScene("GameOver", 1.0f), 0.0f);
  }

  // The animator's GameOverId tells which panel is up: 0 to continue, 1 for the result. Without an
  // animator -1 matches neither, so a missing screen fails the check.
  static int face() {
    Animator* a = animator("Screen");
    return a != nullptr ? a->GetInteger("GameOverId") : -1;
  }

  // Sets the answer up in advance, so every request gets it without more work in the test. Tests
  // that need to choose the moment use queueAnswer() instead.
  void answerCoinRequests(const std::string& placement, const std::string& result) {
    host().when("nativeAskForUseCoin", "onNativeUseCoinDidClose", placement + ";" + result);
  }

  // The request as the screen should send it, with its text in the language in use.
  static HostArgs coinRequest(const std::string& placement, const std::string& key) {
    return {NativeHost::coinRequestArg(placement, 1, tr(key), 0)};
  }

  // Completed rows worth this share of the level scores.
  void complete(int levelScore) {
    GlobalObject& g = game();
    int done = 0;
    // Walks the rows from the front and marks only those worth exactly one point, so the number
    // marked equals the points. complete(19) marks 19 such rows; if there are fewer, it stops at
    // the end of the list.
    for (std::size_t i = 0; i < g.levels.size() && done < levelScore; ++i) {
      if (g.levels[i].levelScore == 1) {
        g.levelCompletion[i] = true;
        ++done;
      }
    }
  }
};

TEST_F(FrontGameOver, ALostLevelOpensTheContinuePanelWithOneHeartLess) {
  loseAt("Kitchen");
  // A new game has three hearts, and losing the level takes one.
  EXPECT_EQ(game().hp, 2);
  EXPECT_EQ(game().deadCount, 1);
  EXPECT_EQ(face(), 0);
  EXPECT_TRUE(shown(at("Type0")));
  EXPECT_FALSE(shown(at("Type1")));
  EXPECT_FALSE(shown(at("Type2")));
  EXPECT_TRUE(shown(at("Hint")));
  EXPECT_FALSE(shown(at("Home")));
  EXPECT_EQ(label(at("TxtContinue")), tr("GameOver.Continue"));
  EXPECT_EQ(host().callsTo("displayInterstitial").back().args, (HostArgs{3}));
  EXPECT_EQ(game().onNative_Gameover.get(), GameOverScene::self.get());
}

TEST_F(FrontGameOver, ContinueWithHeartsFadesToWhiteAndReloadsTheRow) {
  loseAt("Kitchen");
  click(at("Continue"));
  EXPECT_FALSE(shown(at("Panel")));
  EXPECT_TRUE(animator("Screen/Heroine")->GetBool("Think"));
  // Halfway through a fade of about one second the white should be half opaque. At least 0.4
  // seconds more must pass before the level loads, so the load cannot cut the fade short.
  seconds(0.5f);
  const float mid = object(at("White"))->GetComponent<Image>()->color.a;
  EXPECT_GT(mid, 0.4f);
  EXPECT_LT(mid, 0.6f);
  const float took = untilScene("Kitchen", 2.0f);
  EXPECT_GE(took, 0.4f);
  EXPECT_EQ(game().currentLevelID(), game().levelIndexOf("Kitchen"));
  // Continuing costs no further heart: the stored number is the one left after the loss.
  EXPECT_EQ(prefs().GetInt("GD hp"), 2);
}

// The scene that was lost, the scene that Continue should load, and the state of tutorialOn
// afterwards.
struct DrawingCase {
  const char* failed;
  const char* loaded;
  bool tutorialAfter;
};

class FrontGameOverDrawing : public FrontGameOver,
                             public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(FrontGameOverDrawing, ContinueGoesBackToTheDrawingTheLevelAsksFor) {
  // Switched off first, so that a true value later can only come from Continue, as it does for
  // SceneDrag0.
  game().tutorialOn = false;
  loseAt(GetParam().failed);
  click(at("Continue"));
  EXPECT_GE(untilScene(GetParam().loaded, 2.0f), 0.0f);
  EXPECT_EQ(game().currentLevelID(), game().levelIndexOf(GetParam().loaded));
  EXPECT_EQ(game().tutorialOn, GetParam().tutorialAfter);
}

// The first three go back to a drawing scene. Drink has none and is loaded again itself.
INSTANTIATE_TEST_SUITE_P(Levels, FrontGameOverDrawing,
                         ::testing::Values(DrawingCase{"Clothing", "DrawWash", false},
                                           DrawingCase{"SceneDrag0", "DrawDrag", true},
                                           DrawingCase{"Rain", "DrawRain", false},
                                           DrawingCase{"Drink", "Drink", false}));

TEST_F(FrontGameOver, AfterAHintTheHintButtonIsHiddenAndContinueReloadsTheFailedRowItself) {
  // Clothing normally leads back to DrawWash, as the table above shows; a hint already seen makes
  // Continue stay with Clothing.
  game().hintHasShown = true;
  loseAt("Clothing");
  EXPECT_FALSE(shown(at("Hint")));
  click(at("Continue"));
  EXPECT_GE(untilScene("Clothing", 2.0f), 0.0f);
  // Leaving the screen ends the hint's effect.
  engine().step();
  EXPECT_FALSE(game().hintHasShown);
}

TEST_F(FrontGameOver, ARowWithoutHintShowsNoHintButton) {
  loseAt("Drink");
  EXPECT_FALSE(shown(at("Hint")));
}

TEST_F(FrontGameOver, WithoutHeartsAndWithoutAdsContinueShowsTheResultWithoutATally) {
  // With a single heart the loss leaves none, and this is the state that sends Continue to the
  // result panel.
  game().hp = 1;
  loseAt("Kitchen");
  ASSERT_EQ(game().hp, 0);
  click(at("Continue"));
  EXPECT_EQ(face(), 1);
  EXPECT_FALSE(shown(at("Hint")));
  EXPECT_EQ(callCount("nativeAskForUseCoin"), 0u);
  // Home appears about one second after the panel: still hidden at 0.9 seconds, there at 1.1.
  seconds(0.9f);
  EXPECT_FALSE(shown(at("Home")));
  seconds(0.2f);
  EXPECT_TRUE(shown(at("Home")));
  // A run ended this way counts nothing, so neither a tally nor a score report may be made.
  EXPECT_TRUE(events("tally").empty());
  EXPECT_EQ(callCount("nativeReportScore"), 0u);
  EXPECT_TRUE(animator("Screen")->GetBool("Share"));
}

TEST_F(FrontGameOver, WithoutHeartsAndWithAdsAGrantedRefillGoesBackToTheContinuePanel) {
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  game().hp = 1;
  loseAt("Kitchen");
  click(at("Continue"));
  // An ASSERT, because the next line reads the first request and would go out of bounds on an
  // empty list.
  ASSERT_EQ(host().callsTo("nativeAskForUseCoin").size(), 1u);
  EXPECT_EQ(host().callsTo("nativeAskForUseCoin")[0].args, coinRequest("kRewardHP", "Reward HP"));
  // Nothing changes until the host answers.
  seconds(1.0f);
  EXPECT_EQ(game().hp, 0);
  EXPECT_EQ(face(), 0);
  // Answered by hand after a full second in which nothing moved. The answer is handed over during
  // the next step, not by this call.
  host().queueAnswer("onNativeUseCoinDidClose", "kRewardHP;yes");
  engine().step();
  // The refill gives the full three hearts, not just one.
  EXPECT_EQ(game().hp, 3);
  EXPECT_EQ(events("effect").back()["name"], "AddLife");
  EXPECT_EQ(label(at("Hearts/Hp")), "X 3");
  EXPECT_EQ(face(), 0);
  EXPECT_TRUE(shown(at("Hint")));
  click(at("Continue"));
  EXPECT_GE(untilScene("Kitchen", 2.0f), 0.0f);
}

TEST_F(FrontGameOver, AGrantedRefillAfterAHintClearsTheHintSoContinueGoesBackToTheDrawing) {
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  answerCoinRequests("kRewardHP", "yes");
  game().hp = 1;
  // Both conditions meet here: no hearts left and a hint already seen. The refill has to clear the
  // hint flag as well.
  game().hintHasShown = true;
  loseAt("Clothing");
  click(at("Continue"));
  engine().step();
  EXPECT_FALSE(game().hintHasShown);
  // The button stays hidden although the flag is cleared, while Continue already follows the
  // cleared flag and goes to DrawWash.
  EXPECT_FALSE(shown(at("Hint")));
  click(at("Continue"));
  EXPECT_GE(untilScene("DrawWash", 2.0f), 0.0f);
}

TEST_F(FrontGameOver, ADeclinedRefillEndsTheRun) {
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  answerCoinRequests("kRewardHP", "no");
  game().hp = 1;
  loseAt("Kitchen");
  click(at("Continue"));
  engine().step();
  // A refusal ends as it does without ads: no hearts, the result panel, and Home after about a
  // second.
  EXPECT_EQ(game().hp, 0);
  EXPECT_EQ(face(), 1);
  seconds(1.1f);
  EXPECT_TRUE(shown(at("Home")));
}

TEST_F(FrontGameOver, WithoutAdsTheHintOpensAtOnce) {
  loseAt("Kitchen");
  click(at("Hint"));
  // The flag is set by the click itself, before the Hint scene has loaded.
  EXPECT_TRUE(game().isHint);
  EXPECT_EQ(callCount("nativeAskForUseCoin"), 0u);
  EXPECT_EQ(events("effect").back()["name"], "Pencil1");
  EXPECT_GE(untilScene("Hint", 1.0f), 0.0f);
}

TEST_F(FrontGameOver, WithAdsTheHintWaitsForTheCoinAndOpensWhenGranted) {
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  answerCoinRequests("kRewardHint", "yes");
  loseAt("Kitchen");
  click(at("Hint"));
  EXPECT_EQ(host().callsTo("nativeAskForUseCoin")[0].args,
            coinRequest("kRewardHint", "Reward Hint"));
  // The answer is ready in advance, but the click alone must not open the hint; the scene changes
  // in a later frame.
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_GE(untilScene("Hint", 1.0f), 0.0f);
}

TEST_F(FrontGameOver, ADeclinedHintOrAnUnknownAnswerLeavesTheScreenAsItWas) {
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  answerCoinRequests("kRewardHint", "no");
  loseAt("Kitchen");
  click(at("Hint"));
  // A "yes" for a placement that the screen does not know must grant nothing. The second that
  // follows is as long as a granted hint is given to open.
  host().queueAnswer("onNativeUseCoinDidClose", "kSomethingElse;yes");
  seconds(1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(face(), 0);
  EXPECT_TRUE(shown(at("Hint")));
  EXPECT_EQ(game().hp, 2);
}

TEST_F(FrontGameOver, GivingUpShowsTheResultWithoutATallyAndHomeLeadsToTheAchievements) {
  loseAt("Kitchen");
  // Leaves a saved run in the store, so that the check after Home can show that it is removed.
  game().SaveData("SaveTag");
  click(at("Replay"));
  EXPECT_EQ(face(), 1);
  EXPECT_FALSE(shown(at("Hint")));
  seconds(1.1f);
  ASSERT_TRUE(shown(at("Home")));
  EXPECT_TRUE(events("tally").empty());
  const float alpha = object(at("TxtGameOver"))->GetComponent<Text>()->color.a;
  EXPECT_GT(alpha, 0.45f);
  click(at("Home"));
  EXPECT_FALSE(prefs().HasKey("SaveTag"));
  // Home puts the game back to the first row, so the next run starts from the beginning.
  EXPECT_EQ(game().currentLevelID(), 0);
  EXPECT_GE(untilScene("AchievementScene", 1.0f), 0.0f);
}

TEST_F(FrontGameOver, TheResultPanelCountsTheHeartsAboveThreeStoresAndReports) {
  game().hp = 5;
  complete(19);  // 25 % of the 76 level points
  openResult();
  EXPECT_EQ(face(), 1);
  EXPECT_TRUE(shown(at("Type1")));
  EXPECT_FALSE(shown(at("Type0")));
  EXPECT_FALSE(shown(at("Type2")));
  // The ending scene is loaded beside GameOver and does not replace it; the objects checked here
  // still belong to the active screen.
  EXPECT_NE(SceneManager::GetSceneByName("GameOverEnd"), nullptr);
  EXPECT_TRUE(shown(at("ScorePanel")));
  EXPECT_EQ(label(at("Completion")), tr("Completion") + " : 25%");
  EXPECT_FALSE(shown(at("TimeLeft")));
  // The tally runs for a moment and is traced when it finishes, so this wait must come before the
  // checks.
  seconds(0.6f);
  const auto tally = events("tally");
  ASSERT_EQ(tally.size(), 1u);
  // Five hearts bring 600. The next test has the same completion and no hearts and gets 0, so
  // completion alone adds no score.
  EXPECT_EQ(tally[0]["score"], 600);
  EXPECT_EQ(tally[0]["stars"], 0);
  EXPECT_EQ(tally[0]["is_end"], false);
  EXPECT_EQ(label(at("Score")), tr("Score") + " : 600");
  EXPECT_EQ(prefs().GetInt("Best"), 600);
  EXPECT_EQ(prefs().GetInt("BestProgress"), 25);
  EXPECT_EQ(host().callsTo("nativeReportScore").back().args, (HostArgs{"Catalog", 600}));
  EXPECT_FALSE(shown(at("Tap")));
  EXPECT_EQ(prefs().GetInt("ACH_THECREAMOFTHECROP"), 8);
  seconds(1.1f);
  EXPECT_TRUE(shown(at("Home")));
}

TEST_F(FrontGameOver, AResultWithNoHeartsCountsNothingAndKeepsABetterProgress) {
  game().hp = 0;
  complete(19);
  game();
  // Both stored values beat this run, which has 25 % and a score of 0, so they must survive it.
  // The host is still told the real score.
  prefs().SetInt("BestProgress", 40);
  prefs().SetInt("Best", 1200);
  openResult();
  // With no hearts to count the tally is done almost at once, well before the 0.6 seconds given in
  // the test above.
  seconds(0.1f);
  ASSERT_EQ(events("tally").size(), 1u);
  EXPECT_EQ(events("tally")[0]["score"], 0);
  EXPECT_EQ(label(at("Hearts/Hp")), "X 0");
  EXPECT_EQ(prefs().GetInt("BestProgress"), 40);
  EXPECT_EQ(prefs().GetInt("Best"), 1200);
  EXPECT_EQ(host().callsTo("nativeReportScore").back().args, (HostArgs{"Catalog", 0}));
}

TEST_F(FrontGameOver, OpeningGradesTheStoryByTheCompletionEvenDownwards) {
  game();
  // Starts from the highest grade, so only a real overwrite can bring it down. 31 of 76 is 40.8 %,
  // and the fraction is dropped, not rounded up.
  AchievementManager::current().SetAchievement(AchievementType::ACH_THESTORYENDING, 100);
  complete(31);  // 40 % of 76
  // The grade is given as the screen opens, even on the continue panel, so the levels have to be
  // completed before this.
  loseAt("Kitchen");
  EXPECT_EQ(prefs().GetInt("ACH_THESTORYENDING"), 40);
}

TEST_F(FrontGameOver, WithAdsOnAndNoPlacementReadyTheBannerIsAskedAndTheCoinButtonShown) {
  // No placement is reported as ready, which leaves the banner as the one thing to ask for. The
  // coin button shows with "ads" alone, and in the screenshot test with "heart" alone.
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  host().setInt("nativeUDGetIntegerForKey", "NUDK_COIN", 12);
  loseAt("Kitchen");
  EXPECT_EQ(callCount("nativeShowMyBanner"), 1u);
  EXPECT_TRUE(shown(at("HeartButton")));
  EXPECT_EQ(label(at("TCoin")), "12");
  click(at("HeartButton"));
  EXPECT_EQ(host().callsTo("nativeAskForGetCoin")[0].args,
            coinRequest("kRewardCoin", "Reward Coin"));
}

TEST_F(FrontGameOver, AReadyPlacementOrNoAdsMeansNoBanner) {
  host().setBool("nativeIsFeatrueEnable", "ads", true);
  // The only change from the test above is a ready placement, and it is enough to keep the banner
  // away.
  host().setBool("nativeIsPlacementReady", "kGameOver_Static", true);
  loseAt("Kitchen");
  EXPECT_EQ(callCount("nativeShowMyBanner"), 0u);
}

TEST_F(FrontGameOver, TheScreenshotShowsTheTitleAtTheCanvasEdgeAndHidesTheCoinButton) {
  host().setBool("nativeIsFeatrueEnable", "heart", true);
  loseAt("Kitchen");
  GameOverScene* screen = GameOverScene::self.get();
  ASSERT_NE(screen, nullptr);
  // The size is set by hand because the title is placed from it: a width of 1080 puts it at 1055,
  // 25 units inside the edge.
  object("Screen/Canvas")->GetComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
  screen->TakeSnapshotBegan();
  EXPECT_TRUE(shown(at("Title")));
  EXPECT_FALSE(shown(at("HeartButton")));
  EXPECT_FLOAT_EQ(object(at("Title"))->GetComponent<RectTransform>()->anchoredPosition.x, 1055.0f);
  // Must undo both changes, so that the player finds the screen as it was before the picture.
  screen->TakeSnapshotEnd();
  EXPECT_FALSE(shown(at("Title")));
  EXPECT_TRUE(shown(at("HeartButton")));
}

TEST_F(FrontGameOver, TheHintScreenAfterTheLastLevelLeadsBackToTheResultAndItsTally) {
  // The scene is empty, so the close button and the hint component are built here, as the scene's
  // file would hold them.
  SceneManager::LoadScene("HintGameOver");
  engine().step();
  GameObject* closeButton = GameObject::Create("Close").get();
  closeButton->SetActive(false);
  GameObject* screen = GameObject::Create("HintScreen").get();
  auto* hint = screen->AddComponent<HintGameOver>();
  hint->btnClosed = closeButton->handle();
  engine().step();
  // The close button appears after about three seconds: hidden at 2.9, there at 3.1.
  seconds(2.9f);
  EXPECT_FALSE(closeButton->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(closeButton->activeSelf());
  // Called directly, because the button built here is a bare object that cannot be clicked.
  hint->OnCloseClicked();
  EXPECT_GE(untilScene("GameOver", 1.0f), 0.0f);
  EXPECT_EQ(game().gameOverType, 1);
  EXPECT_EQ(face(), 1);
  seconds(0.6f);
  EXPECT_EQ(events("tally").size(), 1u);
}

TEST_F(FrontGameOver, TheScreensAnimationsFadeTheMusicOutAndBackIn) {
  loseAt("Kitchen");
  game().PlayBGM("background", 0.0f, true);
  Component* screen = GameOverScene::self.get();
  ASSERT_NE(screen, nullptr);
  // Called by name through the type registry, so renaming the method without its registration
  // fails here.
  ASSERT_TRUE(TypeRegistry::invoke(*screen, "coPauseBGM", {}));
  // The screen's animation stands still while the music fades, and runs on once the music is
  // paused, within 0.6 seconds.
  EXPECT_FLOAT_EQ(animator("Screen")->speed, 0.0f);
  seconds(0.6f);
  EXPECT_FLOAT_EQ(animator("Screen")->speed, 1.0f);
  EXPECT_EQ(events("music").back()["op"], "pause");
  ASSERT_TRUE(TypeRegistry::invoke(*screen, "coResumeBGM", {}));
  EXPECT_EQ(events("music").back()["op"], "resume");
}

// The hidden-level panel, built in code.
class FrontHiddenLevels : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    game();
    GameObject* root = GameObject::Create("Hidden").get();
    panel = root->AddComponent<HiddenLevels>();
    // Fields and names stand in the same order, since the loop below pairs them by index. A new
    // kind has to be added at the same place in both.
    Handle<GameObject>* icons[] = {&panel->sMarker, &panel->sUmbrella, &panel->sCoin,
                                   &panel->sBallon, &panel->sFlower,   &panel->sCrane,
                                   &panel->sMilk,   &panel->sLetter,   &panel->sWatch};
    const char* names[] = {"Marker", "Umbrella", "Coin",   "Ballon", "Flower",
                           "Crane",  "Milk",     "Letter", "Watch"};
    for (int i = 0; i < 9; ++i) *icons[i] = GameObject::Create(names[i], root)->handle();
    // One object for each monologue group. Nine groups of three entries make up the 27 states that
    // the tests assign.
    for (int l = 0; l < 9; ++l)
      panel->sMonologList.push_back(GameObject::Create("Monolog" + std::to_string(l), root));
  }

  static bool on(const std::string& name) { return shown("Hidden/" + name); }

  HiddenLevels* panel = nullptr;
};

// What is shown stands in the middle of its row, side by side, in the row's order.
TEST_F(FrontHiddenLevels, TheShownIconsStandSideBySideInTheMiddleOfTheirRow) {
  GlobalObject& g = game();
  g.monologState.assign(27, 1);
  // Group n starts at entry 3 * n, so entry 6 belongs to Monolog2. A value of -1 there marks the
  // group as found.
  g.monologState[3 * 2] = -1;  // one group found
  g.coinState.assign(4, false);
  g.watchState.assign(3, false);
  panel->ShowSecret();
  EXPECT_FLOAT_EQ(object("Hidden/Monolog2")->transform().localPosition().x, 0.0f);
  // Coin and Watch close up around the middle although other kinds lie between them in the row:
  // two icons stand half a spacing to either side.
  EXPECT_FLOAT_EQ(object("Hidden/Coin")->transform().localPosition().x, -panel->iconSpacing / 2);
  EXPECT_FLOAT_EQ(object("Hidden/Watch")->transform().localPosition().x, panel->iconSpacing / 2);
  g.monologState[3 * 7] = -1;
  // Every call places the row anew, so Monolog2 leaves the middle when Monolog7 joins it.
  panel->ShowSecret();
  EXPECT_FLOAT_EQ(object("Hidden/Monolog2")->transform().localPosition().x,
                  -panel->iconSpacing / 2);
  EXPECT_FLOAT_EQ(object("Hidden/Monolog7")->transform().localPosition().x, panel->iconSpacing / 2);
}

// Two rows as the scenes have them: one with nothing to show leaves no empty row behind.
TEST_F(FrontHiddenLevels, ARowWithNothingToShowLeavesNoGap) {
  GameObject* root = &panel->gameObject();
  GameObject* secrets = GameObject::Create("Secrets", root).get();
  GameObject* monologs = GameObject::Create("Monologs", root).get();
  secrets->transform().setLocalPosition({0.0f, 30.0f, 0.0f});
  monologs->transform().setLocalPosition({0.0f, -95.0f, 0.0f});
  Handle<GameObject>* icons[] = {&panel->sMarker, &panel->sUmbrella, &panel->sCoin,
                                 &panel->sBallon, &panel->sFlower,   &panel->sCrane,
                                 &panel->sMilk,   &panel->sLetter,   &panel->sWatch};
  const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
  // The panel now points to icons inside the two rows; the ones from SetUp stay in the scene, but
  // the panel no longer uses them.
  for (int i = 0; i < 9; ++i) *icons[i] = GameObject::Create(std::string("S") + digits[i], secrets);
  panel->sMonologList.clear();
  for (int l = 0; l < 9; ++l)
    panel->sMonologList.push_back(GameObject::Create(std::string("M") + digits[l], monologs));

  struct Case {
    const char* what;
    bool secretFound, monologueFound;
    float secretsY, monologsY;
  };
  GlobalObject& g = game();
  // A row that is shown alone stands halfway between the two places: (30 - 95) / 2 = -32.5. The
  // last case repeats the first after "both", so the place must not drift from one call to the
  // next.
  for (const Case& c : {Case{"only a monologue", false, true, -32.5f, -32.5f},
                        Case{"only a keepsake", true, false, -32.5f, -32.5f},
                        Case{"both", true, true, 30.0f, -95.0f},
                        Case{"only a monologue again", false, true, -32.5f, -32.5f}}) {
    // True means not picked up yet. Each round starts with nothing found, so that no result is
    // carried over from the case before.
    for (auto* list : {&g.markerState, &g.umbrellaState, &g.coinState, &g.ballonState,
                       &g.flowerState, &g.craneState, &g.milkState, &g.letterState, &g.watchState})
      list->assign(list->size(), true);
    if (c.secretFound) g.coinState.assign(4, false);
    g.monologState.assign(27, 1);
    if (c.monologueFound) g.monologState[3] = -1;
    panel->ShowSecret();
    EXPECT_FLOAT_EQ(secrets->transform().localPosition().y, c.secretsY) << c.what;
    EXPECT_FLOAT_EQ(monologs->transform().localPosition().y, c.monologsY) << c.what;
  }
}

TEST_F(FrontHiddenLevels, WithEveryListEmptyEveryKindShowsAsFound) {
  GlobalObject& g = game();
  // A kind counts as found when none of its entries is still true, and an empty list has no such
  // entry.
  for (auto* list : {&g.markerState, &g.umbrellaState, &g.coinState, &g.ballonState, &g.flowerState,
                     &g.craneState, &g.milkState, &g.letterState, &g.watchState})
    list->clear();
  panel->ShowSecret();
  for (const char* name :
       {"Marker", "Umbrella", "Coin", "Ballon", "Flower", "Crane", "Milk", "Letter", "Watch"})
    EXPECT_TRUE(on(name)) << name;
}

TEST_F(FrontHiddenLevels, FoundKindsAndMonologueGroupsShowAndShowFoundOffShowsTheMissingOnes) {
  GlobalObject& g = game();
  g.coinState.assign(4, false);  // the coin was picked up
  // One entry that is still true is enough to keep the crane among the missing kinds.
  g.craneState = {false, true, false, false, false};
  g.monologState.assign(27, 1);
  g.monologState[3 * 4] = -1;  // group 4 found
  // ShowSecret() is not called here: the panel has to do it by itself in its first frame.
  engine().step();             // the panel's first frame
  EXPECT_TRUE(on("Coin"));
  EXPECT_FALSE(on("Crane"));
  EXPECT_FALSE(on("Marker"));
  EXPECT_TRUE(on("Monolog4"));
  EXPECT_FALSE(on("Monolog3"));
  // The switch turns the choice around, but takes effect only with the next ShowSecret().
  panel->showFound = false;
  panel->ShowSecret();
  EXPECT_FALSE(on("Coin"));
  EXPECT_TRUE(on("Crane"));
  EXPECT_TRUE(on("Monolog3"));
  EXPECT_FALSE(on("Monolog4"));
}

TEST_F(FrontHiddenLevels, TheTestAidPutsEveryItemBack) {
  GlobalObject& g = game();
  g.coinState.assign(4, false);
  g.monologState.assign(27, -1);
  panel->TestHiddenLevel();
  EXPECT_EQ(g.coinState, std::vector<bool>(4, true));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g.monologState[i], 0);
  EXPECT_EQ(g.monologState[9], -1);
  panel->ShowSecret();
  EXPECT_FALSE(on("Coin"));
  // The test aid writes 0, not the 1 used elsewhere. Only -1 counts as found, so the group is
  // hidden all the same.
  EXPECT_FALSE(on("Monolog0"));
}

}  // namespace
}  // namespace tess::test
