// The frame clock (scale, cap on one long frame) and the seeded random source.
#include <map>

#include "EngineTestSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace tess::test {
namespace {

// The clock tests step the engine by a chosen real frame time and read the static Time values. The
// random tests need no engine, but they share one global generator, so they seed it first to make
// their draws repeatable.
class TimeTest : public EngineTest {};

TEST_F(TimeTest, GameTimeIsScaledAndCappedRealTimeIsNot) {
  engine().step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  Time::setTimeScale(0.5f);
  engine().step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  Time::setTimeScale(1.0f);
  engine().step(5.0f);  // a stall
  // The 5 s frame is cut to the maximum for game time, while unscaled time keeps its full length:
  // 0.1 + 0.1 + 5 = 5.2 s in total.
  EXPECT_FLOAT_EQ(Time::deltaTime(), engine().time().maximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  EXPECT_NEAR(Time::unscaledTime(), 5.2f, 1e-5);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(TimeTest, HeadlessRunsStepAFixedFrameTime) {
  engine().runFrames(120);
  // 120 frames of 1/60 s make 2 s; the tolerance covers rounding in the sum.
  EXPECT_NEAR(Time::time(), 2.0f, 1e-4);
}

TEST(RandomTest, IntegersIncludeTheLowerAndExcludeTheUpperBound) {
  Random::InitState(7);
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i) ++seen[Random::Range(2, 6)];
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.begin()->first, 2);
  EXPECT_EQ(seen.rbegin()->first, 5);
  // 4000 draws over 4 values give about 1000 each, so 800 leaves wide room for chance.
  for (auto& [v, n] : seen) EXPECT_GT(n, 800) << v;
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(-5, -4), -5);
}

TEST(RandomTest, FloatsStayWithinBothBounds) {
  Random::InitState(11);
  // Each starts at the opposite end of the range, so the draws have to pull them apart.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    float f = Random::Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  // About 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(RandomTest, APermutationTakesAUniformlyChosenElementEachTime) {
  // The rule: draw an index in 0..remaining, take that element out.
  Random::InitState(5);
  std::vector<int> expected;
  {
    std::vector<int> items = {0, 1, 2, 3};
    Random::InitState(5);
    while (!items.empty()) {
      int i = Random::Range(0, static_cast<int>(items.size()));
      expected.push_back(items[static_cast<size_t>(i)]);
      // Erasing keeps the order of the remaining items, which the next index depends on; swapping
      // in the last item would give another permutation.
      items.erase(items.begin() + i);
    }
  }
  // Seeded again so that Permutation uses the same draws as the loop above.
  Random::InitState(5);
  EXPECT_EQ(Random::Permutation(4), expected);
  std::vector<int> sorted = Random::Permutation(9);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace tess::test
