// The 60 frames a second cap of the window and the page: whatever the display's rate, the game
// steps 60 frames a second (or every frame of a slower display), without bursts after a stall.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/FramePacer.h"

namespace tess {
namespace {

// Steps taken over `seconds` of animation frames at `hertz`, with a little jitter.
int stepsAt(double hertz, double seconds) {
  FramePacer pacer;
  int steps = 0;
  const double interval = 1000.0 / hertz;
  const int frames = static_cast<int>(seconds * hertz);
  for (int i = 0; i < frames; ++i) {
    const double jitter = (i % 3 == 0 ? 0.4 : i % 3 == 1 ? -0.4 : 0.0);
    if (pacer.due(1000.0 + i * interval + jitter)) ++steps;
  }
  return steps;
}

TEST(FramePacer, StepsSixtyFramesASecondOnAnyFastDisplay) {
  struct Case {
    double hertz;
    int stepsIn10s;
  };
  for (const Case c : {Case{60.0, 600}, Case{59.94, 599}, Case{75.0, 600}, Case{90.0, 600},
                       Case{120.0, 600}, Case{144.0, 600}, Case{30.0, 300}}) {
    SCOPED_TRACE(c.hertz);
    EXPECT_NEAR(stepsAt(c.hertz, 10.0), c.stepsIn10s, 2);
  }
}

TEST(FramePacer, AfterAStallItGoesOnFromNowWithoutCatchingUp) {
  FramePacer pacer;
  EXPECT_TRUE(pacer.due(0.0));
  EXPECT_TRUE(pacer.due(16.7));
  // Half a second without a frame (a hidden tab): one step, then the normal pace again.
  EXPECT_TRUE(pacer.due(520.0));
  EXPECT_FALSE(pacer.due(525.0));
  EXPECT_FALSE(pacer.due(530.0));
  EXPECT_TRUE(pacer.due(536.7));
}

TEST(FramePacer, TheBlockingLoopWaitsUntilTheNextFrameIsDue) {
  FramePacer pacer;
  ASSERT_TRUE(pacer.due(100.0));
  EXPECT_NEAR(pacer.waitMs(105.0), FramePacer::FRAME_MS - 5.0, 1e-9);
  EXPECT_EQ(pacer.waitMs(200.0), 0.0);
}

}  // namespace
}  // namespace tess
