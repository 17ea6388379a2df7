// The first level, built in code: an orthographic camera over the alarm clock (left), the lamp
// (right) and the tutorial heart (above, a 3D target). Its start-up (music stopped, labels,
// tutorial or not), the clock switching on the run's music, the lamp winning the level,
// the tutorial heart, and the opening credits only in Chinese with music on.
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/Difficulty.h"
#include "play/SceneGetUp0.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// Builds the level by hand for each test: SetUp() places the camera, start() wires the level's
// objects and runs one frame, and tapAt() turns world points into mouse events. A test sets the
// state the level reads at start-up first, then calls start(), taps, and checks flags, labels,
// animator parameters and traced events.
class SceneGetUp0Test : public SceneChainTest {
 protected:
  void SetUp() override {
    SceneChainTest::SetUp();
    GameObject* eye = make("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.0f, 0.0f, -10.0f});
    // The size is half the view's height, so 10 units span 1920 pixels, or 192 per unit. tapAt()
    // relies on that scale and on the camera being centred on the origin, so change them together.
    eye->AddComponent<Camera>()->orthographicSize = 5.0f;
  }

  // The level, with the tutorial on or off, started by one frame.
  SceneGetUp0* start(bool tutorial) {
    GlobalObject& g = game();
    g.tutorialOn = tutorial;
    g.setCurrentLevelID(rowOf("SceneGetUp0"));
    GameObject* root = make("SceneGetUp0");
    // The root stays inactive until every field is wired, so the level does not start with empty
    // handles.
    root->SetActive(false);
    root->AddComponent<Difficulty>()->key = "SceneGetUp0";
    animator = root->AddComponent<Animator>();
    // Only the four parameters that the level sets and the tests read are declared; the single
    // Idle state has no clip or transition.
    const nlohmann::json doc = {{"parameters",
                                 {{{"name", "WaitClock"}, {"type", "bool"}},
                                  {{"name", "TurnOffClock"}, {"type", "bool"}},
                                  {{"name", "TurnOnLight"}, {"type", "bool"}},
                                  {{"name", "ShowTutorial"}, {"type", "bool"}}}},
                                {"states", {{{"name", "Idle"}}}}};
    animator->controller = AnimatorController::parse(doc, "getup0.controller.json");
    alarm = root->AddComponent<AudioSource>();
    alarm->clip = Resources::Load<AudioClip>("Audio/AlarmRing");
    // A looping clip does not run out by itself, so an alarm found silent has been stopped.
    alarm->loop = true;
    auto* level = root->AddComponent<SceneGetUp0>();

    level->_clock = box2D("Clock", {-2.0f, 0.0f});
    level->_light = box2D("Lamp", {2.0f, 0.0f});
    // The arrows and the ordinary heart start hidden, while the tutorial panel and tutorial heart
    // start visible. A check that finds one of them in the opposite state therefore proves that
    // the level switched it.
    level->_arrowClock = hidden("ArrowClock");
    level->_arrowLamp = hidden("ArrowLamp");
    level->_noTutorialhpBonus = hidden("Heart");
    level->_hpTutorial = make("HeartTutorial")->handle();
    GameObject* heart = make("TutorialHeart");
    heart->transform().setPosition({0.0f, 3.0f, 0.0f});
    // This target has a 3D collider, unlike the clock and lamp, so taps on it need a different
    // physics query.
    heart->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
    level->_tutorialHPBonus = heart->handle();
    level->_hpText = label("HeartCount");
    level->_hpTutorialText = label("HeartTutorialText");
    level->textIntroduce = make("Credits")->AddComponent<TextMesh>()->handle<TextMesh>();
    root->SetActive(true);
    run(1);
    return level;
  }

  Handle<GameObject> box2D(const std::string& name, glm::vec2 at) {
    GameObject* o = make(name);
    o->transform().setPosition({at, 0.0f});
    // One unit square: the clock at x = -2 takes taps from -2.5 to -1.5, well clear of the lamp
    // and the heart.
    o->AddComponent<BoxCollider2D>()->size = {1.0f, 1.0f};
    return o->handle();
  }
  Handle<GameObject> hidden(const std::string& name) {
    GameObject* o = make(name);
    o->SetActive(false);
    return o->handle();
  }
  Handle<Text> label(const std::string& name) {
    GameObject* o = make(name);
    o->AddComponent<RectTransform>();
    return o->AddComponent<Text>()->handle<Text>();
  }

  // A tap of the mouse at a world point of the picture (one unit is 192 pixels).
  void tapAt(float x, float y) {
    // The world origin is the middle of the 1080 x 1920 screen. The clock at (-2, 0) becomes pixel
    // (156, 960) and the heart at (0, 3) becomes (540, 1536).
    const glm::vec2 p{540.0f + x * 192.0f, 960.0f + y * 192.0f};
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, p});
    run(1);
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, p});
    run(1);
  }

  // Both are null until start() fills them, and each further start() points them at the newest
  // level.
  Animator* animator = nullptr;
  AudioSource* alarm = nullptr;
};

TEST_F(SceneGetUp0Test, StartUpStopsTheMusicAndSetsTheScoreAndLabels) {
  GlobalObject& g = game();
  // Music has to be playing before the level starts, or the check that start-up stops it would
  // prove nothing.
  g.PlayBGM("Beginning", 0.0f, false);
  g.hp = 4;
  SceneGetUp0* level = start(true);
  EXPECT_FALSE(g.isPlayingGame()) << "the introduction's music and the run clock stop";
  EXPECT_FLOAT_EQ(level->gameDuration, 240.0f);
  EXPECT_EQ(level->_hpText->text, " X 4");
  EXPECT_EQ(level->_hpTutorialText->text, tr("Tutorial.Text0"));
  EXPECT_FALSE(level->_hpTutorial->activeSelf());
  EXPECT_TRUE(level->_arrowClock->activeSelf());
  EXPECT_TRUE(level->_arrowLamp->activeSelf());
  EXPECT_TRUE(level->_tutorialHPBonus->activeSelf());
  EXPECT_FALSE(level->_noTutorialhpBonus->activeSelf());
  EXPECT_FALSE(animator->GetBool("WaitClock"));
}

