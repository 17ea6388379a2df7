// The one timed-step rule the scene components share: the value at each frame for each way of
// counting time, landing on the end or stopping short of it, an early end when what it changes
// is gone, and what a step captured released exactly once however the steps end.
#include <memory>
#include <vector>

#include "framework/TimedStep.h"
#include "platform/engine/Time.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

constexpr float kFrame = 0.125f;

struct StepOwner : Behaviour {
  std::vector<float> seen;
  bool done = false;
  Routine coSteps(float duration, StepTiming timing, std::shared_ptr<int> token, int stopAfter) {
    const StepFunction step = [this, token, stopAfter](float t) {
      seen.push_back(t);
      return static_cast<int>(seen.size()) != stopAfter;
    };
    co_await coTimedStep(duration, timing, step);
    done = true;
  }
};

class TimedStepTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    engine().step(kFrame);
    owner = make("Owner")->AddComponent<StepOwner>();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine().step(kFrame);
  }
  StepOwner* owner = nullptr;
};

TEST_F(TimedStepTest, EachWayOfCountingTimeGivesItsValues) {
  struct Case {
    const char* name;
    StepTiming timing;
    float timeScale;
    std::vector<float> values;  // t of each step, one a frame, over half a second
  };
  const Case cases[] = {
      {"game time, added after", {}, 1.0f, {0, 0.25f, 0.5f, 0.75f}},
      {"game time, added first",
       {StepTiming::Clock::Game, StepTiming::Resume::NextFrame, true},
       1.0f,
       {0.25f, 0.5f, 0.75f, 1.0f}},
      {"real time while game time stands still",
       {StepTiming::Clock::Real},
       0.0f,
       {0, 0.25f, 0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->seen.clear();
    owner->done = false;
    Time::setTimeScale(c.timeScale);
    owner->StartCoroutine(owner->coSteps(0.5f, c.timing, nullptr, -1));
    run(6);
    EXPECT_EQ(owner->seen, c.values);
    EXPECT_TRUE(owner->done);
  }
  Time::setTimeScale(1.0f);
}

TEST_F(TimedStepTest, StepsWaitingForTheFrameEndTakeTwoStepsInTheFrameTheyStart) {
  run(1);
  // Started inside a frame's routine step: its second step comes at that frame's end.
  owner->StartCoroutine([](StepOwner* o) -> Routine {
    co_await WaitForNextFrame();
    co_await o->coSteps(1.0f, {StepTiming::Clock::Game, StepTiming::Resume::EndOfFrame}, nullptr,
                        -1);
  }(owner));
  run(1);
  EXPECT_EQ(owner->seen, (std::vector<float>{0, 0.125f}));
}

TEST_F(TimedStepTest, NoStepForAZeroDurationAndAnEarlyEndWhenTheTargetIsGone) {
  owner->StartCoroutine(owner->coSteps(0.0f, {}, nullptr, -1));
  EXPECT_TRUE(owner->done);
  EXPECT_TRUE(owner->seen.empty());
  owner->done = false;
  owner->StartCoroutine(owner->coSteps(1.0f, {}, nullptr, 3));
  run(10);
  EXPECT_EQ(owner->seen.size(), 3u);
  EXPECT_TRUE(owner->done);
}

TEST_F(TimedStepTest, WhatAStepCapturedIsReleasedOnceHoweverItEnds) {
  const auto token = std::make_shared<int>(0);
  owner->StartCoroutine(owner->coSteps(0.5f, {}, token, -1));  // runs out
  owner->StartCoroutine(owner->coSteps(0.5f, {}, token, 2));   // ends early
  owner->StartCoroutine(owner->coSteps(5.0f, {}, token, -1));  // stopped with its owner's
  EXPECT_GT(token.use_count(), 1);
  run(8);
  owner->StopAllCoroutines();
  run(1);
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace tess::test
