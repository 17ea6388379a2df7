// Host answers: queued from any thread, delivered on the main thread in the order they came,
// traced, and passed to the game exactly as the host sent them.
#include <gtest/gtest.h>

#include <thread>

#include "HostTestSupport.h"
#include "platform/host/RecordingHost.h"

namespace tess::test {
namespace {

class HostAnswers : public HostTest {};

TEST_F(HostAnswers, DrainDeliversInArrivalOrderAndOnlyOnce) {
  HostAnswerQueue queue;
  queue.push("onNativeInterstialDidOpen", "");
  queue.push("onNativeInterstialDidClose", "");
  queue.push("onNativeUseCoinDidClose", "kRewardHint;yes");

  std::vector<HostAnswer> got;
  queue.drain([&](const std::string& m, const std::string& a) { got.push_back({m, a}); });
  std::vector<HostAnswer> expected = {{"onNativeInterstialDidOpen", ""},
                                      {"onNativeInterstialDidClose", ""},
                                      {"onNativeUseCoinDidClose", "kRewardHint;yes"}};
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(queue.empty());
}

// A delivery may itself cause new answers. These must wait for the next drain; if the running one
// picked them up, this callback would push and receive "second" without end.
TEST_F(HostAnswers, AnAnswerPushedWhileDeliveringWaitsForTheNextDrain) {
  HostAnswerQueue queue;
  queue.push("first", "");
  int delivered = 0;
  queue.drain([&](const std::string&, const std::string&) {
    ++delivered;
    queue.push("second", "");
  });
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(queue.size(), 1u);
}

// Eight threads push 2000 answers each. The order between threads is left open; only the order
// within one thread is checked.
TEST_F(HostAnswers, PushesFromManyThreadsAreAllDeliveredInEachThreadsOrder) {
  HostAnswerQueue queue;
  constexpr int threads = 8, perThread = 2000;
  std::vector<std::thread> pushers;
  // Starting at -1 makes 0 the first number accepted from each thread.
  std::vector<int> lastSeen(threads, -1);
  bool ordered = true;
  int total = 0;
  // The message carries the thread's number and the argument a running count, so each count must
  // be exactly one above the last seen. A lost, doubled or swapped answer breaks that. Only the
  // main thread drains, so these variables need no lock.
  auto take = [&](const std::string& m, const std::string& a) {
    int t = std::stoi(m), n = std::stoi(a);
    ordered = ordered && n == lastSeen[t] + 1;
    lastSeen[t] = n;
    ++total;
  };
  for (int t = 0; t < threads; ++t)
    pushers.emplace_back([&queue, t] {
      for (int n = 0; n < perThread; ++n) queue.push(std::to_string(t), std::to_string(n));
    });
  // The main thread drains while the pushers run, as the frame loop would.
  while (total < threads * perThread / 2) queue.drain(take);
  // After the joins nothing more can be pushed, so a single last drain must bring the total to
  // 16000.
  for (auto& p : pushers) p.join();
  queue.drain(take);
  EXPECT_EQ(total, threads * perThread);
  EXPECT_TRUE(ordered);
}

// The answers are queued before the host is moved into setCurrent, because the local pointer is
// empty afterwards. The second delivery must find nothing, since the first one emptied the queue.
TEST_F(HostAnswers, DeliverPassesTheCurrentHostsAnswersAndTracesThem) {
  auto host = std::make_unique<RecordingHost>();
  host->queueAnswer("onNativePolicyDidAgree", "");
  host->queueAnswer("onNativeUseCoinDidClose", "kRewardHP;no");
  NativeHost::setCurrent(std::move(host));

  std::vector<HostAnswer> got;
  deliverHostAnswers([&](const std::string& m, const std::string& a) { got.push_back({m, a}); });

  std::vector<HostAnswer> expected = {{"onNativePolicyDidAgree", ""},
                                      {"onNativeUseCoinDidClose", "kRewardHP;no"}};
  EXPECT_EQ(got, expected);
  auto events = traced("host_answer");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["message"], "onNativeUseCoinDidClose");
  EXPECT_EQ(events[1]["arg"], "kRewardHP;no");
  got.clear();
  deliverHostAnswers([&](const std::string& m, const std::string& a) { got.push_back({m, a}); });
  EXPECT_TRUE(got.empty());
}

// The game splits the coin answer itself; the host layer must hand over whatever came.
class MalformedAnswers : public HostTest, public ::testing::WithParamInterface<const char*> {};

// Checked in two places, the delivered argument and the trace, so that neither path trims or
// repairs the text.
TEST_P(MalformedAnswers, ArePassedThroughUnchanged) {
  auto host = std::make_unique<RecordingHost>();
  host->queueAnswer("onNativeUseCoinDidClose", GetParam());
  NativeHost::setCurrent(std::move(host));
  std::vector<HostAnswer> got;
  deliverHostAnswers([&](const std::string& m, const std::string& a) { got.push_back({m, a}); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].arg, GetParam());
  EXPECT_EQ(traced("host_answer").at(0)["arg"], GetParam());
}

// Covers a missing separator, empty text, an unknown name, surplus fields, a lone separator, and
// bytes that are not valid UTF-8, which must get through the trace as well.
INSTANTIATE_TEST_SUITE_P(Args, MalformedAnswers,
                         ::testing::Values("kRewardHint", "", "kUnknown;yes",
                                           "kRewardHP;yes;extra;;", ";", "kRewardHint;\xff\xfe"));

}  // namespace
}  // namespace tess::test
