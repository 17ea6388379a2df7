// The SDL_mixer backend on SDL's dummy sound driver: it opens, decodes and plays clips on their
// own channels, from a position, streams a long clip, and gives the channels back; the game's
// device opens after its first frame.
#include "AudioTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/MixerBackend.h"
#include "platform/audio/MixerLibrary.h"

namespace tess::test {
namespace {

class MixerTest : public AudioTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioTest::SetUp();
    ASSERT_TRUE(Audio::useMixerBackend());
    mixer_ = dynamic_cast<MixerBackend*>(&Audio::backend());
    ASSERT_NE(mixer_, nullptr);
  }
  void TearDown() override {
    Audio::useSilentBackend();
    AudioTest::TearDown();
  }
  MixerBackend* mixer_ = nullptr;
};

TEST_F(MixerTest, PlaysClipsOnTheirOwnChannels) {
  AudioSource& music = source("Audio/One", true);
  AudioSource& effects = source("Audio/Made");
  music.Play();
  effects.PlayOneShot(AudioClip::Load("Audio/Short"));
  effects.PlayOneShot(AudioClip::Load("Audio/Made"));
  frames(2);
  EXPECT_EQ(mixer_->playingChannels(), 3);
  EXPECT_NEAR(music.time(), 2.0f / 60.0f, 1e-5);
  music.Pause();
  effects.Stop();
  EXPECT_EQ(mixer_->playingChannels(), 1);  // a paused channel is still held
  music.Stop();
  EXPECT_EQ(mixer_->playingChannels(), 0);
}

TEST_F(MixerTest, LoopStartedPartWayGoesOnLoopingTheWholeClip) {
  AudioSource& s = source("Audio/Short", true);
  s.setTime(0.2f);
  s.Play();
  EXPECT_EQ(mixer_->playingChannels(), 1);
  // The dummy driver mixes in real time: the last 0.05 s of the clip are soon played.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  frames(1);
  EXPECT_EQ(mixer_->playingChannels(), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(mixer_->playingChannels(), 1);
}

TEST_F(MixerTest, ALongClipIsStreamedOneAtATimeAndAShortOneDecoded) {
  writeFile(Paths::assetsDir() / "resources/Audio/Long.wav",
            wavBytes(MixerBackend::STREAM_SECONDS + 1.0));
  writeFile(Paths::assetsDir() / "resources/Audio/Long2.wav",
            wavBytes(MixerBackend::STREAM_SECONDS + 2.0));
  AudioSource& music = source("Audio/Long", true);
  AudioSource& other = source("Audio/Long2");
  AudioSource& effect = source("Audio/Short");
  music.Play();
  other.Play();
  effect.Play();
  frames(1);
  EXPECT_EQ(mixer_->playingChannels(), 3);
  // The music plays from its bytes; the second long clip finds the stream taken and is decoded.
  EXPECT_EQ(mixer_->decodedClips(), 2u);
  music.Pause();
  EXPECT_EQ(mixer_->playingChannels(), 3);  // a paused stream is still held
  music.Stop();
  other.Stop();
  effect.Stop();
  EXPECT_EQ(mixer_->playingChannels(), 0);
}

TEST_F(MixerTest, UndecodableClipIsSkippedAndLaterEnginesStayOnTheMixer) {
  auto clip = AudioClip::Load("Audio/One");
  auto odd = std::make_shared<AudioClip>(*clip);
  odd->encoded.resize(20);  // cut short: the mixer cannot decode it
  AudioSource& s = source();
  s.clip = odd;
  s.Play();
  EXPECT_EQ(mixer_->playingChannels(), 0);
  EXPECT_TRUE(s.isPlaying());  // the clock still runs, so the game sees the same times
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  EXPECT_NE(dynamic_cast<MixerBackend*>(&Audio::backend()), nullptr);
}

TEST_F(MixerTest, AClipWhoseFileWentAwayBeforeItsFirstPlayStaysSilentOnItsClock) {
  AudioSource& s = source("Audio/Short");
  std::filesystem::remove(root_ / "assets/resources/Audio/Short.wav");
  s.Play();
  frames(1);
  EXPECT_EQ(mixer_->playingChannels(), 0);
  EXPECT_EQ(mixer_->decodedClips(), 1u);  // said once, not tried again every play
  EXPECT_TRUE(s.isPlaying());
  // Another clip, whose file is there, plays.
  source("Audio/One").Play();
  frames(1);
  EXPECT_EQ(mixer_->playingChannels(), 1);
}

TEST_F(MixerTest, ADeviceLetGoClosesOffTheCallersThreadAndTheNextOneOpens) {
  source("Audio/One", true).Play();
  frames(1);
  Audio::useSilentBackend();
  // The close waits for SDL's sound thread to end its last sleep; the caller does not.
  EXPECT_NE(MixerBackend::waitForClose(), std::this_thread::get_id());
  ASSERT_TRUE(Audio::useMixerBackend());
  mixer_ = dynamic_cast<MixerBackend*>(&Audio::backend());
  ASSERT_NE(mixer_, nullptr);
  source("Audio/Short").Play();
  frames(1);
  EXPECT_EQ(mixer_->playingChannels(), 2);
}

// The game asks for the device at start-up and gets it after its first frame, in the background.
class MixerSoonTest : public AudioTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioTest::SetUp();
  }
  void TearDown() override {
    Audio::useSilentBackend();
    AudioTest::TearDown();
  }
  MixerBackend* mixer() { return dynamic_cast<MixerBackend*>(&Audio::backend()); }
};

TEST_F(MixerSoonTest, TheDeviceOpensAfterTheFirstFrameAndTakesOverTheVoicesPlaying) {
  Audio::useMixerBackendSoon();
  AudioSource& music = source("Audio/One", true);
  music.Play();
  // Time enough for a device opened at once to be ready; the first frame still plays silently.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  frames(1);
  EXPECT_EQ(mixer(), nullptr);
  EXPECT_TRUE(music.isPlaying());
  // A bounded wait for the opening thread, a frame at a time as the game runs.
  for (int i = 0; i < 1000 && mixer() == nullptr; ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_NE(mixer(), nullptr);
  EXPECT_TRUE(MixerLibrary::opened());
  EXPECT_EQ(mixer()->playingChannels(), 1);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(MixerSoonTest, AskingForTheDeviceAtOnceWhileOneIsOnItsWayOpensOnlyOne) {
  struct Case {
    const char* name;
    int framesFirst;  // 0: still waiting to begin; 3: begun in the background
  };
  for (const Case c : {Case{"waiting", 0}, Case{"begun", 3}}) {
    Audio::useSilentBackend();
    Audio::useMixerBackendSoon();
    frames(c.framesFirst);
    ASSERT_TRUE(Audio::useMixerBackend()) << c.name;
    MixerBackend* now = mixer();
    ASSERT_NE(now, nullptr) << c.name;
    AudioSource& effect = source("Audio/Short");
    effect.Play();
    frames(2);
    // Time enough for a second device to open in the background, were one on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    frames(1);
    // Nothing was left to open a second device and take the voices away from this one.
    EXPECT_EQ(mixer(), now) << c.name;
    EXPECT_EQ(now->playingChannels(), 1) << c.name;
    effect.Stop();
  }
}

}  // namespace
}  // namespace tess::test
