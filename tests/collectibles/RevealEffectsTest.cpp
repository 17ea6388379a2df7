// The two reveal effects, stepped by hand in frames of 1/8 s: the picture shown once (a quick
// fade in, a slow fade out, then switched off) and the light that pulses on its rhythm, a set
// number of times or without end, invisible while it waits for its first pulse.
#include "collectibles/FlashLight.h"
#include "collectibles/Unlock.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

constexpr float kFrame = 0.125f;

class RevealEffectsTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    engine().step(kFrame);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine().step(kFrame);
  }
  SpriteRenderer* picture(const std::string& name, Color c) {
    auto* s = make(name)->AddComponent<SpriteRenderer>();
    s->color = c;
    return s;
  }
};

TEST_F(RevealEffectsTest, APictureIsShownOnceFadingInQuicklyAndOutSlowly) {
  SpriteRenderer* s = picture("Stamp", Color(1, 0.5f, 0, 1));
  auto* unlock = s->gameObject().AddComponent<Unlock>();
  run(1);
  EXPECT_EQ(s->color, Color(1, 0.5f, 0, 0)) << "waits transparent";
  unlock->showOnce();
  run(2);
  EXPECT_FLOAT_EQ(s->color.a, 0.5f);  // a quarter of a second of the half-second fade in
  EXPECT_FLOAT_EQ(s->color.g, 0.5f);
  run(2);
  EXPECT_FLOAT_EQ(s->color.a, 1.0f);  // the fade out starts from full
  run(6);
  EXPECT_FLOAT_EQ(s->color.a, 0.5f);  // 0.75 s into the 1.5 s fade out
  unlock->showOnce();                 // a second call during the show changes nothing
  run(5);
  EXPECT_TRUE(s->gameObject().activeSelf());
  run(1);
  EXPECT_FALSE(s->gameObject().activeSelf()) << "switched off after 2 s";
  unlock->showOnce();
  run(4);
  EXPECT_FALSE(s->gameObject().activeSelf()) << "never shown again";
}

TEST_F(RevealEffectsTest, APictureShownOnAwakeOrFromAHiddenObject) {
  SpriteRenderer* early = picture("Early", Color::white());
  early->gameObject().AddComponent<Unlock>()->startOnAwake = true;
  SpriteRenderer* hidden = picture("Hidden", Color::white());
  auto* later = hidden->gameObject().AddComponent<Unlock>();
  run(1);
  hidden->gameObject().SetActive(false);
  later->showOnce();
  EXPECT_TRUE(hidden->gameObject().activeSelf());
  run(4);
  EXPECT_FLOAT_EQ(early->color.a, 1.0f);
  EXPECT_FLOAT_EQ(hidden->color.a, 1.0f);
  run(12);
  EXPECT_FALSE(early->gameObject().activeSelf());
  EXPECT_FALSE(hidden->gameObject().activeSelf());
}

// The frames at which the light reaches its bright colour, over a number of frames.
std::vector<int> brightFrames(const SpriteRenderer* s, const std::function<void()>& step,
                              int frames, const Color& bright) {
  std::vector<int> out;
  bool wasBright = false;
  for (int f = 1; f <= frames; ++f) {
    step();
    const bool isBright = s->color == bright;
    if (isBright && !wasBright) out.push_back(f);
    wasBright = isBright;
  }
  return out;
}

TEST_F(RevealEffectsTest, ALightWithTwoLoopsPulsesTwiceAfterADarkDelayThenRests) {
  const Color bright(1, 0.9f, 0.5f, 1), dim(0.2f, 0.2f, 0.2f, 0.5f);
  SpriteRenderer* s = picture("Light", bright);
  auto* light = s->gameObject().AddComponent<FlashLight>();
  light->loopCount = 2;
  light->delayDuration = 1.0f;
  light->keepDuration = 1.0f;
  light->maxColor = bright;
  light->minColor = dim;
  run(1);  // the light starts
  for (int f = 0; f < 8; ++f) {
    EXPECT_EQ(s->color, Color::clear()) << "invisible during its delay, frame " << f;
    run(1);
  }
  // A cycle rises for a second, holds for one and falls for one (24 frames), plus the frame in
  // which each fade sees its time is up, the frame of the zero rest and the one frame after it.
  const std::vector<int> pulses = brightFrames(
      s, [this] { run(1); }, 160, bright);
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0], 7);  // the rise took 8 frames from the end of the delay
  EXPECT_EQ(pulses[1] - pulses[0], 26);
  EXPECT_EQ(s->color, dim) << "rests at its dim colour";
}

TEST_F(RevealEffectsTest, ALightWithoutALoopCountPulsesWithoutEnd) {
  SpriteRenderer* s = picture("Beacon", Color::white());
  auto* light = s->gameObject().AddComponent<FlashLight>();
  light->fadeInDuration = light->fadeOutDuration = 0.5f;
  light->sleepDuration = 0.5f;
  run(1);
  // 0.5 s in (4 frames), one frame that sees its end and holds for 0 s, 0.5 s out, 0.5 s of
  // rest counted from the frame that sees the end of the fade out, and one frame: 14 a cycle.
  const std::vector<int> pulses = brightFrames(
      s, [this] { run(1); }, 14 * 20, Color::white());
  EXPECT_GE(pulses.size(), 19u);
  EXPECT_EQ(pulses[1] - pulses[0], 14);
}

}  // namespace
}  // namespace tess::test
