// Music and effects on the game's two kept sound sources: loading a track once, the run clock the
// music calls drive with music on and off, the effect cache, the advertising answers that switch
// the music off and on, and the volume screen whose two sliders set one volume.
#include "CoreTestSupport.h"
#include "core/AudioManager.h"
#include "core/ControlSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tess::test {
namespace {

// Drives the game's global object directly and checks the result against its two audio sources,
// the event trace and the log. The tests run a frame before they read isPlaying, while fields such
// as volume and curBGMName are read straight after the call. On the run clock 60 frames count as
// one second. The volume screen further down builds on the same fixture and adds its own controls.
class Music : public CoreTest {
 protected:
  // Both accessors dereference the handle anew on each call, so they need a started game and must
  // not be used once a quit has removed the sources.
  AudioSource& music() { return *game().audioBGM; }
  AudioSource& effects() { return *game().effectAudioSource; }
};

TEST_F(Music, TheStartUpMakesTwoKeptSourcesAndPreloadsTheMusicSilently) {
  GlobalObject& g = game();
  ASSERT_TRUE(g.audioBGM);
  ASSERT_TRUE(g.effectAudioSource);
  // Two handles that are set could still name one source, and effects would then share the music's
  // clip and volume.
  EXPECT_NE(g.audioBGM.get(), g.effectAudioSource.get());
  EXPECT_EQ(g.audioBGM->gameObject().scene(), &engine().persistentScene());
  EXPECT_EQ(g.effectAudioSource->gameObject().scene(), &engine().persistentScene());
  // The current name keeps its extension, while the resource path drops it and gains the folder:
  // background.mp3 becomes Audio/background.
  EXPECT_EQ(g.curBGMName, "background.mp3");
  ASSERT_TRUE(g.acBGM);
  EXPECT_EQ(g.acBGM->resourcePath, "Audio/background");
  EXPECT_EQ(music().clip, g.acBGM);
  EXPECT_FLOAT_EQ(music().volume, 0.0f);
  engine().step();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(g.isPlayingGame());  // preloading does not start the run clock
}

// Asking for the name that is already current keeps the clip and moves the position to 12.5 s.
// Another name replaces the clip, its path and the current name together.
TEST_F(Music, PlayingTheLoadedTrackRepositionsWithoutReloading) {
  GlobalObject& g = game();
  const std::shared_ptr<AudioClip> loaded = g.acBGM;
  g.PlayBGM("background.mp3", 12.5f, true);
  EXPECT_EQ(g.acBGM, loaded);
  EXPECT_TRUE(music().loop);
  EXPECT_NEAR(music().time(), 12.5f, 1e-3f);
  EXPECT_EQ(linesWith("BGM is playing").size(), 1u);

  g.PlayBGM("Beginning", 0.0f, false);
  ASSERT_TRUE(g.acBGM);
  EXPECT_NE(g.acBGM, loaded);
  EXPECT_EQ(g.acBGM->resourcePath, "Audio/Beginning");
  EXPECT_EQ(music().clip, g.acBGM);
  EXPECT_EQ(g.curBGMName, "Beginning");
  const auto plays = events("music");
  // The reposition leaves an entry too, so the second track is entry 1. The start-up preload
  // leaves none.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1]["op"], "play");
  EXPECT_EQ(plays[1]["name"], "Beginning");
}

TEST_F(Music, TheMusicDrivesTheRunClock) {
  GlobalObject& g = game();
  // A leftover value, so that the zero below shows PlayBGM clearing it.
  g.timeSpend = 99.0f;
  g.PlayBGM("Beginning", 0.0f, true);
  EXPECT_TRUE(g.isPlayingGame());
  EXPECT_FLOAT_EQ(g.timeSpend, 0.0f);
  // 120 frames make 2 s. The 60 paused frames add nothing, and 60 more after the resume bring the
  // total to 3 s.
  engine().runFrames(120);
  EXPECT_NEAR(g.timeElapsed, 2.0f, 1e-3f);

  g.pauseBGM();
  engine().runFrames(60);
  EXPECT_NEAR(g.timeElapsed, 2.0f, 1e-3f);
  g.resumeBGM();
  engine().runFrames(60);
  EXPECT_NEAR(g.timeElapsed, 3.0f, 1e-3f);

  // Written to the field alone, so the 0.7 found on the source below was put there by StopBGM.
  g.bgmVolume = 0.7f;
  g.StopBGM();
  EXPECT_FALSE(g.isPlayingGame());
  // StopBGM hands the elapsed 3 s to timeSpend and clears timeElapsed. Clearing first would lose
  // the time of the run.
  EXPECT_NEAR(g.timeSpend, 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(g.timeElapsed, 0.0f);
  EXPECT_EQ(g.curBGMName, "");
  EXPECT_FLOAT_EQ(music().volume, 0.7f);
  engine().step();
  EXPECT_FALSE(music().isPlaying());

  std::vector<std::string> ops;
  for (const auto& e : events("music")) ops.push_back(e["op"]);
  EXPECT_EQ(ops, (std::vector<std::string>{"play", "pause", "resume", "stop"}));
}

TEST_F(Music, WithMusicOffTheClockStillFollowsButNothingPlays) {
  GlobalObject& g = game();
  g.StopBGM();  // silence the preloaded track while music is on
  g.musicOn = false;
  g.timeSpend = 42.0f;
  g.PlayBGM("Beginning", 0.0f, true);
  EXPECT_TRUE(g.isPlayingGame());
  EXPECT_FLOAT_EQ(g.timeSpend, 42.0f);  // left alone with music off
  EXPECT_EQ(g.curBGMName, "");          // nothing was loaded
  engine().runFrames(60);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_NEAR(g.timeElapsed, 1.0f, 1e-3f);
  // With no sound to pause, these two calls still stop and restart the run clock, so the timing of
  // a level does not depend on the music switch.
  g.pauseBGM();
  EXPECT_FALSE(g.isPlayingGame());
  g.resumeBGM();
  EXPECT_TRUE(g.isPlayingGame());
  g.SetBGMVolume(0.9f);
  EXPECT_FLOAT_EQ(music().volume, 0.5f);  // StopBGM left the setting; music off leaves it too
  g.StopBGM();
  // The 60 frames above were counted, so the stop replaces the 42 with 1 s even though the music
  // is off.
  EXPECT_NEAR(g.timeSpend, 1.0f, 1e-3f);
}

TEST_F(Music, EffectsAreCachedAndTheCacheEmptiesPastThirty) {
  GlobalObject& g = game();
  g.PlayEffect("Coin", 0.5f);
  const std::shared_ptr<AudioClip> coin = g.acEffectDict.at("Coin");
  ASSERT_TRUE(coin);
  g.PlayEffect("Coin", 1.0f);
  EXPECT_EQ(g.acEffectDict.size(), 1u);
  EXPECT_EQ(g.acEffectDict.at("Coin"), coin);
  engine().step();
  EXPECT_TRUE(effects().isPlaying());

  // Coin is already held, so 29 more names bring the cache to 30, the largest size it keeps.
  for (int i = 1; i < 30; ++i) g.PlayEffect("Missing" + std::to_string(i), 1.0f);
  EXPECT_EQ(g.acEffectDict.size(), 30u);  // a missing clip is cached as none
  EXPECT_FALSE(g.acEffectDict.at("Missing1"));
  // The clip that takes the cache past 30 is dropped with the others, so the cache ends up empty
  // rather than holding Bonus.
  g.PlayEffect("Bonus", 1.0f);  // the 31st
  EXPECT_TRUE(g.acEffectDict.empty());
  g.PlayEffect("Coin", 1.0f);
  EXPECT_EQ(g.acEffectDict.size(), 1u);

  const auto played = events("effect");
  // Calls are traced whether or not the clip exists: 2 for Coin, 29 missing, Bonus and Coin again
  // make 33, which puts Bonus at index 31.
  ASSERT_EQ(played.size(), 33u);
  EXPECT_EQ(played.front()["name"], "Coin");
  EXPECT_EQ(played[31]["name"], "Bonus");
}

TEST_F(Music, EffectsPlayWhateverTheMusicSwitchSaysAndStop) {
  GlobalObject& g = game();
  g.musicOn = false;
  g.PlayEffect("Fly", 1.0f);
  engine().step();
  EXPECT_TRUE(effects().isPlaying());
  g.pauseEffect();
  EXPECT_TRUE(effects().isPaused());
  g.resumeEffect();
  EXPECT_FALSE(effects().isPaused());
  g.StopEffect();
  engine().step();
  EXPECT_FALSE(effects().isPlaying());
}

TEST_F(Music, AnAdvertisementSwitchesTheMusicSourceOffUntilItCloses) {
  GlobalObject& g = game();
  struct Case {
    const char* open;
    const char* close;
  };
  // Both kinds of advertisement run on one game, so the second pass relies on the first having
  // switched the source back on. The answers are told apart by these strings, spelling included.
  for (const Case c : {Case{"onNativeRewardDidOpen", "onNativeRewardDidClose"},
                       Case{"onNativeInterstialDidOpen", "onNativeInterstialDidClose"}}) {
    SCOPED_TRACE(c.open);
    host().queueAnswer(c.open, "");
    engine().step();
    EXPECT_FALSE(g.audioBGM->enabled());
    host().queueAnswer(c.close, "");
    engine().step();
    EXPECT_TRUE(g.audioBGM->enabled());
  }
}

TEST_F(Music, QuittingRemovesBothSources) {
  GlobalObject& g = game();
  // Copies of the handles, so that the checks after the quit do not read the global object. A
  // handle turns false once its object is destroyed.
  Handle<AudioSource> musicSource = g.audioBGM;
  Handle<AudioSource> effectSource = g.effectAudioSource;
  Application::notifyQuit();
  engine().step();
  EXPECT_FALSE(musicSource);
  EXPECT_FALSE(effectSource);
}

// The second manager takes its whole game object with it. The first stays the instance and moves
// to the persistent scene, so it outlives scene changes.
TEST_F(Music, OnlyTheFirstAudioManagerStays) {
  Handle<GameObject> first = GameObject::Create("AudioManager");
  auto* manager = first->AddComponent<AudioManager>();
  Handle<GameObject> second = GameObject::Create("AudioManager");
  second->AddComponent<AudioManager>();
  engine().step();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioManager::Instance(), manager);
  EXPECT_EQ(first->scene(), &engine().persistentScene());
}

// The volume screen, built in code: two sliders with labels, the switch and the sample.
class VolumeScreen : public Music {
 protected:
  // Everything is wired before the one step at the end, because Start runs in that frame and needs
  // these handles to set up the sliders, labels and picture.
  void SetUp() override {
    Music::SetUp();
    GameObject* root = GameObject::Create("SetVolume").get();
    control_ = root->AddComponent<ControlSound>();
    control_->bgsoundslider =
        GameObject::Create("Music", root)->AddComponent<Slider>()->handle<Slider>();
    control_->effectsoundslider =
        GameObject::Create("Effects", root)->AddComponent<Slider>()->handle<Slider>();
    control_->bgsoundtxt =
        GameObject::Create("MusicText", root)->AddComponent<Text>()->handle<Text>();
    control_->effectsoundtxt =
        GameObject::Create("EffectText", root)->AddComponent<Text>()->handle<Text>();
    GameObject* button = GameObject::Create("Switch", root).get();
    control_->btn = button->AddComponent<Button>()->handle<Button>();
    // The picture sits on the button's own object. The control is given the button and the two
    // picture names, not the image itself.
    picture_ = button->AddComponent<Image>();
    control_->onmusic = "UI/MusicOn";
    control_->offmusic = "UI/MusicOff";
    auto* sample = GameObject::Create("Sample", root)->AddComponent<AudioSource>();
    // Otherwise the sample could start together with the screen, which has to open in silence.
    sample->playOnAwake = false;
    sample->clip = AudioClip::Load("Audio/VolumeSample");
    control_->asound = sample->handle<AudioSource>();
    engine().step();  // Start
  }

