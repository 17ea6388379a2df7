// Music and effects on the two sound sources the game state owns across scene loads, and the run
// clock the music calls drive: starting the music restarts the clock, pausing and resuming it
// stop and restart it, stopping it freezes the clock into timeSpend. With music switched off
// nothing is played on the music source, but the clock still follows the calls.
//
// Also the host answers that switch the music source off while an advertisement is open, and the
// clean-up when the application quits.
#include <string>

#include "core/GlobalObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Trace.h"
#include "platform/host/HostNames.h"

namespace tess {

namespace {

constexpr const char* SOURCE_TEMPLATE = "Audio/prefabAudioSource";

// A sound under "Audio/", named as game code names it ("background.mp3" is "Audio/background").
std::shared_ptr<AudioClip> loadSound(const std::string& fileName) {
  return AudioClip::Load("Audio/" + fileName);
}

// One sound source kept across scene loads: a copy of the template, or a bare source when the
// template is missing (then the game still plays, without the template's settings).
Handle<AudioSource> makeKeptSource(const std::shared_ptr<Prefab>& prefab) {
  Handle<GameObject> object;
  if (prefab && prefab->root) object = Instantiate(*prefab);
  if (!object) object = GameObject::Create("AudioSource");
  SceneManager::DontDestroyOnLoad(object.get());
  AudioSource* source = object->GetComponent<AudioSource>();
  if (source == nullptr) {
    if (prefab) log("\"", SOURCE_TEMPLATE, "\" carries no AudioSource; a plain one is used");
    source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  return source->handle<AudioSource>();
}

}  // namespace

void GlobalObject::makeSoundSources() {
  auto prefab = Resources::Load<Prefab>(SOURCE_TEMPLATE);
  if (!prefab) log("No sound source template \"", SOURCE_TEMPLATE, "\"; plain sources are used");
  audioBGM = makeKeptSource(prefab);
  effectAudioSource = makeKeptSource(prefab);
}

void GlobalObject::setMusicVolume(float volume) {
  if (AudioSource* music = audioBGM.get()) music->volume = volume;
}

void GlobalObject::TrackBGM(const std::string& fileName) {
  if (fileName == curBGMName) return;
  acBGM = loadSound(fileName);
  if (AudioSource* music = audioBGM.get()) music->clip = acBGM;
  curBGMName = fileName;
}

void GlobalObject::preLoadBGM(const std::string& fileName) {
  TrackBGM(fileName);
  setMusicVolume(0.0f);
  if (AudioSource* music = audioBGM.get()) music->Play();
}

void GlobalObject::PlayBGM(const std::string& fileName, float time, bool loop) {
  timeElapsed = 0.0f;
  if (musicOn) {
    timeSpend = 0.0f;
    if (AudioSource* music = audioBGM.get()) music->loop = loop;
    TrackBGM(fileName);
    if (AudioSource* music = audioBGM.get()) {
      music->setTime(time);
      music->Play();
      log("BGM is playing");
    }
    Trace::emit("music", {{"op", "play"}, {"name", fileName}, {"time", time}});
  }
  _isPlayingGame = true;
}

void GlobalObject::SetBGMVolume(float volume) {
  if (musicOn) setMusicVolume(volume);
}

void GlobalObject::StopBGM() {
  if (musicOn) {
    setMusicVolume(bgmVolume);
    if (AudioSource* music = audioBGM.get()) music->Stop();
    Trace::emit("music", {{"op", "stop"}, {"name", curBGMName}, {"time", timeElapsed}});
    curBGMName = "";
  }
  _isPlayingGame = false;
  timeSpend = timeElapsed;
  timeElapsed = 0.0f;
}

void GlobalObject::pauseBGM() {
  if (musicOn) {
    if (AudioSource* music = audioBGM.get()) music->Pause();
    Trace::emit("music", {{"op", "pause"}, {"name", curBGMName}, {"time", timeElapsed}});
  }
  _isPlayingGame = false;
}

void GlobalObject::resumeBGM() {
  if (musicOn) {
    if (AudioSource* music = audioBGM.get()) music->UnPause();
    Trace::emit("music", {{"op", "resume"}, {"name", curBGMName}, {"time", timeElapsed}});
  }
  _isPlayingGame = true;
}

void GlobalObject::PlayEffect(const std::string& fileName, float /*volume*/) {
  auto cached = acEffectDict.find(fileName);
  if (cached == acEffectDict.end())
    cached = acEffectDict.emplace(fileName, loadSound(fileName)).first;
  const std::shared_ptr<AudioClip> clip = cached->second;
  if (AudioSource* effects = effectAudioSource.get(); effects != nullptr && clip) {
    effects->PlayOneShot(clip);
  }
  Trace::emit("effect", {{"name", fileName}});
  if (acEffectDict.size() > EFFECT_CACHE_LIMIT) acEffectDict.clear();
}

void GlobalObject::StopEffect() {
  if (AudioSource* effects = effectAudioSource.get()) effects->Stop();
}

void GlobalObject::pauseEffect() {
  if (AudioSource* effects = effectAudioSource.get()) effects->Pause();
}

void GlobalObject::resumeEffect() {
  if (AudioSource* effects = effectAudioSource.get()) effects->UnPause();
}

void GlobalObject::onNativeRewardDidOpen(const std::string&) {
  if (AudioSource* music = audioBGM.get()) music->setEnabled(false);
}

void GlobalObject::onNativeInterstialDidOpen(const std::string&) {
  if (AudioSource* music = audioBGM.get()) music->setEnabled(false);
}

void GlobalObject::onNativeRewardDidClose(const std::string&) {
  if (AudioSource* music = audioBGM.get()) music->setEnabled(true);
}

void GlobalObject::onNativeInterstialDidClose(const std::string&) {
  if (AudioSource* music = audioBGM.get()) music->setEnabled(true);
  if (nIsFeatrueEnable("ads")) nShowMyBanner();
}

void GlobalObject::OnApplicationQuit() {
  if (AudioSource* music = audioBGM.get()) Destroy(&music->gameObject());
  if (AudioSource* effects = effectAudioSource.get()) Destroy(&effects->gameObject());
  // The language service lives as long as the process; only the game's hold on it ends here.
  currentLanguageInstance = nullptr;
  Destroy(&gameObject());
}

}  // namespace tess
