// The listener switch: a scene's listeners all off mutes every source while they play on; the
// static pause holds everything; the static volume scales everything.
#include "AudioTestSupport.h"

namespace tess::test {
namespace {

// Seconds in one frame of the fixture's engine; n * kFrame is the position expected after n
// frames.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(AudioTest, ListenerSwitchedOffMutesEverySourceWhileTheyPlayOn) {
  recordBackend();
  auto* listener = GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  AudioSource& music = source("Audio/One", true);
  AudioSource& effects = source("Audio/Short");
  // Voices are numbered in the order they start, so music is voice 1 and effects voice 2 in the
  // recorded calls.
  music.Play();
  effects.Play();
  frames(3);
  listener->setEnabled(false);
  // The switch reaches the backend with the next frame, as a volume of 0 and not as a pause, so
  // the positions keep moving: 3 + 1 + 6 = 10 frames below.
  frames(1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "volume 1 0.00"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "volume 2 0.00"), calls.end());
  EXPECT_EQ(music.audibleVolume(), 0.0f);
  EXPECT_TRUE(music.isPlaying());
  frames(6);
  EXPECT_NEAR(music.time(), 10 * kFrame, 1e-4);
  calls.clear();
  listener->setEnabled(true);
  // This is frame 11, and Short lasts 15 frames, so effects still has a voice whose volume can
  // come back.
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"volume 1 1.00", "volume 2 1.00"}));
  EXPECT_EQ(music.audibleVolume(), 1.0f);
}

TEST_F(AudioTest, SceneWithoutListenersIsHeardAndAnInactiveCameraMutes) {
  AudioSource& s = source();
  s.Play();
  EXPECT_EQ(s.audibleVolume(), 1.0f);
  GameObject* camera = GameObject::Create("Main Camera").get();
  camera->AddComponent<AudioListener>();
  EXPECT_EQ(s.audibleVolume(), 1.0f);
  camera->SetActive(false);
  EXPECT_EQ(s.audibleVolume(), 0.0f);
  // Having no listener at all counts as heard, unlike having one that is off, so removing the
  // camera brings the sound back.
  Destroy(camera);
  frames(1);
  EXPECT_EQ(s.audibleVolume(), 1.0f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverythingAndVolumeScalesIt) {
  recordBackend();
  AudioSource& s = source("Audio/One", true);
  s.volume = 0.5f;
  s.Play();
  frames(6);
  AudioListener::pause = true;
  // These 30 frames must not count: the position stays at 6 frames, and after the resume 6 more
  // make 12.
  frames(30);
  EXPECT_EQ(calls.back(), "pause 1");
  EXPECT_NEAR(s.time(), 6 * kFrame, 1e-4);
  AudioListener::pause = false;
  AudioListener::volume = 0.5f;
  frames(6);
  EXPECT_NEAR(s.time(), 12 * kFrame, 1e-4);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "resume 1"), calls.end());
  // The source's own 0.5 times the listener's 0.5.
  EXPECT_EQ(calls.back(), "volume 1 0.25");
  EXPECT_FLOAT_EQ(s.audibleVolume(), 0.25f);
}

}  // namespace
}  // namespace tess::test
