// The loop every level controller shares: the time limit from the difficulty value, the running
// score and no time-out, one touch read per frame by the rules of the platform, taps over the
// display or during a shake ignored, every other tap counted, the collectibles offered the tap
// before the level (monologue, heart, secret item), and wrong taps.
#include <string>
#include <vector>

#include "core/TouchTaker.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/Difficulty.h"
#include "play/GameButtons.h"
#include "play/LevelController.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// A level whose own tap step writes the touch down and accepts it or not.
struct TapLevel : LevelController {
  // Filled before the answer is given, so its size counts the taps that reached the level's own
  // step, refused ones included.
  std::vector<glm::vec3> taps;
  // The answer OnTap gives. When it is false, the tap is reported as a wrong_tap event.
  bool accepts = true;
  bool OnTap(const glm::vec3& touchPos) override {
    taps.push_back(touchPos);
    return accepts;
  }
  using LevelController::levelLost;
  using LevelController::levelWon;
};

// A collectible spot of one kind that takes every touch, or none.
struct Spot : Behaviour, TouchTaker {
  TouchTakerKind kind = TouchTakerKind::Monolog;
  bool takes = true;
  // Raised whether or not the touch is taken, so 0 means that an earlier kind in the order ended
  // the search.
  int offered = 0;
  TouchTakerKind touchKind() const override { return kind; }
  // Ignores the position, so a tap anywhere can be taken and only the order of the kinds decides
  // which spot gets it.
  bool takeTouch(const glm::vec3&) override {
    ++offered;
    return takes;
  }
};

class LevelLoopTest : public SceneChainTest {
 protected:
  // A level root with its difficulty (stored value v) and a display with a tap label.
  TapLevel* level(float v = 0.0f, float minimum = 20.0f, float maximum = 240.0f) {
    // Stored under the key the Difficulty below uses, and before the root goes active, because the
    // time limit is worked out from it at start.
    prefs().SetFloat("Kitchen", v);
    GameObject* canvas = make("Canvas");
    canvas->AddComponent<Canvas>();
    display = canvas->AddComponent<GameButtons>();
    GameObject* label = make("Tap", canvas);
    label->AddComponent<RectTransform>();
    display->tapText = label->AddComponent<Text>()->handle<Text>();

    GameObject* root = make("Kitchen");
    // Held inactive until the key, both durations and the canvas are set, since the controller
    // reads them when it starts.
    root->SetActive(false);
    root->AddComponent<Difficulty>()->key = "Kitchen";
    auto* c = root->AddComponent<TapLevel>();
    c->minGameDuration = minimum;
    c->maxGameDuration = maximum;
    c->_canvas = canvas->handle();
    root->SetActive(true);
    return c;
  }

  Spot* spot(GameObject* parent, TouchTakerKind kind, bool takes = true) {
    auto* s = make("Spot", parent)->AddComponent<Spot>();
    s->kind = kind;
    s->takes = takes;
    return s;
  }

  // Only queues the event; the level sees it in the next run(). The default point lies well away
  // from the middle of the screen, where one test puts a button.
  static void click(float x = 300.0f, float y = 400.0f) {
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, {x, y}});
  }
  // Without the release the button stays held, and a later press would not count as a new tap.
  static void release(float x = 300.0f, float y = 400.0f) {
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, {x, y}});
  }
  // One tap of the mouse: down in one frame, up in the next.
  void tapOnce() {
    click();
    run(1);
    release();
    run(1);
  }

  GameButtons* display = nullptr;
};

TEST_F(LevelLoopTest, TheTimeLimitFollowsTheDifficultyValue) {
  struct Case {
    float v, minimum, maximum, expected;
  };
  // The limit falls in a straight line from the maximum at value 0 to the minimum at value 1. For
  // 0.2 between 10 and 60 it is 60 - 0.2 * 50 = 50.
  for (const Case& c : std::vector<Case>{{0.0f, 20.0f, 240.0f, 240.0f},
                                         {1.0f, 20.0f, 240.0f, 20.0f},
                                         {0.5f, 20.0f, 240.0f, 130.0f},
                                         {0.2f, 10.0f, 60.0f, 50.0f}}) {
    SCOPED_TRACE(c.v);
    TapLevel* l = level(c.v, c.minimum, c.maximum);
    run(1);
    EXPECT_FLOAT_EQ(l->gameDuration, c.expected);
    // The limit is also copied into the shared game object, so both places have to agree.
    EXPECT_FLOAT_EQ(game().gameDuration, c.expected);
    // The old level must be gone before the next case, or two controllers would write the shared
    // duration.
    Destroy(&l->gameObject());
    run(1);
  }
}

