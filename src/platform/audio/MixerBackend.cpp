#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/Threads.h"

namespace tess {
namespace {

constexpr int kChannelBlock = 16;

// SDL's audio thread ends with a sleep of two buffer lengths (about 50 ms here), and closing the
// device waits for that thread: so the device is closed on a thread of its own, and neither a
// scene change nor the game's exit waits for it (the process may end while it runs). The next
// device opened waits for it first.
struct DeviceClosing {
  std::mutex mutex;
  std::thread thread;
  std::thread::id closedOn;
};

DeviceClosing& closing() {
  // Never destroyed: at the process's end the close may still be running.
  static DeviceClosing* c = new DeviceClosing;
  return *c;
}

void closeDevice(const MixerLibrary& mix) {
  mix.closeAudio();
  mix.quit();
}

// With the lock held.
void joinClose(DeviceClosing& c) {
  if (!c.thread.joinable()) return;
  c.thread.join();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The mixer's scale ends at 128, so 0.5 gives 64, 0.3 gives 38 (38.4 rounded), and 1.7 is clamped
// to 128.
int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error != nullptr)
      *error = why;
    else
      log(why);
  };
  waitForClose();
  std::string why;
  const MixerLibrary* mix = MixerLibrary::get(why);
  if (mix == nullptr) {
    fail("No sound library, the game plays silently: " + why);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    fail(std::string("No sound device, the game plays silently: ") + SDL_GetError());
    return nullptr;
  }
  mix->init(MIX_INIT_OGG);  // WAV needs no codec; without Ogg support only .ogg clips stay silent
  if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    fail(std::string("The sound device cannot be opened, the game plays silently: ") +
         Mix_GetError());
    mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  mix->querySpec(&frequency, &format, &channels);
  const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return std::unique_ptr<MixerBackend>(new MixerBackend(*mix, frequency, frameBytes));
}

MixerBackend::MixerBackend(const MixerLibrary& mix, int frequency, int frameBytes)
    : mix_(mix), frequency_(frequency), frameBytes_(frameBytes) {}

