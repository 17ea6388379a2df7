// The reveal (sprites fading in while game time stands still), the glow pulse a moment after the
// scene opens, and the random pick among children, stepped by hand in frames of 1/8 s.
#include <cmath>

#include "framework/FadeToSprite.h"
#include "framework/GameObjectHightLight.h"
#include "framework/RandomActive.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

// An eighth is exact in binary, so frame times add up without rounding: 8 frames are exactly one
// second and 16 exactly two, which lets the tests name the very frame in which something changes.
constexpr float kFrame = 0.125f;

// Hears the end of a reveal and whether its object was the selected one.
struct RevealProbe : Component {
  // Counted rather than flagged, so that a second call would show.
  int revealsOver = 0;
  // Keeps each value in order of arrival, so a test can check both how many messages came and what
  // they said.
  std::vector<bool> selected;
  void OnRevealOver(const std::string&) { ++revealsOver; }
  void OnSelected(bool on) { selected.push_back(on); }
};

class RevealAndGlowTest : public FreshGameTest {
 protected:
  static void SetUpTestSuite() {
    // The listener in the first reveal test finds its method through these strings, so the type
    // and method names must match there and here.
    TypeRegistry::global()
        .add<RevealProbe>("TestRevealProbe")
        .method("OnRevealOver", &RevealProbe::OnRevealOver)
        .method("OnSelected", &RevealProbe::OnSelected);
  }
  void SetUp() override {
    FreshGameTest::SetUp();
    // This frame passes before the test makes its objects, so the frame counts in the tests start
    // after it.
    engine().step(kFrame);
  }
  void TearDown() override {
    // The time scale is global and outlives a test. Resetting it here also covers a test that an
    // ASSERT leaves while time is frozen.
    Time::setTimeScale(1.0f);
    FreshGameTest::TearDown();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine().step(kFrame);
  }
  SpriteRenderer* sprite(GameObject* o, Color c) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->color = c;
    return s;
  }
};

