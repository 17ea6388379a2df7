// Animation events: each is sent once when the play time passes it, with its argument, again on
// every loop, and the events at time 0 when the state is entered.
#include "AnimTestSupport.h"

namespace tess::testing {
namespace {

class AnimationEvents : public AnimTest {
 protected:
  Catcher* play(const std::string& clip) {
    animator = animated(R"({"parameters": [{"name": "Next", "type": "bool"}],
        "states": [{"name": "Play", "clip": )" +
                        clip + R"(}, {"name": "Other", "clip": )" + clip +
                        R"(}],
        "transitions": [{"from": "Play", "to": "Other", "conditions": [{"parameter": "Next"}]}]})");
    return animator->gameObject().AddComponent<Catcher>();
  }
  Animator* animator = nullptr;
};

TEST_F(AnimationEvents, EachIsSentOnceWhenPassed) {
  Catcher* c = play(R"({"length": 1, "events": [{"time": 0.3, "method": "OnPing"},
                                               {"time": 0.5, "method": "OnCount", "arg": 2},
                                               {"time": 1, "method": "OnName", "arg": "end"}]})");
  run(2);  // 0.25 s
  EXPECT_TRUE(c->calls.empty());
  run(1);  // 0.375 s
  EXPECT_EQ(c->calls, (std::vector<std::string>{"OnPing"}));
  run(1);  // 0.5 s: an event exactly at the frame's time is passed
  EXPECT_EQ(c->calls, (std::vector<std::string>{"OnPing", "OnCount 2"}));
  run(10);  // the end and well past it
  EXPECT_EQ(c->calls, (std::vector<std::string>{"OnPing", "OnCount 2", "OnName end"}));
}

TEST_F(AnimationEvents, SeveralPassedInOneFrameComeInTimeOrder) {
  Catcher* c = play(R"({"length": 1, "events": [{"time": 0.2, "method": "OnCount", "arg": 2},
                                               {"time": 0.1, "method": "OnCount", "arg": 1}]})");
  run(1, 0.25f);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"OnCount 1", "OnCount 2"}));
}

TEST_F(AnimationEvents, AnEventAtTimeZeroIsSentOnEntry) {
  Catcher* c = play(R"({"length": 1, "events": [{"time": 0, "method": "OnPing"}]})");
  run(1);
  EXPECT_EQ(c->calls.size(), 1u);
  run(3);
  EXPECT_EQ(c->calls.size(), 1u);
  animator->SetBool("Next", true);
  run(1);  // entering "Other" sends its own
  EXPECT_EQ(c->calls.size(), 2u);
}

TEST_F(AnimationEvents, ALoopSendsThemOnEveryPass) {
  Catcher* c = play(R"({"length": 0.5, "loop": true,
                        "events": [{"time": 0.25, "method": "OnPing"}]})");
  run(8);  // 1 s: two loops
  EXPECT_EQ(c->calls.size(), 2u);
  run(1, 1.0f / 3.0f);  // a long frame over a loop's end
  EXPECT_EQ(c->calls.size(), 3u);
}

TEST_F(AnimationEvents, AtTheLoopEndAndTheNextStartBothCount) {
  Catcher* c = play(R"({"length": 0.5, "loop": true,
                        "events": [{"time": 0, "method": "OnCount", "arg": 0},
                                   {"time": 0.5, "method": "OnCount", "arg": 5}]})");
  run(4);  // exactly one loop
  EXPECT_EQ(c->calls, (std::vector<std::string>{"OnCount 0", "OnCount 5", "OnCount 0"}));
}

TEST_F(AnimationEvents, ASpeedOfZeroPassesNothing) {
  Catcher* c = play(R"({"length": 1, "events": [{"time": 0.25, "method": "OnPing"}]})");
  animator->speed = 0.0f;
  run(10);
  EXPECT_TRUE(c->calls.empty());
  animator->speed = 1.0f;
  run(2);
  EXPECT_EQ(c->calls.size(), 1u);
}

}  // namespace
}  // namespace tess::testing
