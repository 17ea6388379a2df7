// The in-level display: its start-up (bar sized and hidden, overlay black, tap label), pause and
// resume through its buttons (time scale, music and effects, blur, listener, touch blocking, the
// buttons shown, the interstitial of kind 4 on every pause and never on resume), the home button
// costing a heart after its warning, the hearts left, the centre text's fade, and the step bar's
// animation.
#include <memory>

#include "core/Toast.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameButtons.h"
#include "play/Progress.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// Builds the smallest scene the display can work in: a camera with blur and listener, and a canvas
// holding the buttons, texts, bar and overlay that a real scene would link to it.
class GameButtonsTest : public SceneChainTest {
 protected:
  void SetUp() override {
    SceneChainTest::SetUp();
    auto recording = std::make_unique<RecordingHost>();
    // The plain pointer has to be taken before the move, which leaves the unique_ptr empty. It
    // serves to read the recorded calls and must not be used once TearDown has replaced the host.
    host = recording.get();
    NativeHost::setCurrent(std::move(recording));

    GameObject* eye = make("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    blur = eye->AddComponent<FastBlur>();
    ear = eye->AddComponent<AudioListener>();

    GameObject* canvas = make("Canvas");
    // Kept inactive while the fields are filled, so the display does not wake before its buttons
    // and texts are linked. Activating the canvas at the end starts it.
    canvas->SetActive(false);
    canvas->AddComponent<Canvas>();
    display = canvas->AddComponent<GameButtons>();
    display->PauseButton = button(canvas, "Pause", true);
    // Only Resume starts hidden, which is the state of a running game; pausing swaps the three.
    display->ResumeButton = button(canvas, "Resume", false);
    display->HomeButton = button(canvas, "Home", true);
    display->tapText = element(canvas, "Tap")->AddComponent<Text>()->handle<Text>();
    display->hpText = element(canvas, "Hearts")->AddComponent<Text>()->handle<Text>();
    GameObject* bar = element(canvas, "Progress");
    bar->AddComponent<Image>();
    // A scale that is plainly not 1, so that the start-up check can see it being reset.
    bar->transform().setLocalScale({0.3f, 2.0f, 1.0f});
    display->progress = bar->handle();
    GameObject* overlay = element(canvas, "WhiteScreen");
    // Starts without catching touches, so the pause test can see it switched on and off again.
    overlay->AddComponent<Image>()->raycastTarget = false;
    display->whiteScreen = overlay->handle();
    GameObject* center = element(canvas, "TextCenter");
    center->AddComponent<Text>();
    center->SetActive(false);
    display->textCenter = center->handle();
    // Set before the canvas wakes, as the start-up test expects this number in the tap label.
    game().tap = 7;
    canvas->SetActive(true);
    run(1);
  }

  void TearDown() override {
    // The time scale is shared by the whole program. A test that ends or fails while paused would
    // otherwise leave the next one with its time standing still.
    Time::setTimeScale(1.0f);
    NativeHost::setCurrent(nullptr);
    SceneChainTest::TearDown();
  }

  GameObject* element(GameObject* parent, const std::string& name) {
    GameObject* o = make(name, parent);
    o->AddComponent<RectTransform>();
    return o;
  }

  Handle<Button> button(GameObject* parent, const std::string& name, bool shown) {
    GameObject* o = element(parent, name);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    // Set last, after the Image and the Button are in place; a hidden button still gives a usable
    // handle.
    o->SetActive(shown);
    return b->handle<Button>();
  }

  // Reads the button's own flag, whatever the state of the canvas above it.
  bool shown(const Handle<Button>& b) const { return b->gameObject().activeSelf(); }
  // Counts the calls whose whole argument list is this one kind, so interstitials of other kinds
  // do not disturb the number.
  size_t interstitials(int kind) const {
    size_t n = 0;
    for (const HostCall& c : host->callsTo("displayInterstitial"))
      if (c.args == HostArgs{kind}) ++n;
    return n;
  }

  RecordingHost* host = nullptr;
  FastBlur* blur = nullptr;
  AudioListener* ear = nullptr;
  GameButtons* display = nullptr;
};

TEST_F(GameButtonsTest, StartUpSizesAndHidesTheBarBlackensTheOverlayAndShowsTheTaps) {
  EXPECT_EQ(GameButtons::self.get(), display);
  auto* rect = display->progress->GetComponent<RectTransform>();
  // The bar's width is 758 scaled by the screen's width over its height: 1080 by 1920 would give
  // 758 / 1920 * 1080 = 426.375.
  EXPECT_NEAR(rect->sizeDelta.x,
              758.0f / static_cast<float>(Screen::height()) * static_cast<float>(Screen::width()),
              1e-3f);
  EXPECT_FALSE(display->progress->activeSelf());
  EXPECT_EQ(display->progress->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(display->whiteScreen->GetComponent<Image>()->color, Color(0, 0, 0, 1));
  // Built with tr(), so the check holds in whichever language the test runs.
  EXPECT_EQ(display->tapText->text, tr("Tap") + " : 7");

  Destroy(&display->gameObject());
  // The destroyed display is given a frame to go before the static handle is read.
  run(1);
  EXPECT_FALSE(GameButtons::self) << "a display that is gone is not reached";
}

TEST_F(GameButtonsTest, PauseStopsTheGameAndResumeBringsItBack) {
  GlobalObject& g = game();
  // Music has to be playing first, or there would be no source to pause and no run clock to stop.
  g.PlayBGM("background", 0.0f, true);
  AudioSource* music = g.audioBGM.get();
  ASSERT_NE(music, nullptr);

  // Invoked directly and not through a touch, so the overlay that blocks touches plays no part in
  // these steps.
  display->PauseButton->onClick.Invoke();
  EXPECT_TRUE(g.isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(music->isPaused());
  EXPECT_FALSE(g.isPlayingGame()) << "the run clock stops with the music";
  EXPECT_TRUE(g.effectAudioSource->isPaused());
  EXPECT_FLOAT_EQ(blur->blurSize, 8.0f);
  EXPECT_EQ(blur->iterations, 2);
  EXPECT_FALSE(ear->enabled());
  EXPECT_TRUE(display->whiteScreen->GetComponent<Image>()->raycastTarget);
  EXPECT_TRUE(shown(display->ResumeButton));
  EXPECT_FALSE(shown(display->PauseButton));
  EXPECT_FALSE(shown(display->HomeButton));
  EXPECT_EQ(interstitials(4), 1u);

  // Frames still run at time scale 0, but each adds nothing to game time, so the two readings must
  // be equal.
  const double gameTime = Time::time();
  run(10);
  EXPECT_DOUBLE_EQ(Time::time(), gameTime) << "game time stands still while paused";

  display->ResumeButton->onClick.Invoke();
  EXPECT_FALSE(g.isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(music->isPaused());
  EXPECT_TRUE(g.isPlayingGame());
  EXPECT_FALSE(g.effectAudioSource->isPaused());
  EXPECT_FLOAT_EQ(blur->blurSize, 0.0f);
  EXPECT_EQ(blur->iterations, 1);
  EXPECT_TRUE(ear->enabled());
  EXPECT_FALSE(display->whiteScreen->GetComponent<Image>()->raycastTarget);
  EXPECT_FALSE(shown(display->ResumeButton));
  EXPECT_TRUE(shown(display->PauseButton));
  EXPECT_TRUE(shown(display->HomeButton));
  EXPECT_EQ(interstitials(4), 1u) << "resuming asks for nothing";

  // Called without a button this time: one call pauses and the next resumes, with the same single
  // request on the pause.
  display->PauseSwitch();
  EXPECT_TRUE(g.isPaused);
  EXPECT_EQ(interstitials(4), 2u) << "every pause asks again";
  display->PauseSwitch();
  EXPECT_FALSE(g.isPaused);
}

TEST_F(GameButtonsTest, TheHomeButtonsFirstTapOnlyWarnsThatLeavingCostsAHeart) {
  GlobalObject& g = game();
  g.hp = 2;
  display->HomeButton->onClick.Invoke();
  run(1);
  EXPECT_EQ(g.hp, 2);
  EXPECT_EQ(g.deadCount, 0);
  // The warning hangs on the game's own object, not on the display, so it is looked up there.
  Toast* toast = Toast::shown(g.gameObject());
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), tr("Level.LeaveWarning"));
  EXPECT_NE(SceneManager::activeSceneName(), "GameOver");
}

TEST_F(GameButtonsTest, ATapAfterTheWarningHasGoneWarnsAgain) {
  GlobalObject& g = game();
  g.hp = 2;
  display->HomeButton->onClick.Invoke();
  // A little over two seconds. The next check makes sure that the warning has really gone before
  // the second tap.
  run(130);  // longer than the warning shows
  EXPECT_EQ(Toast::shown(g.gameObject()), nullptr);
  display->HomeButton->onClick.Invoke();
  EXPECT_EQ(g.hp, 2) << "a tap long after the warning is a first tap again";
  EXPECT_NE(Toast::shown(g.gameObject()), nullptr);
}

TEST_F(GameButtonsTest, TheHeartsLeftFollowTheGameState) {
  GlobalObject& g = game();
  g.hp = 4;
  run(1);
  EXPECT_EQ(display->hpText->text, "4");
  // A second value shows that the text is refreshed as the game runs and not just filled in once
  // at the start.
  g.hp = 5;
  run(1);
  EXPECT_EQ(display->hpText->text, "5");
}

TEST_F(GameButtonsTest, TheHomeButtonsSecondTapCostsAHeartLikeAFailure) {
  GlobalObject& g = game();
  g.hp = 2;
  g.deadCount = 0;
  // Half speed, so that the 1 expected after leaving shows a real reset of the time scale.
  Time::setTimeScale(0.5f);
  display->HomeButton->onClick.Invoke();
  // One frame only, so the warning is still up when the second tap comes; that is what makes it
  // count as leaving.
  run(1);
  display->HomeButton->onClick.Invoke();
  // Read before another frame runs: the heart is gone at once, while the scene change gets two
  // more frames.
  EXPECT_EQ(g.hp, 1);
  EXPECT_EQ(g.deadCount, 1);
  EXPECT_EQ(g.gameOverType, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  run(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
}

TEST_F(GameButtonsTest, OnGameOverTakesThePauseButtonsPictureAway) {
  display->OnGameOver();
  EXPECT_FALSE(display->PauseButton->GetComponent<Image>()->enabled());
}

TEST_F(GameButtonsTest, TheCentreTextFadesInThenOutAndHides) {
  run(1, 0.125f);  // the routine's first step counts the frame it is started in
  display->UpdateTextCenterFadeInOut("Well done");
  Text* text = display->textCenter->GetComponent<Text>();
  EXPECT_TRUE(display->textCenter->activeSelf());
  EXPECT_EQ(text->text, "Well done");
  // Checked before a frame has passed, so the text is already shown but still fully clear.
  EXPECT_EQ(text->color, Color(0, 0, 0, 0));
  run(1, 0.125f);
  // 0.125 s is half of the 0.25 s fade-in, hence 0.5. The same 0.5 two frames later lies on the
  // way down.
  EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
  run(2, 0.125f);  // turned: 0.25 s of fade-in, then the fade-out starts at 1
  EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
  // The first of these frames takes up the last 0.125 s of the fade-out; the second leaves room
  // for the routine to hide the object.
  run(2, 0.125f);
  EXPECT_FALSE(display->textCenter->activeSelf());
  EXPECT_EQ(text->color, Color(0, 0, 0, 0));
}

class ProgressTest : public SceneChainTest {
 protected:
  // Makes an active bar, sets its number of steps before the first frame and runs that frame, so
  // the start-up is over when a test begins.
  Progress* bar(int max) {
    GameObject* o = make("Bar");
    o->AddComponent<RectTransform>();
    o->AddComponent<Image>();
    auto* p = o->AddComponent<Progress>();
    p->_maxProgress = max;
    run(1);
    return p;
  }
  // The horizontal scale is the filled share of the track, from 0 to 1.
  static float scale(Progress* p) { return p->transform().localScale().x; }
  static float alpha(Progress* p) { return p->GetComponent<Image>()->color.a; }
};

TEST_F(ProgressTest, FirstActiveTheBarRaisesItsEventAndHidesItsImage) {
  GameObject* o = make("Bar");
  // Inactive until the listener is added; the event is raised once and would be missed by a later
  // listener.
  o->SetActive(false);
  o->AddComponent<RectTransform>();
  o->AddComponent<Image>();
  auto* p = o->AddComponent<Progress>();
  int raised = 0;
  p->onStart.AddListener([&](const Value&) { ++raised; });
  o->SetActive(true);
  run(1);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(o->GetComponent<Image>()->enabled());
}

TEST_F(ProgressTest, AnUpdateGrowsFromTheLastStepHoldsThenFades) {
  Progress* p = bar(4);
  run(1, 0.25f);  // the routine's first step counts the frame it is started in
  p->UpdateProgress(2);
  EXPECT_FLOAT_EQ(scale(p), 0.25f) << "from (2 - 1) / 4";
  EXPECT_FLOAT_EQ(alpha(p), 0.0f);
  run(2, 0.25f);
  // Half of the one-second grow: midway from 0.25 to 0.5 is 0.375, and midway from 0 to 0.7 is
  // 0.35.
  EXPECT_NEAR(scale(p), 0.375f, 1e-4f);
  EXPECT_NEAR(alpha(p), 0.35f, 1e-4f);
  run(2, 0.25f);
  EXPECT_FLOAT_EQ(scale(p), 0.5f);
  EXPECT_NEAR(alpha(p), 0.7f, 1e-4f);
  run(4, 0.25f);  // held for a second
  EXPECT_NEAR(alpha(p), 0.7f, 1e-4f);
  // The fade takes eight of these twelve frames. The spare ones and the wide tolerance keep the
  // check free of the exact frame it ends on.
  run(12, 0.25f);  // faded over two seconds
  EXPECT_NEAR(alpha(p), 0.0f, 0.1f);
  EXPECT_FLOAT_EQ(scale(p), 0.5f) << "the scale stays at the end";
}

TEST_F(ProgressTest, NegativeValuesAndAResetShowNoBarOutsideTheTrack) {
  // The grow to no steps starts one step below zero, which would mirror the bar out of its track.
  Progress* p = bar(4);
  p->UpdateProgress(-3);
  // The value is held at 0, so the grow would start from (0 - 1) / 4 = -0.25. The loop checks that
  // the scale stays at 0 over 1.5 s, longer than the whole grow.
  EXPECT_EQ(p->_progressValue, 0);
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_FLOAT_EQ(scale(p), 0.0f) << "frame " << frame;
    run(1, 0.25f);
  }

  p->ResetProgress(5);
  EXPECT_EQ(p->_maxProgress, 5);
  EXPECT_TRUE(p->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(scale(p), 0.0f);
  // With five steps the grow runs from (1 - 1) / 5 = 0 to 1 / 5 = 0.2, and the five frames below
  // cover its full second.
  p->UpdateProgress(1);
  EXPECT_FLOAT_EQ(scale(p), 0.0f) << "the first step grows from the track's left end";
  run(5, 0.25f);
  EXPECT_FLOAT_EQ(scale(p), 0.2f);
}

TEST_F(ProgressTest, ASecondUpdateRestartsTheAnimationAndAFinishedBarIgnoresUpdates) {
  Progress* p = bar(2);
  p->UpdateProgress(1);
  run(2, 0.25f);
  // Comes halfway through the first grow. The new one begins at (2 - 1) / 2 = 0.5 and clear again,
  // not from where the bar stood.
  p->AddProgress(1);
  EXPECT_EQ(p->_progressValue, 2);
  EXPECT_FLOAT_EQ(scale(p), 0.5f) << "restarted from the new value's start";
  EXPECT_FLOAT_EQ(alpha(p), 0.0f);

  // Once this flag is set, an update is dropped before it reaches the value, which therefore stays
  // at 2.
  p->_progressFinished = true;
  p->UpdateProgress(0);
  EXPECT_EQ(p->_progressValue, 2);
}

}  // namespace
}  // namespace tess::test