TEST_F(SceneGetUp0Test, TheClockStartsTheRunsMusicAndTheLampWinsTheLevel) {
  SceneGetUp0* level = start(false);
  EXPECT_TRUE(animator->GetBool("WaitClock"));
  EXPECT_TRUE(level->_noTutorialhpBonus->activeSelf());
  EXPECT_FALSE(level->_tutorialHPBonus->activeSelf());
  // Played by hand after start-up, so that the clock tap has a sounding alarm to stop.
  alarm->Play();

  tapAt(-2.0f, 0.0f);
  EXPECT_TRUE(animator->GetBool("TurnOffClock"));
  EXPECT_FALSE(alarm->isPlaying());
  EXPECT_TRUE(game().isPlayingGame()) << "the run clock starts with the music";
  // rfind with position 0 is a prefix test: "background2" would pass, while "my background" gives
  // npos and fails.
  EXPECT_EQ(game().curBGMName.rfind("background", 0), 0u);
  EXPECT_FALSE(level->_gameover);
  EXPECT_TRUE(events("wrong_tap").empty());

  tapAt(2.0f, 0.0f);
  EXPECT_TRUE(animator->GetBool("TurnOnLight"));
  EXPECT_TRUE(level->_gameover);
  // A win raises the stored difficulty by 0.2, here from 0.
  EXPECT_NEAR(prefs().GetFloat("SceneGetUp0"), 0.2f, 1e-6f);
  EXPECT_EQ(events("level_won").size(), 1u);

  tapAt(0.0f, -3.0f);
  EXPECT_EQ(events("wrong_tap").size(), 1u) << "after the win every tap is wrong";
}

// With the tutorial on, a tap that misses the heart but switches the clock is a right tap, with
// no shake; a tap on nothing is the one wrong tap.
TEST_F(SceneGetUp0Test, WithTheTutorialATapMissingTheHeartStillSwitchesOffTheClock) {
  start(true);
  tapAt(-2.0f, 0.0f);
  EXPECT_TRUE(animator->GetBool("TurnOffClock"));
  EXPECT_TRUE(events("wrong_tap").empty()) << "the clock took it";
  EXPECT_FALSE(game().isShaking);
  // The wrong tap comes last because its shake makes the level ignore the taps that follow.
  tapAt(0.0f, -3.0f);
  EXPECT_EQ(events("wrong_tap").size(), 1u) << "a tap on nothing is wrong";
  EXPECT_TRUE(game().isShaking) << "and shakes the picture";
}

TEST_F(SceneGetUp0Test, TheTutorialHeartGivesAHeartAndShowsItsPanel) {
  GlobalObject& g = game();
  g.hp = 3;
  // All 24 flags start true, so the false at index 0 after the tap comes from taking this heart.
  g.hpBonusState.assign(24, true);
  SceneGetUp0* level = start(true);
  tapAt(0.0f, 3.0f);
  EXPECT_EQ(g.hp, 4);
  EXPECT_FALSE(g.hpBonusState[0]);
  EXPECT_FALSE(level->_tutorialHPBonus->activeSelf());
  EXPECT_TRUE(level->_hpTutorial->activeSelf());
  EXPECT_TRUE(animator->GetBool("ShowTutorial"));
  EXPECT_TRUE(events("wrong_tap").empty()) << "taking the heart is a right tap";
  EXPECT_FALSE(g.isShaking);
  // The test calls ShowChange() and OnShowTutorial() itself, as its animator has no clip that
  // could. The first leaves the label at the new count, the second closes the panel.
  level->ShowChange();
  EXPECT_EQ(level->_hpText->text, " X 4");
  level->OnShowTutorial();
  EXPECT_FALSE(level->_hpTutorial->activeSelf());
}

TEST_F(SceneGetUp0Test, TheCreditsRunOnlyInChineseWithMusicOn) {
  struct Case {
    SystemLanguage language;
    bool music;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{SystemLanguage::English, true, false},
                                         {SystemLanguage::ChineseSimplified, false, false},
                                         {SystemLanguage::ChineseSimplified, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    // Language and music are set before start(), which already runs the level's first frame.
    game().debugLanguage = c.language;
    game().musicOn = c.music;
    SceneGetUp0* level = start(false);
    // 15 steps of 0.1 s make 1.5 s. The wide alpha bounds below leave room for the extra frame
    // that start() ran.
    run(15, 0.1f);  // 1 s wait, then halfway into the first line's fade-in
    TextMesh* credits = level->textIntroduce.get();
    if (c.shown) {
      EXPECT_EQ(credits->text, "音乐 《云端》 柏舟");
      EXPECT_GT(credits->color.a, 0.2f);
      EXPECT_LT(credits->color.a, 0.8f);
      run(50, 0.1f);  // the first line faded out, the second on its way
      EXPECT_EQ(credits->text, "游戏 青柚");
    } else {
      EXPECT_EQ(credits->text, "");
    }
    // The old level is destroyed and a frame is run before the next case, so two levels do not run
    // side by side.
    Destroy(&level->gameObject());
    run(1);
  }
}

}  // namespace
}  // namespace tess::test