TEST_F(LevelLoopTest, TheRunningScoreIsTenthsLeftAndZeroPastTheLimitWhileTheLevelGoesOn) {
  // Equal minimum and maximum fix the limit at 2 s whatever the difficulty value is.
  TapLevel* l = level(0.0f, 2.0f, 2.0f);
  run(1, 0.25f);  // Start, then 0.25 s in the first Update
  // 1.75 s are left, which is 17.5 tenths; the fraction is cut off, not rounded up.
  EXPECT_EQ(game().score, 17);
  run(1, 0.25f);
  EXPECT_EQ(game().score, 15);
  run(7, 0.25f);  // 2.25 s
  // The time left is now -0.25 s, so the score has to be held at zero instead of going to -2.
  EXPECT_EQ(game().score, 0);
  EXPECT_FALSE(l->_gameover) << "the time limit ends nothing";
  tapOnce();
  EXPECT_EQ(l->taps.size(), 1u) << "the level still takes taps";
}

TEST_F(LevelLoopTest, OneTouchIsReadByThePlatformsRule) {
  struct Case {
    const char* what;
    RuntimePlatform platform;
    std::vector<InputEvent> events;
    int frames;  // frames stepped after pushing the events
    size_t taps;
    // Compared only when a tap is expected, so rows with no taps leave it empty.
    glm::vec3 at;
  };
  const glm::vec2 p{200.0f, 700.0f};
  // The same event can count on one platform and not on another: a finger works on all three, the
  // mouse only on desktop. Rows that hold the press for 5 or 6 frames still expect one tap,
  // because only the moment of going down counts.
  const std::vector<Case> cases = {
      {"desktop: the left button going down",
       RuntimePlatform::Desktop,
       {{InputEvent::Kind::MouseDown, 0, p}},
       1,
       1,
       {200.0f, 700.0f, 0.0f}},
      {"desktop: a held button is not a new tap",
       RuntimePlatform::Desktop,
       {{InputEvent::Kind::MouseDown, 0, p}},
       5,
       1,
       {200.0f, 700.0f, 0.0f}},
      {"desktop: the right button",
       RuntimePlatform::Desktop,
       {{InputEvent::Kind::MouseDown, 1, p}},
       1,
       0,
       {}},
      {"desktop: a finger on a touch screen works the left button",
       RuntimePlatform::Desktop,
       {{InputEvent::Kind::FingerDown, 0, p}},
       1,
       1,
       {200.0f, 700.0f, 0.0f}},
      {"android: the first finger's began phase",
       RuntimePlatform::Android,
       {{InputEvent::Kind::FingerDown, 0, p}},
       1,
       1,
       {200.0f, 700.0f, 0.0f}},
      {"android: a finger held down is one tap",
       RuntimePlatform::Android,
       {{InputEvent::Kind::FingerDown, 0, p}},
       6,
       1,
       {200.0f, 700.0f, 0.0f}},
      {"iphone: the first finger's began phase",
       RuntimePlatform::IPhonePlayer,
       {{InputEvent::Kind::FingerDown, 0, p}},
       1,
       1,
       {200.0f, 700.0f, 0.0f}},
      {"android: the mouse",
       RuntimePlatform::Android,
       {{InputEvent::Kind::MouseDown, 0, p}},
       1,
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::setPlatform(c.platform);
    TapLevel* l = level();
    run(1);
    for (const InputEvent& e : c.events) Input::pushEvent(e);
    run(c.frames);
    // An ASSERT, because taps[0] is read below and must exist.
    ASSERT_EQ(l->taps.size(), c.taps);
    if (c.taps > 0) {
      EXPECT_EQ(l->taps[0], c.at);
    }
    // Lifts both mouse buttons and the finger, whichever of them this row pressed, so that nothing
    // is still held when the next row begins.
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, p});
    Input::pushEvent({InputEvent::Kind::MouseUp, 1, p});
    Input::pushEvent({InputEvent::Kind::FingerUp, 0, p});
    run(2);
    Destroy(&l->gameObject());
    run(1);
  }
}

TEST_F(LevelLoopTest, ATapOverTheDisplayOrDuringAShakeIsNeitherCountedNorHandled) {
  TapLevel* l = level();
  GameObject* button = make("PauseButton", &display->gameObject());
  auto* rect = button->AddComponent<RectTransform>();
  rect->anchoredPosition = {0.0f, 0.0f};
  // Centred on the screen middle (540, 960), the button covers x from 440 to 640 and y from 860 to
  // 1060.
  rect->sizeDelta = {200.0f, 200.0f};
  // The image is what the touch hits; without a graphic the button's area would not block the tap.
  button->AddComponent<Image>();
  run(1);
  GlobalObject& g = game();
  const int before = g.tap;

  click(540.0f, 960.0f);  // the middle of the screen, on the button
  run(1);
  release(540.0f, 960.0f);
  run(1);
  EXPECT_EQ(g.tap, before);
  EXPECT_TRUE(l->taps.empty());

  // This tap is at the default point, clear of the button, so the shake alone is the reason it is
  // dropped.
  g.isShaking = true;
  tapOnce();
  EXPECT_EQ(g.tap, before);
  EXPECT_TRUE(l->taps.empty());
  // A dropped tap is not a mistake by the player either, so it leaves no wrong_tap event.
  EXPECT_TRUE(events("wrong_tap").empty());

  g.isShaking = false;
  // The same tap as during the shake, now taken, which shows that nothing else was blocking it.
  tapOnce();
  EXPECT_EQ(g.tap, before + 1);
  EXPECT_EQ(l->taps.size(), 1u);
}