  // Plain pointers to components in the scene, set by SetUp and not owned by the fixture.
  ControlSound* control_ = nullptr;
  Image* picture_ = nullptr;
};

// The sliders and labels show the stored setting of 0.5, not the volume of the music source, which
// start-up leaves at 0.
TEST_F(VolumeScreen, OpensOnTheVolumeSettingAndTheMusicSwitch) {
  EXPECT_FLOAT_EQ(control_->bgsoundslider->value, 0.5f);
  EXPECT_FLOAT_EQ(control_->effectsoundslider->value, 0.5f);
  EXPECT_EQ(control_->bgsoundtxt->text, "50%");
  EXPECT_EQ(control_->effectsoundtxt->text, "50%");
  EXPECT_EQ(picture_->spriteName, "UI/MusicOn");
  EXPECT_FALSE(control_->asound->isPlaying());
  EXPECT_FALSE(control_->isPlaying);
}

TEST_F(VolumeScreen, EitherSliderSetsTheOneVolume) {
  for (const bool musicSlider : {true, false}) {
    SCOPED_TRACE(musicSlider ? "music slider" : "effect slider");
    GlobalObject& g = game();
    // Back to 0.5 first, so the second pass cannot succeed on the volume the first one left.
    g.SetBGMVolume(0.5f);
    Slider& slider = musicSlider ? *control_->bgsoundslider : *control_->effectsoundslider;
    Text& label = musicSlider ? *control_->bgsoundtxt : *control_->effectsoundtxt;
    // The value is set without a notification and the handler is called by hand, so the result
    // belongs to that one handler.
    slider.SetValueWithoutNotify(0.253f);
    if (musicSlider)
      control_->ConPreSound();
    else
      control_->ConEffectSound();
    EXPECT_EQ(label.text, "25%");
    EXPECT_FLOAT_EQ(g.bgmVolume, 0.253f);
    EXPECT_FLOAT_EQ(g.audioBGM->volume, 0.253f);
    EXPECT_FLOAT_EQ(control_->asound->volume, 0.253f);
    EXPECT_TRUE(control_->isPlaying);
  }
}

TEST_F(VolumeScreen, TheSamplePlaysForTwoSecondsAfterTheLastMove) {
  control_->bgsoundslider->SetValueWithoutNotify(0.8f);
  control_->ConPreSound();
  engine().step();
  EXPECT_TRUE(control_->asound->isPlaying());
  engine().runFrames(90);
  control_->ConPreSound();  // a move 1.5 s later starts the two seconds again
  engine().runFrames(90);
  // This is 3 s after the first move but 1.5 s after the second, so the sample is still on.
  // Another 40 frames make about 2.2 s and end it.
  EXPECT_TRUE(control_->isPlaying);
  engine().runFrames(40);
  EXPECT_FALSE(control_->isPlaying);
  EXPECT_FALSE(control_->asound->isPlaying());
}

TEST_F(VolumeScreen, TheSwitchFlipsTheMusicAndItsPicture) {
  control_->MusicClick();
  EXPECT_FALSE(game().musicOn);
  EXPECT_EQ(picture_->spriteName, "UI/MusicOff");
  control_->MusicClick();
  EXPECT_TRUE(game().musicOn);
  EXPECT_EQ(picture_->spriteName, "UI/MusicOn");
  // Unlike the click, this call takes the wanted state. The music is on at this point, so the
  // change to off can be seen.
  control_->ChangeMusic(false);
  EXPECT_FALSE(game().musicOn);
}

TEST_F(VolumeScreen, PercentagesAreWholeNumbers) {
  struct Case {
    float share;
    const char* text;
  };
  // Shares round to the nearest percent: 25.3 gives 25, 25.7 gives 26, and 99.9 gives 100 although
  // the volume is not quite full.
  for (const Case c : {Case{0.0f, "0%"}, Case{0.253f, "25%"}, Case{0.257f, "26%"},
                       Case{1.0f, "100%"}, Case{0.999f, "100%"}}) {
    EXPECT_EQ(ControlSound::percentText(c.share), c.text) << c.share;
  }
}

}  // namespace
}  // namespace tess::test
