#include "platform/audio/AudioSystem.h"

#include <SDL_thread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/Threads.h"

namespace tess {
namespace {

bool& preferMixer() {
  static bool mixer = false;
  return mixer;
}

// The sound device opened on another thread, asked for at start-up and begun on the frame after
// the first: neither the library nor the device is needed to show the first frame.
struct MixerOpening {
  std::thread thread;
  std::atomic<bool> done{false};
  std::unique_ptr<MixerBackend> mixer;
  std::string error;

  bool started() const { return thread.joinable() || done.load(); }
  void start() {
    thread = std::thread([this] {
      mixer = MixerBackend::open(&error);
      SDL_TLSCleanup();  // SDL's per-thread data (its error text) of a thread SDL did not make
      done.store(true);
    });
  }
  ~MixerOpening() {
    if (thread.joinable()) thread.join();
  }
};

std::unique_ptr<MixerOpening>& opening() {
  static std::unique_ptr<MixerOpening> pending;
  return pending;
}

std::unique_ptr<AudioBackend> preferredBackend() {
  if (preferMixer()) {
    std::unique_ptr<MixerOpening>& pending = opening();
    // A device asked for and not begun yet is begun after this engine's first frame.
    if (pending && !pending->started()) return std::make_unique<SilentBackend>();
    // A device still being opened for an engine that is gone is this engine's.
    if (pending) {
      if (pending->thread.joinable()) pending->thread.join();
      std::unique_ptr<MixerBackend> mixer = std::move(pending->mixer);
      if (!mixer) log(pending->error);
      pending.reset();
      if (mixer) return mixer;
    } else if (auto mixer = MixerBackend::open()) {
      return mixer;
    }
  }
  return std::make_unique<SilentBackend>();
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Silent and standing still: paused, disabled, on an inactive object, or everything paused.
bool held(const AudioSource& source) {
  return !source.isActiveAndEnabled() || source.isPaused() || AudioListener::pause;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(preferredBackend()) {
  hook_ = engine_.addHook(FramePhase::FrameEnd, [this] {
    if (opening()) adoptOpenedMixer();
    advance(engine_.time().unscaledDeltaTime);
  });
  if (opening() && !opening()->started()) openMixerAfterFirstFrame();
}

void AudioSystem::openMixerAfterFirstFrame() {
  if (startHook_ != 0) return;
  // Once, at the start of the second frame, then the hook goes.
  startHook_ = engine_.addHook(FramePhase::Input, [this] {
    if (engine_.frameCount() <= 1) return;
    std::unique_ptr<MixerOpening>& pending = opening();
    if (pending && !pending->started()) pending->start();
    engine_.removeHook(startHook_);
    startHook_ = 0;
  });
}

void AudioSystem::adoptOpenedMixer() {
  std::unique_ptr<MixerOpening>& pending = opening();
  if (!pending || !pending->done.load()) return;
  if (pending->thread.joinable()) pending->thread.join();
  std::unique_ptr<MixerBackend> mixer = std::move(pending->mixer);
  const std::string error = std::move(pending->error);
  pending.reset();
  if (!mixer) {
    log(error);
    return;
  }
  if (preferMixer()) setBackend(std::move(mixer));
}

AudioSystem::~AudioSystem() {
  if (startHook_ != 0) engine_.removeHook(startHook_);
  engine_.removeHook(hook_);
  for (AudioSource* source : sources_) {
    for (AudioVoice& v : source->voices()) silence(v);
  }
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  for (AudioSource* source : sources_) {
    // Must run before the exchange: it stops the voices on the backend that knows them and clears
    // started, which makes the push below start them on the new one at their present positions.
    for (AudioVoice& v : source->voices()) silence(v);
  }
  backend_ = std::move(backend);
  for (AudioSource* source : sources_) push(*source);
}

void AudioSystem::add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
    sources_.push_back(&source);
  }
}

void AudioSystem::remove(AudioSource& source) {
  for (AudioVoice& v : source.voices()) silence(v);
  std::erase(sources_, &source);
}

void AudioSystem::add(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
    listeners_.push_back(&listener);
  }
}

void AudioSystem::remove(AudioListener& listener) {
  std::erase(listeners_, &listener);
}

bool AudioSystem::listenersOff() const {
  return !listeners_.empty() &&
         std::none_of(listeners_.begin(), listeners_.end(),
                      [](const AudioListener* l) { return l->isActiveAndEnabled(); });
}

void AudioSystem::silence(AudioVoice& voice) {
  if (voice.started) backend_->stop(voice.id);
  voice.started = false;
  voice.paused = false;
  // No real volume is negative, so -1 stands for a volume the backend has not been told.
  voice.volume = -1.0f;
}

// With a source volume of 0.5 and a listener volume of 0.8, heard is 0.4; a one-shot with scale 2
// then plays at 0.8, and a scale of 3 is cut to 1. Muting only brings the volume to 0, and the
// voice and its clock go on.
void AudioSystem::push(AudioSource& source) {
  const bool hold = held(source);
  const float heard = (source.mute || listenersOff())
                          ? 0.0f
                          : clamp01(source.volume) * clamp01(AudioListener::volume);
  for (AudioVoice& v : source.voices()) {
    if (v.id == source.mainVoice() && v.loop != source.loop) {
      // A loop switched on or off while playing: the backend takes the voice again.
      v.loop = source.loop;
      silence(v);
    }
    // The backend hears nothing of a voice that is still waiting; the push after its delay has run
    // out starts it.
    if (v.delay > 0.0) continue;
    const float volume = clamp01(heard * v.volumeScale);
    if (!v.started) {
      if (hold) continue;  // it starts when released, at its position
      backend_->start(v.id, v.clip, v.position, v.loop, volume);
      v.started = true;
      v.paused = false;
      v.volume = volume;
    }
    if (v.paused != hold) {
      if (hold) {
        backend_->pause(v.id);
      } else {
        backend_->resume(v.id);
      }
      v.paused = hold;
    }
    if (v.volume != volume) {
      backend_->setVolume(v.id, volume);
      v.volume = volume;
    }
  }
}

void AudioSystem::advance(double seconds) {
  const long frame = engine_.frameCount();
  for (AudioSource* source : sources_) {
    if (!held(*source)) {
      auto& voices = source->voices();
      // The index moves on only when a voice stays, because an ended one is erased and the next
      // slides into its place.
      for (size_t i = 0; i < voices.size();) {
        AudioVoice& v = voices[i];
        // A voice started during this frame has not sounded yet, so its clock stays put, delay
        // included. The push below can still start it now.
        if (v.startFrame == frame) {
          ++i;
          continue;
        }
        double step = seconds;
        if (v.delay > 0.0) {
          v.delay -= step;
          if (v.delay > 0.0) {
            ++i;
            continue;
          }
          // With 0.010 seconds left to wait and a frame of 0.016, the delay falls to -0.006, so
          // the voice begins 0.006 seconds into its clip and not a whole frame late.
          step = -v.delay;  // the part of the frame after the wait ended
          v.delay = 0.0;
        }
        v.position += step;
        const double length = v.clip->length;
        if (v.position >= length) {
          if (v.loop && length > 0.0) {
            // The overshoot is kept: 3.01 in a 3-second clip becomes 0.01, and a frame longer than
            // the clip wraps as often as needed. A clip of length 0 cannot loop and ends instead.
            v.position = std::fmod(v.position, length);
          } else {
            silence(v);
            // This erases the voice from the vector being walked, so v must not be used
            // afterwards. It is silenced first, while it still exists.
            source->voiceEnded(v.id);
            continue;
          }
        }
        ++i;
      }
    }
    source->clearPendingStart();
    // Held sources are pushed too; that is how the backend learns of a pause or a switched-off
    // listener that no call on the source announced.
    push(*source);
  }
  backend_->update();
}

namespace Audio {

bool useMixerBackend() {
  preferMixer() = true;
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return true;
  AudioSystem& audio = engine->service<AudioSystem>();
  if (dynamic_cast<MixerBackend*>(&audio.backend()) != nullptr) return true;
  // A device asked for in the background is waited for, or opened here instead: never two.
  if (std::unique_ptr<MixerOpening>& pending = opening()) {
    if (pending->started()) {
      if (pending->thread.joinable()) pending->thread.join();
      audio.adoptOpenedMixer();
      if (dynamic_cast<MixerBackend*>(&audio.backend()) != nullptr) return true;
    }
    pending.reset();
  }
  auto mixer = MixerBackend::open();
  if (!mixer) return false;
  audio.setBackend(std::move(mixer));
  return true;
}

void useMixerBackendSoon() {
  Engine* engine = Engine::currentOrNull();
  if (!kHasThreads || engine == nullptr) {
    useMixerBackend();
    return;
  }
  // The service first: one made after the wish would open the device at once.
  AudioSystem& audio = engine->service<AudioSystem>();
  preferMixer() = true;
  if (dynamic_cast<MixerBackend*>(&audio.backend()) != nullptr || opening()) return;
  opening() = std::make_unique<MixerOpening>();
  audio.openMixerAfterFirstFrame();
}

void useSilentBackend() {
  // Dropping the opening first joins its thread, so this can wait for the device, and no later
  // frame can adopt it over the silent backend.
  opening().reset();
  preferMixer() = false;
  if (Engine* engine = Engine::currentOrNull()) {
    engine->service<AudioSystem>().setBackend(std::make_unique<SilentBackend>());
  }
}

void setBackend(std::unique_ptr<AudioBackend> backend) {
  Engine::current().service<AudioSystem>().setBackend(std::move(backend));
}

AudioBackend& backend() {
  return Engine::current().service<AudioSystem>().backend();
}

}  // namespace Audio
}  // namespace tess
