// Sound sources on the silent backend: positions follow the real frame time, loops wrap, clips
// end, pause, stop, delays, start positions, one-shots and switching a source off.
#include "AudioTestSupport.h"

#include "platform/engine/Time.h"

namespace tess::test {
namespace {

// Measured in these frames, One lasts 60 and Short 15, which is where the frame counts in the
// tests come from.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(AudioTest, PlayingClipAdvancesWithRealFrameTime) {
  AudioSource& s = source();
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  frames(30);
  EXPECT_NEAR(s.time(), 30 * kFrame, 1e-4);
  // Sound is not slowed by the game's time scale (the pause screen sets it to 0).
  Time::setTimeScale(0.0f);
  frames(6);
  EXPECT_NEAR(s.time(), 36 * kFrame, 1e-4);
  EXPECT_EQ(s.audibleVolume(), 1.0f);
}

TEST_F(AudioTest, ClipPlayedDuringAFrameStartsAtItsEnd) {
  AudioSource& s = source();
  struct Starter : Behaviour {
    AudioSource* target = nullptr;
    void Update() override {
      // Play comes in the middle of the second frame. That frame's time is not credited to the
      // clip, so the position is still 0 when the frame ends and first moves in the third.
      if (Time::frameCount() == 2) target->Play();
    }
  };
  GameObject::Create("Starter")->AddComponent<Starter>()->target = &s;
  frames(2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  frames(1);
  EXPECT_NEAR(s.time(), kFrame, 1e-5);
}

TEST_F(AudioTest, ClipEndsOrWrapsAtItsLength) {
  struct Case {
    bool loop;
    int frames;
    bool playing;
    float time;
  };
  // Just before the end the clip still plays; just after it, a plain clip has stopped and is back
  // at 0, while a loop is one frame into its second round. 150 frames are 2.5 s, so two whole
  // rounds come off and 0.5 s is left.
  for (const Case& c :
       {Case{false, 59, true, 59 * kFrame}, Case{false, 61, false, 0.0f},
        Case{true, 61, true, 61 * kFrame - 1.0f}, Case{true, 150, true, 150 * kFrame - 2.0f}}) {
    AudioSource& s = source("Audio/One", c.loop);
    s.Play();
    frames(c.frames);
    EXPECT_EQ(s.isPlaying(), c.playing) << c.loop << " " << c.frames;
    EXPECT_NEAR(s.time(), c.time, 1e-4) << c.loop << " " << c.frames;
    s.Stop();
  }
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  AudioSource& s = source();
  s.Play();
  frames(12);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  // The pause outlasts the 48 frames the clip has left, so a clock that kept running would have
  // ended it.
  frames(60);
  EXPECT_NEAR(s.time(), 12 * kFrame, 1e-4);
  EXPECT_EQ(s.audibleVolume(), 0.0f);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  frames(6);
  EXPECT_NEAR(s.time(), 18 * kFrame, 1e-4);
}

TEST_F(AudioTest, StopResetsThePositionAndPlayStartsAgain) {
  AudioSource& s = source();
  s.Play();
  frames(20);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  frames(5);
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  s.Play();
  frames(3);
  EXPECT_NEAR(s.time(), 3 * kFrame, 1e-5);
}

TEST_F(AudioTest, PlayDelayedWaitsRealSecondsFirst) {
  AudioSource& s = source();
  // A source waiting out its delay already counts as playing, though its position stays at 0 and
  // nothing is heard.
  s.PlayDelayed(0.5f);
  EXPECT_TRUE(s.isPlaying());
  // One frame short of the 30 that make up the half second.
  frames(29);
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  EXPECT_EQ(s.audibleVolume(), 0.0f);
  frames(16);  // 45 frames: a quarter of a second past the wait
  EXPECT_NEAR(s.time(), 0.25f, 1e-4);
  EXPECT_EQ(s.audibleVolume(), 1.0f);
}

TEST_F(AudioTest, SetTimeGivesTheStartOrMovesThePlayingClip) {
  AudioSource& s = source("Audio/One", true);
  // With nothing playing, the time set is kept as the start for the next Play; while the clip
  // plays, the same call moves it at once.
  s.setTime(0.75f);
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
  s.Play();
  EXPECT_FLOAT_EQ(s.time(), 0.75f);
  frames(6);
  EXPECT_NEAR(s.time(), 0.85f, 1e-4);
  s.setTime(0.25f);
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  frames(30);
  EXPECT_NEAR(s.time(), 0.75f, 1e-4);
  // A later Play starts from the top again; a looping start past the end wraps.
  s.Play();
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  // On a clip of 1 s, 2.5 wraps to 0.5.
  s.setTime(2.5f);
  s.Play();
  EXPECT_NEAR(s.time(), 0.5f, 1e-5);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  recordBackend();
  AudioSource& s = source();
  // Without a clip of its own the source can only play one-shots, so isPlaying below speaks for
  // them alone.
  s.clip = nullptr;
  s.volume = 0.5f;
  auto shortClip = AudioClip::Load("Audio/Short");
  s.PlayOneShot(shortClip, 1.0f);
  frames(6);
  s.PlayOneShot(shortClip, 0.5f);
  // Each one-shot gets its own voice, and its volume is the source's times its own: 0.5 * 1.0 and
  // 0.5 * 0.5.
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1 from=0.00 loop=0 vol=0.50",
                                             "start 2 from=0.00 loop=0 vol=0.25"}));
  EXPECT_TRUE(s.isPlaying());
  // The first is now at 16 frames and over, the second at 10 with 5 to go; that one still running
  // keeps the source playing.
  frames(10);  // the first ends (0.25 s = 15 frames)
  EXPECT_EQ(calls.back(), "stop 1");
  EXPECT_TRUE(s.isPlaying());
  frames(6);
  EXPECT_EQ(calls.back(), "stop 2");
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, StopAndPauseReachTheOneShotsToo) {
  recordBackend();
  AudioSource& s = source();
  s.Play();
  s.PlayOneShot(AudioClip::Load("Audio/Short"));
  calls.clear();
  s.Pause();
  EXPECT_EQ(calls, (std::vector<std::string>{"pause 1", "pause 2"}));
  s.Stop();
  // The list was not cleared after the pause, so it also shows that paused voices are stopped
  // directly, without a resume in between.
  EXPECT_EQ(calls, (std::vector<std::string>{"pause 1", "pause 2", "stop 1", "stop 2"}));
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, DisabledSourceIsSilentHoldsAndGoesOnWhenEnabled) {
  recordBackend();
  AudioSource& s = source("Audio/One", true);
  s.Play();
  frames(10);
  // Switching off pauses the voice at once, with no frame needed; the same holds for the resume
  // when it is switched on again.
  s.setEnabled(false);
  EXPECT_EQ(calls.back(), "pause 1");
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.audibleVolume(), 0.0f);
  frames(30);
  EXPECT_NEAR(s.time(), 10 * kFrame, 1e-4);
  s.PlayOneShot(AudioClip::Load("Audio/Short"));  // refused while off
  // The refused one-shot is not kept for later either: the looping clip's voice is still the only
  // one.
  EXPECT_EQ(s.voices().size(), 1u);
  s.setEnabled(true);
  EXPECT_EQ(calls.back(), "resume 1");
  EXPECT_TRUE(s.isPlaying());
  // The 30 frames spent switched off do not count: 10 + 5 = 15.
  frames(5);
  EXPECT_NEAR(s.time(), 15 * kFrame, 1e-4);
  // An inactive object holds its sources the same way.
  s.gameObject().SetActive(false);
  frames(5);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 15 * kFrame, 1e-4);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceComesOn) {
  GameObject* o = GameObject::Create("Kettle").get();
  // The object is inactive before the source is added, so the clip and the loop can be set before
  // playOnAwake acts. Activating the object is what starts it.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = AudioClip::Load("Audio/One");
  s->loop = true;
  auto* quiet = o->AddComponent<AudioSource>();
  quiet->clip = s->clip;
  quiet->playOnAwake = false;
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioTest, MuteAndVolumeChangeWhatIsHeardNotThePosition) {
  recordBackend();
  AudioSource& s = source();
  s.Play();
  s.volume = 0.4f;
  // Fields such as volume and mute are plain values; the backend hears of a change when the next
  // frame runs.
  frames(1);
  EXPECT_EQ(calls.back(), "volume 1 0.40");
  s.mute = true;
  frames(1);
  EXPECT_EQ(calls.back(), "volume 1 0.00");
  EXPECT_EQ(s.audibleVolume(), 0.0f);
  EXPECT_TRUE(s.isPlaying());
  s.volume = 3.0f;  // above full is full
  s.mute = false;
  frames(1);
  EXPECT_EQ(calls.back(), "volume 1 1.00");
  // All three frames count, the muted one included.
  EXPECT_NEAR(s.time(), 3 * kFrame, 1e-5);
}

TEST_F(AudioTest, SourceWithoutAClipPlaysNothing) {
  // No such file exists, so the source is left with a null clip; Play and PlayOneShot must both
  // take that quietly.
  AudioSource& s = source("Audio/Nothing");
  s.Play();
  s.PlayOneShot(nullptr);
  EXPECT_FALSE(s.isPlaying());
  frames(2);
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, DestroyedSourceStopsItsVoices) {
  recordBackend();
  AudioSource& s = source();
  s.Play();
  Destroy(&s.gameObject());
  // The object is gone after this frame, so s must not be used any more; the check reads only the
  // recorded calls.
  frames(1);
  EXPECT_EQ(calls.back(), "stop 1");
}

TEST_F(AudioTest, ChangingBackendCarriesVoicesOverAtTheirPosition) {
  AudioSource& s = source("Audio/One", true);
  s.Play();
  frames(30);
  // The new backend is told of the running voice as it is installed, before another frame runs: 30
  // frames are 0.5 s, so it starts there and not at 0.
  recordBackend();
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1 from=0.50 loop=1 vol=1.00"}));
}

}  // namespace
}  // namespace tess::test
