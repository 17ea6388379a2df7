// The timeline player: duration, play, pause, stop, time and state; clips driving the bound
// objects at timeline times; the end of the timeline in each wrap mode.
#include "AnimTestSupport.h"

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/Time.h"

namespace tess::testing {
namespace {

// Plays one timeline asset on a small stage and checks time, state, poses and sent events after a
// counted number of steps of 0.125 s. SetUp builds the objects and the director, each test then
// starts or moves the timeline, and the two helpers read back what it did to the sun and the
// cloud. Over its one second the sun climbs 4 units, and the cloud's track starts partway through.
// The step is a power of two, so sums such as 0.375 are exact.
class Timelines : public AnimTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the objects below are created in the world it prepares.
    AnimTest::SetUp();
    useTestResources();
    GameObject* stage = GameObject::Create("Stage").get();
    // The sun is a child of the stage that carries the director, while the cloud stands outside it
    // and reaches the timeline through the bindings.
    sun = GameObject::Create("Sun", stage).get();
    cloud = GameObject::Create("Cloud").get();
    catcher = cloud->AddComponent<Catcher>();
    director = stage->AddComponent<PlayableDirector>();
    // Two tests expect the state Stopped without having called Play, so the director must not
    // start by itself.
    director->playOnAwake = false;
    director->playableAsset = Resources::Load<TimelineAsset>("Anim/Sunrise");
    // The first entry, so it is binding 0 of the timeline.
    director->bindings.push_back(cloud->handle());
  }
  float sunY() const { return sun->transform().localPosition().y; }
  float cloudScale() const { return cloud->transform().localScale().x; }

  // Plain pointers that do not own the objects; gtest makes a new fixture for each test, and SetUp
  // fills them again.
  GameObject* sun = nullptr;
  GameObject* cloud = nullptr;
  Catcher* catcher = nullptr;
  PlayableDirector* director = nullptr;
};

TEST_F(Timelines, TheDurationIsTheEndOfTheLastTrack) {
  // SetUp does not check the load, so a missing asset is reported here.
  ASSERT_TRUE(director->playableAsset);
  EXPECT_DOUBLE_EQ(director->duration(), 1.0);
  EXPECT_EQ(director->state(), PlayState::Stopped);
}

TEST_F(Timelines, PlayingDrivesEachTrackOnItsObjectAtItsTime) {
  director->Play();
  run(2);  // 0.25 s: the cloud's track has not begun
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
  EXPECT_FLOAT_EQ(sunY(), 1.0f);
  EXPECT_FLOAT_EQ(cloudScale(), 1.0f);
  EXPECT_TRUE(catcher->calls.empty());
  // Six steps in all. The sun is at 4 * 0.75 = 3, and the cloud's track has begun, with its first
  // event sent once.
  run(4);  // 0.75 s
  EXPECT_FLOAT_EQ(sunY(), 3.0f);
  EXPECT_FLOAT_EQ(cloudScale(), 1.5f);
  EXPECT_EQ(catcher->calls, (std::vector<std::string>{"OnCount 1"}));
}

TEST_F(Timelines, HoldKeepsTheEndAndStaysPlayingUntilStopped) {
  director->Play();
  // Twelve steps are 1.5 s, half a second past the end: the time stays at 1 and the events are not
  // sent again.
  run(12);
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(director->time(), 1.0);
  EXPECT_FLOAT_EQ(sunY(), 4.0f);
  EXPECT_EQ(catcher->calls, (std::vector<std::string>{"OnCount 1", "OnCount 2"}));
  director->Stop();
  EXPECT_EQ(director->state(), PlayState::Stopped);
  // Stop sets the time back to 0 but does not apply the pose of time 0.
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  EXPECT_FLOAT_EQ(sunY(), 4.0f);  // the pose stays
}

TEST_F(Timelines, WrapNoneStopsAtTheEndAndSaysSo) {
  int stops = 0;
  director->stopped.AddListener([&](const Value&) { ++stops; });
  director->wrapMode = DirectorWrapMode::None;
  director->Play();
  // Eight steps reach exactly 1 s, so the last pose and the second event must be delivered in the
  // same step that stops the timeline.
  run(8);
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(sunY(), 4.0f);
  EXPECT_EQ(catcher->calls.size(), 2u);
}

TEST_F(Timelines, LoopStartsOverWithTheEventsOfEachPass) {
  director->wrapMode = DirectorWrapMode::Loop;
  director->Play();
  // 1.25 s is one full pass and 0.25 s of the next, so the time wraps to 0.25 and does not restart
  // at 0.
  run(10);  // 1.25 s
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
  EXPECT_FLOAT_EQ(sunY(), 1.0f);
  run(2);  // 1.5 s: the cloud's track begins again
  EXPECT_EQ(catcher->calls, (std::vector<std::string>{"OnCount 1", "OnCount 2", "OnCount 1"}));
}

TEST_F(Timelines, PauseHoldsAndPlayGoesOn) {
  director->Play();
  run(2);
  director->Pause();
  // Three steps while paused add nothing; the one after the second Play goes on from 0.25 to
  // 0.375.
  run(3);
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
  director->Play();
  run(1);
  EXPECT_DOUBLE_EQ(director->time(), 0.375);
}

TEST_F(Timelines, SettingTheTimeShowsItsPose) {
  // No step is run: setting the time applies the pose at once, here 4 * 0.5 = 2, and does not
  // start playback.
  director->setTime(0.5);
  EXPECT_FLOAT_EQ(sunY(), 2.0f);
  EXPECT_EQ(director->state(), PlayState::Stopped);
}

TEST_F(Timelines, GameTimeDrivesIt) {
  director->Play();
  Time::setTimeScale(0.0f);
  run(4);
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  // The scale is global, so it is put back for the tests that follow. The check above is an
  // expectation, so a failure there still reaches this line.
  Time::setTimeScale(1.0f);
}

TEST_F(Timelines, PlayOnAwakeStartsItWhenTheObjectWakes) {
  GameObject* o = GameObject::Create("Auto").get();
  // Switched off before the component is added, so that the asset is in place when the object
  // wakes. playOnAwake keeps its default here, and no step is needed for the state to change.
  o->SetActive(false);
  auto* d = o->AddComponent<PlayableDirector>();
  d->playableAsset = director->playableAsset;
  o->SetActive(true);
  EXPECT_EQ(d->state(), PlayState::Playing);
}

TEST_F(Timelines, SceneDataPlaysAndStopsIt) {
  // Play and Stop are reached by name, as data can name them, without a call in C++.
  director->gameObject().SendMessage("Play");
  run(1);
  EXPECT_EQ(director->state(), PlayState::Playing);
  director->gameObject().SendMessage("Stop");
  EXPECT_EQ(director->state(), PlayState::Stopped);
}

TEST_F(Timelines, AFaultyTimelineIsOneLineNamingThePlace) {
  try {
    // The track is given both ways of finding its object, a path and a binding. The parser must
    // refuse it, not pick one.
    TimelineAsset::parse(nlohmann::json::parse(R"({"tracks": [{"path": "A", "binding": 0,
                                                             "clip": {"length": 1}}]})"),
                         "bad.timeline.json");
    // Reached only if parse accepts the track. FAIL leaves the test without throwing, so the
    // handler below does not see it.
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_STREQ(e.what(),
                 "bad.timeline.json: tracks[0]: a track has a \"path\" or a "
                 "\"binding\", not both");
  }
}

}  // namespace
}  // namespace tess::testing
