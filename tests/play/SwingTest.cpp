// The per-frame swing: a fixed step of angle every frame, turning back once past the amplitude,
// held where it is while the owner's flag is set and going on from there when it is cleared.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "play/Swing.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

float turnOf(const GameObject& o) {
  const float y = o.transform().localEulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

TEST(SwingStep, TurnsBackOncePastTheAmplitude) {
  struct Case {
    float start, amplitude, velocity;
    std::vector<float> shown;  // the turns of the first frames
  };
  const Case cases[] = {
      {28.0f, 30.0f, 1.2f, {28.0f, 29.2f, 30.4f, 29.2f, 28.0f}},
      {-29.0f, 30.0f, 1.0f, {-29.0f, -28.0f, -27.0f}},
      {0.0f, 20.0f, 10.0f, {0.0f, 10.0f, 20.0f, 30.0f, 20.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    GameObject crane("Crane");
    Swing swing(c.start, c.amplitude, c.velocity);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      swing.step(crane.transform());
      EXPECT_NEAR(turnOf(crane), c.shown[i], 1e-3f) << "start " << c.start << ", frame " << i;
    }
  }
}

class SwingRoutineTest : public FreshGameTest {};

TEST_F(SwingRoutineTest, HeldItKeepsItsTurnAndReleasedItGoesOnFromThere) {
  GameObject* crane = make("Crane");
  auto* owner = crane->AddComponent<Behaviour>();
  Swing swing(0.0f, 30.0f, 1.0f);
  bool held = false;
  owner->StartCoroutine(Swing::run(crane->handle(), &swing, &held));
  EXPECT_NEAR(turnOf(*crane), 0.0f, 1e-3f) << "the first step runs at once";
  for (int i = 0; i < 5; ++i) engine().step(1.0f / 60.0f);
  EXPECT_NEAR(turnOf(*crane), 5.0f, 1e-3f);
  held = true;
  for (int i = 0; i < 10; ++i) engine().step(1.0f / 60.0f);
  EXPECT_NEAR(turnOf(*crane), 5.0f, 1e-3f);
  held = false;
  engine().step(1.0f / 60.0f);
  EXPECT_NEAR(turnOf(*crane), 6.0f, 1e-3f);
  // The frame time does not matter: one step per frame.
  engine().step(0.2f);
  EXPECT_NEAR(turnOf(*crane), 7.0f, 1e-3f);
}

}  // namespace
}  // namespace tess::test