MixerBackend::~MixerBackend() {
  mix_.haltChannel(-1);
  mix_.haltMusic();
  for (auto& [id, v] : voices_) {
    if (v.segment != nullptr) mix_.freeChunk(v.segment);
    if (v.music != nullptr) mix_.freeMusic(v.music);
  }
  for (auto& [clip, d] : decoded_) {
    if (d.chunk != nullptr) mix_.freeChunk(d.chunk);
  }
  DeviceClosing& c = closing();
  std::lock_guard lock(c.mutex);
  if (!kHasThreads) {
    closeDevice(mix_);
    c.closedOn = std::this_thread::get_id();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The subsystem is left to whoever waits for the close, on that thread (a device opened next).
  joinClose(c);
  c.thread = std::thread([&c, &mix = mix_] {
    closeDevice(mix);
    c.closedOn = std::this_thread::get_id();
    SDL_TLSCleanup();
  });
}

std::thread::id MixerBackend::waitForClose() {
  DeviceClosing& c = closing();
  std::lock_guard lock(c.mutex);
  joinClose(c);
  return c.closedOn;
}

Mix_Chunk* MixerBackend::decoded(const std::shared_ptr<const AudioClip>& clip) {
  auto it = decoded_.find(clip.get());
  // A clip freed since and another made at the same address is decoded afresh.
  if (it != decoded_.end() && it->second.clip.lock() == clip) return it->second.chunk;
  if (it != decoded_.end() && it->second.chunk != nullptr) mix_.freeChunk(it->second.chunk);
  // A clip loaded from a file is read now; the decoded samples are all that is kept.
  std::vector<uint8_t> read;
  std::string unread;
  const std::vector<uint8_t>* bytes = clip->encodedBytes(read, unread);
  Mix_Chunk* chunk =
      bytes != nullptr
          ? mix_.loadWav(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
          : nullptr;
  if (chunk == nullptr) {
    log("The sound \"", clip->resourcePath,
        "\" cannot be decoded: ", bytes != nullptr ? std::string(Mix_GetError()) : unread);
  }
  decoded_[clip.get()] = Decoded{clip, chunk};
  return chunk;
}

int MixerBackend::takeChannel() {
  if (freeChannels_.empty()) {
    const int more = allocated_ + kChannelBlock;
    allocated_ = mix_.allocateChannels(more);
    for (int c = allocated_ - 1; c >= allocated_ - kChannelBlock; --c) freeChannels_.push_back(c);
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

bool MixerBackend::startStream(int voice, const std::shared_ptr<const AudioClip>& clip, double from,
                               bool loop, float volume) {
  if (clip->length < STREAM_SECONDS) return false;
  for (const auto& [id, v] : voices_) {
    if (v.music != nullptr) return false;  // the one stream is taken
  }
  // The stream reads its bytes while it plays: the clip's own, or its file read into the voice.
  std::vector<uint8_t> read;
  std::string unread;
  const std::vector<uint8_t>* bytes = clip->encodedBytes(read, unread);
  if (bytes == nullptr) return false;  // decoding says why
  Mix_Music* music =
      mix_.loadMusic(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (music == nullptr) return false;
  mix_.volumeMusic(mixerVolume(volume));
  if (mix_.playMusic(music, loop ? -1 : 0) != 0 ||
      (from > 0.0 && mix_.setMusicPosition(from) != 0)) {
    // A stream that cannot start or seek there is decoded like any other clip.
    mix_.haltMusic();
    mix_.freeMusic(music);
    return false;
  }
  Voice v;
  v.music = music;
  v.streamed = clip;
  v.streamedBytes = std::move(read);  // moving keeps the buffer the stream reads
  v.loop = loop;
  voices_[voice] = std::move(v);
  return true;
}

void MixerBackend::start(int voice, const std::shared_ptr<const AudioClip>& clip, double from,
                         bool loop, float volume) {
  stop(voice);
  if (startStream(voice, clip, from, loop, volume)) return;
  Mix_Chunk* whole = decoded(clip);
  if (whole == nullptr) return;
  Voice v;
  v.whole = whole;
  v.loop = loop;
  const Uint32 offset =
      static_cast<Uint32>(std::max(0.0, std::floor(from * frequency_))) * frameBytes_;
  Mix_Chunk* toPlay = whole;
  if (offset > 0 && offset < whole->alen) {
    v.segment = mix_.quickLoadRaw(whole->abuf + offset, whole->alen - offset);
    toPlay = v.segment;
  }
  v.channel = takeChannel();
  mix_.volume(v.channel, mixerVolume(volume));
  if (mix_.playChannelTimed(v.channel, toPlay, (loop && v.segment == nullptr) ? -1 : 0, -1) < 0) {
    log("The sound \"", clip->resourcePath, "\" cannot be played: ", Mix_GetError());
  }
  voices_[voice] = v;
}

void MixerBackend::stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (it->second.music != nullptr) {
    mix_.haltMusic();
    mix_.freeMusic(it->second.music);
    voices_.erase(it);
    return;
  }
  mix_.haltChannel(it->second.channel);
  if (it->second.segment != nullptr) mix_.freeChunk(it->second.segment);
  freeChannels_.push_back(it->second.channel);
  voices_.erase(it);
}

void MixerBackend::pause(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    if (it->second.music != nullptr)
      mix_.pauseMusic();
    else
      mix_.pause(it->second.channel);
    it->second.paused = true;
  }
}

void MixerBackend::resume(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    if (it->second.music != nullptr)
      mix_.resumeMusic();
    else
      mix_.resume(it->second.channel);
    it->second.paused = false;
  }
}

void MixerBackend::setVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    if (it->second.music != nullptr)
      mix_.volumeMusic(mixerVolume(volume));
    else
      mix_.volume(it->second.channel, mixerVolume(volume));
  }
}

void MixerBackend::update() {
  // A looping voice that began part-way has played its rest: the whole clip loops from here.
  for (auto& [id, v] : voices_) {
    if (v.music != nullptr || v.segment == nullptr || !v.loop || v.paused ||
        mix_.playing(v.channel) != 0)
      continue;
    mix_.freeChunk(v.segment);
    v.segment = nullptr;
    mix_.playChannelTimed(v.channel, v.whole, -1, -1);
  }
  // Every two seconds or so: the decoded clips of scenes that are gone are let go.
  if (++updates_ % 120 == 0) sweepDecoded();
}

void MixerBackend::sweepDecoded() {
  for (auto it = decoded_.begin(); it != decoded_.end();) {
    const Mix_Chunk* chunk = it->second.chunk;
    const bool inUse = std::any_of(voices_.begin(), voices_.end(),
                                   [chunk](const auto& v) { return v.second.whole == chunk; });
    if (it->second.clip.expired() && !inUse) {
      if (chunk != nullptr) mix_.freeChunk(it->second.chunk);
      it = decoded_.erase(it);
    } else {
      ++it;
    }
  }
}

int MixerBackend::playingChannels() const {
  int n = 0;
  for (const auto& [id, v] : voices_) {
    if (v.music != nullptr)
      n += mix_.playingMusic() != 0 ? 1 : 0;
    else
      n += mix_.playing(v.channel) != 0 ? 1 : 0;
  }
  return n;
}

bool MixerBackend::streams(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.music != nullptr;
}

}  // namespace tess
