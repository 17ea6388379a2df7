// Animation events: each is sent once when the play time passes it, with its argument, again on
// every loop, and the events at time 0 when the state is entered.
#include "AnimTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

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

// An event reaches only the methods whose parameter takes its argument as it stands; one that
// fits none is passed over without a word (tests/assets checks that the game's events all land).
TEST_F(AnimationEvents, ReachOnlyTheMethodsTheirArgumentFits) {
  struct Case {
    const char* event;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {R"({"time": 0, "method": "OnPing"})", {"OnPing"}},
      {R"({"time": 0, "method": "OnPing", "arg": 3})", {}},
      {R"({"time": 0, "method": "OnCount", "arg": 3})", {"OnCount 3"}},
      {R"({"time": 0, "method": "OnCount"})", {}},
      {R"({"time": 0, "method": "OnCount", "arg": "3"})", {}},
      {R"({"time": 0, "method": "OnCount", "arg": 2.5})", {}},
      {R"({"time": 0, "method": "OnName", "arg": "end"})", {"OnName end"}},
      {R"({"time": 0, "method": "OnName", "arg": 5})", {}},
  };
  for (const Case& c : cases) {
    Catcher* catcher = play(std::string(R"({"length": 1, "events": [)") + c.event + "]}");
    run(1);
    EXPECT_EQ(catcher->calls, c.calls) << c.event;
    Destroy(&animator->gameObject());
    run(1);
  }
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// "Play" without an argument is the sound source's; the Animator's Play(state) needs a state.
TEST_F(AnimationEvents, APlayWithoutArgumentPlaysTheSoundAndLeavesTheAnimatorAlone) {
  play(R"({"length": 1, "events": [{"time": 0, "method": "Play"}]})");
  auto* sound = animator->gameObject().AddComponent<AudioSource>();
  sound->clip = std::make_shared<AudioClip>();
  sound->clip->length = 2.0f;
  run(2);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(animator->currentStateName(), "Play");
  EXPECT_EQ(linesWith("needs an argument"), 0u);

  play(R"({"length": 1, "events": [{"time": 0, "method": "Play", "arg": "Other"}]})");
  auto* quiet = animator->gameObject().AddComponent<AudioSource>();
  quiet->clip = sound->clip;
  run(2);
  EXPECT_EQ(animator->currentStateName(), "Other");
  EXPECT_FALSE(quiet->isPlaying());
}

}  // namespace
}  // namespace tess::testing