TEST_F(RevealAndGlowTest, ARevealOfOneSecondFreezesGameTimeForTwoSecondsOfRealTime) {
  GameObject* drawing = make("Drawing");
  SpriteRenderer* red = sprite(drawing, Color(1, 0, 0, 1));
  SpriteRenderer* half = sprite(make("Half", drawing), Color(0, 1, 0, 0.5f));
  // A disabled renderer on an active object takes part in the reveal, while the renderer of the
  // inactive object below does not.
  half->setEnabled(false);
  SpriteRenderer* clear = sprite(make("Clear", drawing), Color(0, 0, 1, 0));
  GameObject* hidden = make("Hidden", drawing);
  SpriteRenderer* untouched = sprite(hidden, Color(1, 1, 1, 1));
  hidden->SetActive(false);
  auto* reveal = drawing->AddComponent<FadeToSprite>();
  auto* probe = make("Probe")->AddComponent<RevealProbe>();
  reveal->OnFadeOutEnd.listeners.push_back(
      {probe->gameObject().handle(), "TestRevealProbe", "OnRevealOver", {}});

  reveal->FadeOut();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // No frame has run yet: the call to FadeOut itself freezes time and takes the first step, at
  // alpha 0.
  EXPECT_EQ(red->color, Color(1, 0, 0, 0));
  EXPECT_TRUE(half->enabled()) << "a hidden renderer is drawn for the reveal";
  run(4);
  EXPECT_FLOAT_EQ(red->color.a, 0.5f);
  // Each sprite climbs to its own alpha, not to 1: halfway through, 0.5 of 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(half->color.a, 0.25f);
  run(4);  // one second: the last step stops just short of the full colour
  EXPECT_FLOAT_EQ(red->color.a, 0.875f);
  // The alpha has moved while game time stood still, so the ramp has to count real time.
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  // Up to frame 15, or 1.875 s: the ramp is over but the freeze is still held.
  run(7);
  EXPECT_FLOAT_EQ(red->color.a, 0.875f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(probe->revealsOver, 0);
  run(1);  // two seconds
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(probe->revealsOver, 1);
  EXPECT_FLOAT_EQ(clear->color.a, 0.0f) << "a transparent sprite stays transparent";
  EXPECT_EQ(untouched->color, Color(1, 1, 1, 1)) << "sprites under a hidden child are left alone";
  run(20);
  EXPECT_EQ(probe->revealsOver, 1);
}

TEST_F(RevealAndGlowTest, ARevealCutShortGivesGameTimeBack) {
  GameObject* drawing = make("Drawing");
  sprite(drawing, Color(1, 0, 0, 1));
  drawing->AddComponent<FadeToSprite>()->FadeOut();
  run(2);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  Destroy(drawing);  // the level is left in the middle of the reveal
  // The destroyed object gets one frame to go before the time scale is read.
  run(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RevealAndGlowTest, TheGlowPulseReachesFullBrightnessHalfwayAndEndsDark) {
  GameObject* target = make("Target");
  SpriteRenderer* s = sprite(target, Color(0.5f, 0.5f, 0.5f, 1));
  auto* glow = target->AddComponent<GameObjectHightLight>();
  // Brightness follows sin(pi * t / duration). With 2 s, four frames past the first step give t =
  // 0.5 and sin(pi / 4), about 0.707, and eight give the peak of 1.
  glow->duration = 2.0f;
  glow->delayTime = 1.0f;
  run(9);  // Start in frame 1, then one second of real time: the pulse's first step, at 0
  EXPECT_EQ(s->materialColor, Color::clear());
  run(4);
  const float quarter = std::sin(3.14159265f * 0.25f);
  EXPECT_NEAR(s->materialColor.r, quarter, 1e-5f);
  EXPECT_NEAR(s->materialColor.a, quarter, 1e-5f);
  run(4);  // one second into the pulse
  EXPECT_NEAR(s->materialColor.r, 1.0f, 1e-6f);
  EXPECT_NEAR(s->materialColor.a, 1.0f, 1e-6f);
  // 1.875 s into the pulse, sin(0.9375 * pi) is still about 0.2; the next frame reaches 2 s and
  // clears the glow.
  run(7);
  EXPECT_GT(s->materialColor.a, 0.0f);
  run(1);
  EXPECT_EQ(s->materialColor, Color::clear());
  EXPECT_EQ(s->color, Color(0.5f, 0.5f, 0.5f, 1)) << "the glow leaves the sprite's own colour";
}

TEST_F(RevealAndGlowTest, ThePulseIsSeenAroundTheSpriteInTheDrawnPicture) {
  Screen::setSize(100, 200);
  GameObject* eye = make("Main Camera");
  eye->transform().setPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  camera->backgroundColor = Color(0.96f, 0.92f, 0.85f);  // the cream wall
  camera->fitDesignArea = false;                         // ten units high on this narrow screen too
  GameObject* target = make("Target");
  target->transform().setLocalScale({2, 2, 1});  // 40 pixels across at the centre
  sprite(target, Color(0.55f, 0.45f, 0.4f, 1))->sprite = Resources::Load<Sprite>("shapes/square");
  auto* glow = target->AddComponent<GameObjectHightLight>();
  glow->delayTime = 0.0f;
  auto& drawing = engine().service<RenderSystem>();
  ASSERT_TRUE(drawing.attachSoftware(100, 200));
  // Blue of the pixel 4 pixels beside the sprite's edge (the cream has the least blue).
  auto besideBlue = [&drawing] {
    const SurfacePtr p = drawing.renderPicture();
    Uint8 r, g, b, a;
    const auto* row = static_cast<const Uint8*>(p->pixels) + 100 * p->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[74], p->format, &r, &g, &b, &a);
    return static_cast<int>(b);
  };
  run(2);
  const int before = besideBlue();
  run(4);  // half the pulse: full brightness
  const int peak = besideBlue();
  run(5);
  const int after = besideBlue();
  Screen::setSize(1080, 1920);
  EXPECT_GT(peak, before + 20);
  EXPECT_EQ(after, before);
}

TEST_F(RevealAndGlowTest, TheGlowCountsGameTimeAfterItsRealTimeDelay) {
  GameObject* target = make("Target");
  SpriteRenderer* s = sprite(target, Color::white());
  target->AddComponent<GameObjectHightLight>();
  Time::setTimeScale(0.0f);  // a paused level
  // Enough frames for Start and the delay, which runs out although game time is stopped. The 20
  // frames after it then add nothing to the pulse.
  run(9);
  run(20);
  EXPECT_EQ(s->materialColor, Color::clear()) << "the pulse waits while game time stands still";
  Time::setTimeScale(1.0f);
  // The first frame after the pause still shows the value at 0, since a frame's time counts from
  // the next one on. The fourth therefore shows 0.375 s, about 0.92, and the fifth the peak.
  run(4);
  EXPECT_LT(s->materialColor.a, 1.0f);
  run(1);  // half a second of game time into the pulse
  EXPECT_NEAR(s->materialColor.a, 1.0f, 1e-6f);
}

TEST_F(RevealAndGlowTest, ARandomPickActivatesEveryChildAndSelectsExactlyOne) {
  std::vector<int> picked(3, 0);
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // A fixed seed for each round makes the picks the same on every run.
    Random::InitState(seed);
    GameObject* spots = make("Spots");
    std::vector<RevealProbe*> children;
    for (int i = 0; i < 3; ++i) {
      GameObject* child = make("Spot" + std::to_string(i), spots);
      children.push_back(child->AddComponent<RevealProbe>());
      // One child starts inactive, so the check that all are active afterwards depends on the pick
      // turning it on.
      if (i == 1) child->SetActive(false);
    }
    spots->AddComponent<RandomActive>();
    run(1);
    int selected = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(children[static_cast<size_t>(i)]->gameObject().activeSelf());
      // Each child must be told exactly once, the ones not picked with false. This stops the test
      // before selected[0] is read from an empty list.
      ASSERT_EQ(children[static_cast<size_t>(i)]->selected.size(), 1u);
      if (children[static_cast<size_t>(i)]->selected[0]) {
        ++selected;
        ++picked[static_cast<size_t>(i)];
      }
    }
    EXPECT_EQ(selected, 1);
    // Clears this round's children before the next seed makes its own.
    Destroy(spots);
    run(1);
  }
  for (int count : picked) EXPECT_GT(count, 0) << "every child can be the one";
}

}  // namespace
}  // namespace tess::test
