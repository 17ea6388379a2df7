// The text scenes between the levels: the hint lines of a failed level with their timing and the
// scene that follows them, the tutorial ending on the first level, the introduction's Skip, and
// the story text passed over when its monologue was not found or shown when it was.
#include <nlohmann/json.hpp>
#include <set>

#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/DrawingHint.h"
#include "play/Hint.h"
#include "play/Introduction.h"
#include "play/LineShow.h"
#include "play/PictureHint.h"
#include "play/SceneText.h"
#include "play/Tutorial.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// Plays the text scenes by hand: a test loads a scene by name, builds its object and labels, then
// steps game time and samples the text, the active scene and the saved state around the moments
// that matter. Time goes through until() and tapScene(), which share one clock, so the times in a
// test are absolute and must rise. SceneTextTest builds on this for the story text and adds the
// fader and animator. Values such as hp or hintCount are seeded before the first frame, so that a
// later check shows what the scene itself changed.
class StorySceneTest : public SceneChainTest {
 protected:
  Handle<Text> label(const std::string& name) {
    GameObject* o = make(name);
    o->AddComponent<RectTransform>();
    return o->AddComponent<Text>()->handle<Text>();
  }
  // Steps game time in 0.05 s frames up to `seconds` since the scene's first frame.
  void until(float seconds) {
    // Half a frame of slack rounds the target to the nearest frame in spite of float error in the
    // sum: until(1.9f) from 0 runs 38 frames. A target already reached runs none.
    while (clock_ + 0.025f < seconds) {
      run(1, 0.05f);
      clock_ += 0.05f;
    }
  }
  // A tap on the scene (no button there): pressed in one 0.05 s frame, released in the next.
  void tapScene() {
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, {540.0f, 300.0f}});
    // The argument is worked out before the loop moves the clock, so this is exactly one frame,
    // and a whole tap moves the clock by 0.1 s.
    until(clock_ + 0.05f);
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, {540.0f, 300.0f}});
    until(clock_ + 0.05f);
  }

 private:
  // Counts only the frames run through until(). A direct run() passes game time without moving it,
  // so a test that mixes both is slightly ahead of this clock.
  float clock_ = 0.0f;
};

