// The frame delivers the host's answers as messages to the object "GlobalObject", at the frame's
// host step, and drops them when there is no such object.
#include <gtest/gtest.h>

#include "platform/PlatformRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/host/RecordingHost.h"

namespace tess {
namespace {

// Stands in for the game's own receiver. The prefixes in heard show which method was called, so
// one list records both the routing and the order.
class AnswerSink : public Component {
 public:
  std::vector<std::string> heard;
  void onNativePolicyDidAgree(const std::string& arg) { heard.push_back("agree:" + arg); }
  void onNativeUseCoinDidClose(const std::string& arg) { heard.push_back("coin:" + arg); }
};

class HostDeliveryTest : public ::testing::Test {
 protected:
  // The type registry is global and outlives each fixture, so the sink is registered only once per
  // process. The recording host is made current before the platform services start; recording_
  // merely points at it, since setCurrent owns it.
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      registered = true;
      TypeRegistry::global()
          .add<AnswerSink>("TestAnswerSink")
          .method("onNativePolicyDidAgree", &AnswerSink::onNativePolicyDidAgree)
          .method("onNativeUseCoinDidClose", &AnswerSink::onNativeUseCoinDidClose);
    }
    auto host = std::make_unique<RecordingHost>();
    recording_ = host.get();
    NativeHost::setCurrent(std::move(host));
    startPlatformServices(engine_);
  }
  // Destroys the recording host, so neither it nor its queued answers reach the next test.
  void TearDown() override { NativeHost::setCurrent(nullptr); }

  Engine engine_;
  RecordingHost* recording_ = nullptr;
};

TEST_F(HostDeliveryTest, AnswersReachGlobalObjectInTheNextFrameInOrder) {
  auto* sink = GameObject::Create("GlobalObject")->AddComponent<AnswerSink>();
  recording_->queueAnswer("onNativeUseCoinDidClose", "kRewardHint;yes");
  recording_->queueAnswer("onNativePolicyDidAgree", "");
  // Queuing alone delivers nothing; the messages arrive during step().
  EXPECT_TRUE(sink->heard.empty());
  engine_.step();
  EXPECT_EQ(sink->heard, (std::vector<std::string>{"coin:kRewardHint;yes", "agree:"}));
}

// The receiver is created only after the first step, and the second step still brings nothing, so
// the unheard answer was not kept for later. The last check shows the new object can be found by
// name, so its silence isn't caused by a failed lookup.
TEST_F(HostDeliveryTest, AnswersWithNobodyToHearThemAreDropped) {
  recording_->queueAnswer("onNativePolicyDidAgree", "");
  engine_.step();
  auto* sink = GameObject::Create("GlobalObject")->AddComponent<AnswerSink>();
  engine_.step();
  EXPECT_TRUE(sink->heard.empty());
  EXPECT_EQ(findObjectNamed("GlobalObject"), &sink->gameObject());
}

}  // namespace
}  // namespace tess
