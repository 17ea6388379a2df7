/*
 * Keeps the voices of one source and turns game calls into changes to them. Play and PlayDelayed
 * replace the single main voice, while PlayOneShot adds further voices beside it. After a change
 * the source asks the audio service to push its state to the backend; the service also moves the
 * positions on and reports ended voices through voiceEnded. A voice must be silenced in the
 * service before it is dropped here, or the backend would go on playing a number nobody holds.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace tess {
namespace {

AudioSystem* audioOf(Engine* engine) {
  return engine != nullptr ? engine->findService<AudioSystem>() : nullptr;
}

// Outside a frame this is -1, which matches no running frame, so a voice started between frames
// already moves on at the next frame end.
long startFrameNow() {
  Engine& e = Engine::current();
  return e.inFrame() ? e.frameCount() : -1;
}

}  // namespace

// Covers a source destroyed without OnDestroy having run. A second removal does no harm, as the
// voices are then gone and the service finds nothing to erase.
AudioSource::~AudioSource() {
  if (AudioSystem* audio = audioOf(Engine::currentOrNull()); audio != nullptr) audio->remove(*this);
}

void AudioSource::Awake() {
  Engine::current().service<AudioSystem>().add(*this);
}

// Voices kept from before a disable take precedence over playOnAwake, so switching a source off
// and on resumes its music instead of restarting it.
void AudioSource::OnEnable() {
  if (playOnAwake && voices_.empty()) {
    Play();
  } else if (AudioSystem* audio = audioOf(Engine::currentOrNull())) {
    audio->push(*this);  // what was held goes on
  }
}

void AudioSource::OnDisable() {
  if (AudioSystem* audio = audioOf(Engine::currentOrNull())) audio->push(*this);
}

void AudioSource::OnDestroy() {
  // Removal comes before the clear because the service walks this source's voices to stop them on
  // the backend.
  if (AudioSystem* audio = audioOf(Engine::currentOrNull())) audio->remove(*this);
  voices_.clear();
  main_ = 0;
}

bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled() && audioOf(Engine::currentOrNull()) != nullptr) return true;
  log("The sound source on \"", gameObject().path(), "\" is disabled and does not play ", what);
  return false;
}

AudioVoice* AudioSource::findVoice(int id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](auto& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const AudioVoice* AudioSource::findVoice(int id) const {
  return const_cast<AudioSource*>(this)->findVoice(id);
}

void AudioSource::startMain(double delay) {
  AudioSystem& audio = Engine::current().service<AudioSystem>();
  // Read before the old voice is ended, since voiceEnded resets the pending start to 0.
  const double start = std::max(0.0, static_cast<double>(pendingStart_));
  if (AudioVoice* old = findVoice(main_)) {
    audio.silence(*old);
    voiceEnded(old->id);
  }
  AudioVoice v;
  v.id = audio.newVoiceId();
  v.clip = clip;
  v.loop = loop;
  v.delay = delay;
  const double length = clip->length;
  v.position = start;
  // A start beyond the end of a looping clip wraps: 5 seconds into a 3-second clip begins at 2.
  // Without a loop the position is left as it is, and the voice ends when the clock next moves it
  // on.
  if (loop && length > 0.0) v.position = std::fmod(v.position, length);
  v.startFrame = startFrameNow();
  pendingStart_ = 0.0f;
  // Playing lifts a pause of the whole source, so held one-shots go on as well.
  paused_ = false;
  main_ = v.id;
  voices_.push_back(std::move(v));
  audio.push(*this);
}

void AudioSource::Play() {
  if (!canPlay("its clip") || !clip) return;
  startMain(0.0);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!canPlay("its clip") || !clip) return;
  startMain(std::max(0.0f, seconds));
}

// The voice does not become the main one, so time, setTime and the loop flag of the source leave
// it alone. It also does not lift a pause: on a paused source it waits until the source is
// released.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!canPlay("a one-shot") || !oneShot) return;
  AudioSystem& audio = Engine::current().service<AudioSystem>();
  AudioVoice v;
  v.id = audio.newVoiceId();
  v.clip = oneShot;
  v.volumeScale = std::max(0.0f, volumeScale);
  v.startFrame = startFrameNow();
  voices_.push_back(std::move(v));
  audio.push(*this);
}

// The flag belongs to the source, so the main voice and the one-shots are held together.
void AudioSource::Pause() {
  paused_ = true;
  if (AudioSystem* audio = audioOf(Engine::currentOrNull())) audio->push(*this);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (AudioSystem* audio = audioOf(Engine::currentOrNull())) audio->push(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = audioOf(Engine::currentOrNull())) {
    for (AudioVoice& v : voices_) audio->silence(v);
  }
  voices_.clear();
  main_ = 0;
  paused_ = false;
  pendingStart_ = 0.0f;
}

// With no main voice this gives the start set for the next Play, so a value set with setTime can
// be read back before playing.
float AudioSource::time() const {
  if (const AudioVoice* v = findVoice(main_)) return static_cast<float>(v->position);
  return pendingStart_;
}

void AudioSource::setTime(float seconds) {
  pendingStart_ = std::max(0.0f, seconds);
  AudioVoice* v = findVoice(main_);
  if (v == nullptr) return;
  // The length comes from the voice's own clip, as the source's clip may have been exchanged since
  // the voice started.
  const double length = v->clip->length;
  double position = pendingStart_;
  if (v->loop && length > 0.0) position = std::fmod(position, length);
  // A non-looping voice is held to the clip's end: 10 seconds set on a 4-second clip gives 4, and
  // the voice ends at the next advance.
  v->position = std::min(position, length);
  AudioSystem& audio = Engine::current().service<AudioSystem>();
  audio.silence(*v);  // the backend starts it again at the new position
  audio.push(*this);
}

bool AudioSource::isPlaying() const {
  return isActiveAndEnabled() && !paused_ && !voices_.empty();
}

float AudioSource::audibleVolume() const {
  // A source whose voices are all still waiting out a delay counts as playing but is heard at 0.
  const bool sounding =
      std::any_of(voices_.begin(), voices_.end(), [](auto& v) { return v.delay <= 0.0; });
  const AudioSystem* audio = audioOf(Engine::currentOrNull());
  if (!isPlaying() || !sounding || mute || audio == nullptr || audio->listenersOff() ||
      AudioListener::pause) {
    return 0.0f;
  }
  return std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

// The number is taken by value because callers pass it from the very voice that is erased here.
// When the main voice ends, the next Play begins at 0.
void AudioSource::voiceEnded(int id) {
  std::erase_if(voices_, [id](const AudioVoice& v) { return v.id == id; });
  if (id == main_) {
    main_ = 0;
    pendingStart_ = 0.0f;
  }
}

// Called at each frame's end. While the main voice exists, setTime has already moved it, so the
// stored start must not leak into a later Play; with no main voice it stays for the next one.
void AudioSource::clearPendingStart() {
  if (main_ != 0) pendingStart_ = 0.0f;
}

}  // namespace tess