TEST_F(StorySceneTest, LinesAreCutAtEveryComma) {
  EXPECT_EQ(LineShow::split("a,b,c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(LineShow::split("one line"), (std::vector<std::string>{"one line"}));
  // There is one piece more than there are commas, so even an empty text gives one empty line. The
  // tests below rely on that when they take lines[0] or lines.size() - 1.
  EXPECT_EQ(LineShow::split(""), (std::vector<std::string>{""}));
  EXPECT_EQ(LineShow::split("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST_F(StorySceneTest, AHintOfThreeLinesHoldsEachTwoSecondsThenOpensItsDrawing) {
  GlobalObject& g = game();
  g.setCurrentLevelID(rowOf("Bridge"));
  const std::vector<std::string> lines = LineShow::split(g.generateHint().value_or(""));
  // Guards the indexing below and the timetable, which holds for three lines; a level without a
  // hint would arrive here as one empty line.
  ASSERT_EQ(lines.size(), 3u);
  SceneManager::LoadScene("Hint");
  auto* hint = make("Hint")->AddComponent<Hint>();
  hint->_text = label("HintText");
  // Seeded with 2 so that 3 after the first frame shows a single increment, made when the hint
  // starts and not when it ends.
  g.hintCount = 2;

  until(0.05f);
  EXPECT_EQ(g.hintCount, 3);
  ASSERT_EQ(events("hint").size(), 1u);
  EXPECT_EQ(events("hint")[0]["row"], rowOf("Bridge"));
  EXPECT_EQ(hint->_text->text, lines[0]);
  // The samples bracket the changes. With fades of a quarter second the second line comes at 2 +
  // 0.25 = 2.25 s and the third at 2.25 + 0.25 + 2 + 0.25 = 4.75 s, hence the looks at 2.15, 2.4,
  // 4.6 and 4.9.
  until(1.9f);
  EXPECT_EQ(hint->_text->text, lines[0]);
  until(2.15f);  // fading the first line out
  EXPECT_EQ(hint->_text->text, lines[0]);
  EXPECT_LT(hint->_text->color.a, 1.0f);
  until(2.4f);
  EXPECT_EQ(hint->_text->text, lines[1]);
  until(4.6f);
  EXPECT_EQ(hint->_text->text, lines[1]);
  until(4.9f);
  EXPECT_EQ(hint->_text->text, lines[2]);
  // By the same sum the third line's hold ends at about 4.75 + 0.25 + 2 = 7 s. The flag must stay
  // clear until then, so that a hint still running does not count as shown.
  until(6.8f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Hint");
  EXPECT_FALSE(g.hintHasShown);
  until(7.3f);
  EXPECT_TRUE(g.hintHasShown);
  EXPECT_EQ(SceneManager::activeSceneName(), "HintStars");
}

TEST_F(StorySceneTest, AFailedLevelWithoutAFollowUpGoesBackToTheGameOverScreen) {
  GlobalObject& g = game();
  g.hp = 2;
  // Any value but 0 would do: the check at the end proves that the way back resets it.
  g.gameOverType = 1;
  g.setCurrentLevelID(rowOf("Drink"));  // a row without a hint: one empty line
  SceneManager::LoadScene("Hint");
  auto* hint = make("Hint")->AddComponent<Hint>();
  hint->_text = label("HintText");
  until(0.05f);
  EXPECT_EQ(hint->_text->text, "");
  // An empty line is held for its two seconds like any other, so the scene must not leave early
  // for want of text.
  until(1.9f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Hint");
  until(2.3f);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(g.gameOverType, 0);
  EXPECT_EQ(g.hp, 2) << "going back costs no heart";
}

TEST_F(StorySceneTest, TheHintIsFollowedByTheDrawingOrPlaceItsLevelAsksFor) {
  struct Case {
    const char* failed;
    const char* next;
  };
  for (const Case& c : std::vector<Case>{{"BeforeEnd", "HintGameOver"},
                                         {"SceneDrag0", "HintSceneDrag0"},
                                         {"Rain", "HintRain"},
                                         {"Bicycle2", "HintTunnel"},
                                         {"Bridge", "HintStars"},
                                         {"Wash", "HintWash"},
                                         {"Clothing", "HintClothing"},
                                         {"SceneHands", "HintHands"},
                                         {"Callendar", "HintCallendar"},
                                         {"Crane", "HintCrane"}}) {
    EXPECT_EQ(Hint::followUpScene(c.failed), std::optional<std::string>(c.next)) << c.failed;
  }
  EXPECT_EQ(Hint::followUpScene("Kitchen"), std::nullopt);
  std::set<std::string> places;
  // This level draws one of three places at random. With an even draw, 40 tries miss one of them
  // about three times in ten million. A draw without a scene would add an empty string and fail
  // the comparison.
  for (int i = 0; i < 40; ++i) places.insert(Hint::followUpScene("Picture").value_or(""));
  EXPECT_EQ(places, (std::set<std::string>{"HintWork0", "HintLetter", "HintTube"}));
}

TEST_F(StorySceneTest, TheTutorialShowsItsLinesThenOpensTheFirstLevel) {
  const std::vector<std::string> lines = LineShow::split(tr("Tutorial.Text"));
  // The times below rest on five lines: each line more or less would move the end by 6 s.
  ASSERT_EQ(lines.size(), 5u);
  SceneManager::LoadScene("Tutorial");
  auto* tutorial = make("Tutorial")->AddComponent<Tutorial>();
  tutorial->_centerText = label("Center");
  until(3.9f);
  EXPECT_EQ(tutorial->_centerText->text, lines[0]);
  until(5.5f);  // a 1 s fade-out, then the second line fading in
  EXPECT_EQ(tutorial->_centerText->text, lines[1]);
  // 27.8 and 28.3 enclose the end at 4 + 4 × 6 = 28 s. The sum has no fade-in before the first
  // line and no fade-out after the last.
  until(27.8f);  // 4 s + four times (1 s + 1 s + 4 s)
  EXPECT_EQ(SceneManager::activeSceneName(), "Tutorial");
  until(28.3f);
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneGetUp0");
  EXPECT_EQ(game().currentLevelID(), 2);
}

// Skip skips the whole opening, the tutorial's lines included; the opening's own end opens the
// tutorial when it is on.
TEST_F(StorySceneTest, SkipSkipsTheWholeOpeningAndItsEndOpensTheTutorial) {
  struct Case {
    bool tutorial;
    bool skipped;
    const char* next;
  };
  for (const Case& c : {Case{true, true, "SceneGetUp0"}, Case{false, true, "SceneGetUp0"},
                        Case{true, false, "Tutorial"}, Case{false, false, "SceneGetUp0"}}) {
    SCOPED_TRACE(std::string(c.tutorial ? "tutorial on, " : "tutorial off, ") +
                 (c.skipped ? "skipped" : "to the end"));
    GlobalObject& g = game();
    // The game and the preferences carry over from case to case, so what the checks read is set
    // back first. FirstLaunch must be "yes" again for the "no" below to be this pass's own write.
    g.tutorialOn = c.tutorial;
    g.setCurrentLevelID(0);
    prefs().SetString("FirstLaunch", "yes");
    SceneManager::LoadScene("Introduction");
    GameObject* o = make("Introduction");
    // Kept inactive until the label and the button are assigned, so that nothing run on activation
    // meets an empty reference.
    o->SetActive(false);
    auto* intro = o->AddComponent<Introduction>();
    intro->tSkip = label("SkipLabel");
    GameObject* skip = make("Skip");
    skip->SetActive(false);
    intro->btnSkip = skip->handle();
    o->SetActive(true);
    run(1);
    EXPECT_EQ(intro->tSkip->text, tr("Video.Skip"));
    EXPECT_TRUE(skip->activeSelf());
    EXPECT_EQ(prefs().GetString("FirstLaunch"), "no");
    // A search backwards from position 0 can match only at the very start, so this tests for a
    // prefix and lets the rest of the name vary.
    EXPECT_EQ(g.curBGMName.rfind("Beginning", 0), 0u);

    const Handle<GameObject> scene = o->handle();
    if (c.skipped)
      intro->OnClickedSkip();
    else
      intro->OnOpeningEnd();
    run(2);
    EXPECT_EQ(SceneManager::activeSceneName(), c.next);
    // The tutorial leaves the level at 0, as it sets the first level itself when it ends; the
    // other ways out set it to 2 at once.
    EXPECT_EQ(g.currentLevelID(), std::string(c.next) == "Tutorial" ? 0 : 2);
    // Removes this pass's introduction before the next case builds its own.
    Destroy(scene);
    run(1);
  }
}

// The tutorial's next line comes at a tap instead of after the hold; its Skip opens the level.
TEST_F(StorySceneTest, ATapShowsTheTutorialsNextLineAndSkipOpensTheFirstLevel) {
  const std::vector<std::string> lines = LineShow::split(tr("Tutorial.Text"));
  SceneManager::LoadScene("Tutorial");
  auto* tutorial = make("Tutorial")->AddComponent<Tutorial>();
  tutorial->_centerText = label("Center");
  until(1.0f);
  EXPECT_EQ(tutorial->_centerText->text, lines[0]);
  // The tap ends at 1.1 s and the fade-out about 1 s later, so the second line is there at 2.2 s.
  // Left alone it would come at 4 + 1 = 5 s.
  tapScene();
  until(1.1f + 1.1f);  // the 1 s fade-out, then the next line fading in
  EXPECT_EQ(tutorial->_centerText->text, lines[1]) << "three seconds before its time";
  // The second line has faded in by about 3.1 s, so this tap falls in its hold, as the first tap
  // did.
  until(3.5f);
  tapScene();
  until(3.6f + 1.1f);
  EXPECT_EQ(tutorial->_centerText->text, lines[2]);
  EXPECT_EQ(SceneManager::activeSceneName(), "Tutorial");
  tutorial->OnClickedSkip();
  run(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneGetUp0");
  EXPECT_EQ(game().currentLevelID(), 2);
}

// A drawing-hint scene's object with its animation, started.
template <class H>
Animator* drawingHint() {
  // nlohmann makes an object of a brace list of string-keyed pairs, and the further braces round
  // it make an array of one entry. DrawId is declared here so that the hint has a parameter to set
  // and the test one to read.
  const nlohmann::json doc = {{"parameters", {{{"name", "DrawId"}, {"type", "int"}}}},
                              {"states", {{{"name", "Idle"}}}}};
  GameObject* o = GameObject::Create("Hint").get();
  o->SetActive(false);
  o->AddComponent<H>();
  auto* a = o->AddComponent<Animator>();
  a->controller = AnimatorController::parse(doc, "hint.controller.json");
  o->SetActive(true);
  return a;
}

TEST_F(StorySceneTest, EachDrawingHintShowsTheVariantOfItsOwnDrawing) {
  // The order is the rule under test: the first hint listed below reads slot 0, the fifth,
  // HintWash, reads slot 4 and must show 5.
  game().drawState = {1, 2, 0, 2, 5, 3, 1};
  const std::vector<Animator*> animators = {
      drawingHint<HintSceneDrag0>(), drawingHint<HintRain>(), drawingHint<HintTunnel>(),
      drawingHint<HintStars>(),      drawingHint<HintWash>(), drawingHint<HintClothing>(),
      drawingHint<HintHands>()};
  run(1);
  std::vector<int> shown;
  for (Animator* a : animators) shown.push_back(a->GetInteger("DrawId"));
  EXPECT_EQ(shown, game().drawState);
}

TEST_F(StorySceneTest, APictureHintReturnsToTheGameOverScreenAfterTwoSeconds) {
  game().hp = 2;
  SceneManager::LoadScene("HintLetter");
  make("HintLetter")->AddComponent<HintLetter>();
  // The looks at 1.9 and 2.2 s enclose the two-second hold; hp is compared afterwards because this
  // way back costs no heart either.
  until(1.9f);
  EXPECT_EQ(SceneManager::activeSceneName(), "HintLetter");
  until(2.2f);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(game().hp, 2);
}

class SceneTextTest : public StorySceneTest {
 protected:
  // The story-text scene of the row, with its fader and its animation.
  SceneText* open(int row) {
    game().setCurrentLevelID(row);
    SceneManager::LoadScene("Text");
    GameObject* o = make("Text");
    o->SetActive(false);
    o->AddComponent<SceneFadeInOut>();
    animator = o->AddComponent<Animator>();
    // The single state has no transitions, so setting FadeOut leads nowhere and the tests can see
    // the flag while the scene stays open.
    const nlohmann::json doc = {{"parameters", {{{"name", "FadeOut"}, {"type", "bool"}}}},
                                {"states", {{{"name", "Idle"}}}}};
    animator->controller = AnimatorController::parse(doc, "text.controller.json");
    auto* text = o->AddComponent<SceneText>();
    text->_poetry = label("Poetry");
    // Old text on the label, so that an empty label later proves the scene cleared it.
    text->_poetry->text = "left over";
    text->_completion = label("Completion");
    o->SetActive(true);
    return text;
  }

  Animator* animator = nullptr;
};

TEST_F(SceneTextTest, APoemWhoseMonologueWasNotFoundIsPassedOverAtOnce) {
  GlobalObject& g = game();
  const int row = 15;  // the second story text, poem 1
  ASSERT_EQ(g.levels[row].enterTimes, 1);
  // The other slots hold the opposite of slot 3, here and in the test of the found monologue, so
  // reading a wrong slot would give the wrong outcome in both.
  g.monologState.assign(27, -1);
  g.monologState[3] = 1;  // its icon still shown: not found
  g.score = 44;
  SceneText* text = open(row);
  run(1);
  EXPECT_EQ(text->_poetry->text, "");
  EXPECT_FALSE(text->_poetry->gameObject().activeSelf());
  EXPECT_EQ(g.currentLevelID(), row + 1) << "the next row is asked for in the first frame";
  // The next row is set in the first frame, but the scene change is looked for two frames later.
  // Passing over must leave the score, the row's completion and the achievement untouched.
  run(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Balloon");
  EXPECT_EQ(g.score, 44);
  EXPECT_FALSE(g.levelCompletion[row]);
  EXPECT_EQ(prefs().GetInt("ACH_MONOLOGUE2"), 0);
}

TEST_F(SceneTextTest, TheCompletionsColonIsFullWidthOnlyInChinese) {
  for (const auto& [code, separator] : std::vector<std::pair<std::string, std::string>>{
           {"en", " : "}, {"zh-CN", " ： "}, {"zh-TW", " ： "}}) {
    LocalisationService::instance().ChangeLanguage(code);
    EXPECT_EQ(SceneText::completionSeparator(), separator) << code;
  }
  // The service is shared by the whole process, and the next test expects the English colon.
  LocalisationService::instance().ChangeLanguage("en");
}

TEST_F(SceneTextTest, AFoundMonologueShowsItsPoemAndTheCompletion) {
  GlobalObject& g = game();
  const int row = 15;
  g.monologState.assign(27, 1);
  g.monologState[3] = -1;                                     // group 1 found
  // Rows 2 to 14 are 13 rows, and 13 / 76 is 17.1 %. Row 15 is not counted yet when the label is
  // filled: 14 / 76 would show 18%.
  for (int r = 2; r <= 14; ++r) g.levelCompletion[r] = true;  // 13 of 76
  const std::vector<std::string> lines = LineShow::split(tr("Text.Text1"));
  SceneText* text = open(row);
  run(1);
  EXPECT_EQ(prefs().GetInt("ACH_MONOLOGUE2"), 100);
  EXPECT_EQ(text->_completion->text, tr("Completion") + " : 17%")
      << "English takes the plain colon";
  EXPECT_EQ(text->_poetry->text, "") << "the first line waits 1.5 s";
  until(1.6f);
  EXPECT_EQ(text->_poetry->text, lines[0]);
  EXPECT_EQ(SceneManager::activeSceneName(), "Text");
  EXPECT_FALSE(animator->GetBool("FadeOut"));
  // The first line waits 1.5 s and holds 1 s; each further line takes 1.5 s, fades included; 0.2 s
  // is margin. Four lines would give 1.5 + 1 + 4.5 + 0.2 = 7.2 s.
  until(1.5f + 1.0f + (lines.size() - 1) * 1.5f + 0.2f);
  EXPECT_EQ(text->_poetry->text, lines.back());
  EXPECT_TRUE(animator->GetBool("FadeOut"));
  EXPECT_EQ(SceneManager::activeSceneName(), "Text") << "the animation ends the scene";
}

// A tap while a line of the poem shows turns to the next line; it is counted, and it is no
// wrong tap.
TEST_F(SceneTextTest, ATapTurnsThePoemsLine) {
  GlobalObject& g = game();
  g.monologState.assign(27, 1);
  g.monologState[3] = -1;
  const std::vector<std::string> lines = LineShow::split(tr("Text.Text1"));
  // With three lines the tap turns to a middle line, so the poem's ending plays no part here.
  ASSERT_GE(lines.size(), 3u);
  SceneText* text = open(15);
  until(1.7f);
  ASSERT_EQ(text->_poetry->text, lines[0]);
  // Compared as a difference, so the count the game starts with does not matter.
  const int taps = g.tap;
  tapScene();
  // Without the tap the second line would come only at about 1.5 + 1 + 0.25 = 2.75 s, so seeing it
  // at 2.1 s is the tap's doing.
  until(1.8f + 0.3f);  // the 0.25 s fade-out, then the next line
  EXPECT_EQ(text->_poetry->text, lines[1]);
  EXPECT_EQ(g.tap, taps + 1);
  EXPECT_TRUE(events("wrong_tap").empty());
  EXPECT_FALSE(g.isShaking);
}

}  // namespace
}  // namespace tess::test