TEST_F(LevelLoopTest, EveryCountedTapIsTracedAndShownOnTheDisplay) {
  level();
  run(1);
  // Cleared after the start-up frame so that the twelve taps give round numbers in the event and
  // on the label.
  game().tap = 0;
  for (int i = 0; i < 12; ++i) tapOnce();
  EXPECT_EQ(game().tap, 12);
  ASSERT_EQ(events("tap").size(), 12u);
  // The event carries the count after the tap has been added, so the last of twelve says 12, not
  // 11.
  EXPECT_EQ(events("tap").back()["count"], 12);
  EXPECT_EQ(display->tapText->text, tr("Tap") + " : 12");
}

TEST_F(LevelLoopTest, CollectiblesTakeTheTapFirstInTheirOrder) {
  struct Case {
    const char* what;
    bool monolog, heart, secret;  // which spots take a touch
    // In {1, 1, 0} the monologue refused, the heart took the touch and the secret item was never
    // asked.
    std::vector<int> offered;     // touches offered to monolog, heart, secret
    size_t levelTaps;
  };
  for (const Case& c :
       std::vector<Case>{{"the monologue first", true, true, true, {1, 0, 0}, 0},
                         {"then the heart", false, true, true, {1, 1, 0}, 0},
                         {"then the secret item", false, false, true, {1, 1, 1}, 0},
                         {"none: the level's own step", false, false, false, {1, 1, 1}, 1}}) {
    SCOPED_TRACE(c.what);
    TapLevel* l = level();
    GameObject* root = &l->gameObject();
    // Made in the reverse order, so the order of the kinds is not that of the objects.
    Spot* secret = spot(root, TouchTakerKind::SecretItem, c.secret);
    Spot* heart = spot(root, TouchTakerKind::HPBonus, c.heart);
    Spot* monolog = spot(root, TouchTakerKind::Monolog, c.monolog);
    run(1);
    const int before = game().tap;
    tapOnce();
    EXPECT_EQ(game().tap, before + 1) << "a collected tap is still counted";
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<int>{monolog->offered, heart->offered, secret->offered}), c.offered);
    EXPECT_EQ(l->taps.size(), c.levelTaps);
    // In the last row the level's own step accepts the tap by default, so even there no wrong tap
    // is reported.
    EXPECT_TRUE(events("wrong_tap").empty());
    Destroy(root);
    run(1);
  }
}

TEST_F(LevelLoopTest, ARefusedTapAndEveryTapAfterTheDecisionAreWrong) {
  TapLevel* l = level();
  run(1);
  l->accepts = false;
  tapOnce();
  ASSERT_EQ(events("wrong_tap").size(), 1u);
  EXPECT_EQ(events("wrong_tap")[0]["scene"], SceneManager::activeSceneName());
  run(30);  // a wrong tap's shake takes the taps of the next 0.45 s

  l->accepts = true;
  tapOnce();
  EXPECT_EQ(events("wrong_tap").size(), 1u);

  l->levelWon();
  EXPECT_TRUE(l->_gameover);
  EXPECT_NEAR(l->difficulty()->GetValue(), 0.2f, 1e-6f);
  ASSERT_EQ(events("level_won").size(), 1u);
  EXPECT_EQ(events("level_won")[0]["row"], game().currentLevelID());
  tapOnce();
  EXPECT_EQ(l->taps.size(), 2u) << "the own step is closed once the level is decided";
  EXPECT_EQ(events("wrong_tap").size(), 2u);
}

TEST_F(LevelLoopTest, ALostLevelEasesItsDifficulty) {
  TapLevel* l = level(0.5f);
  run(1);
  l->levelLost();
  EXPECT_TRUE(l->_gameover);
  // A loss takes 0.1 off, half of what a win adds, so 0.5 becomes 0.4.
  EXPECT_NEAR(l->difficulty()->GetValue(), 0.4f, 1e-6f);
  EXPECT_EQ(events("level_lost").size(), 1u);
}

}  // namespace
}  // namespace tess::test
