// Sound through SDL_mixer (reached through MixerLibrary): each voice on its own mixer channel
// (more are allocated as needed), each clip decoded to the device's format once, on its first
// play, from its file read then, and let go when the clip is gone. A start position is a play
// from an offset into the decoded samples; a looping voice started part-way plays the rest of the
// clip once and then the whole clip looping, joined at the next frame. A long clip (the music) is
// streamed from its file's bytes, kept while it plays, instead of decoded whole: the mixer's one
// music stream plays it, so one long clip at a time streams and any other is decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tess {

class MixerLibrary;

class MixerBackend : public AudioBackend {
 public:
  // Opens the sound device; nullptr, with one log line, when it cannot (with `error` given, the
  // reason goes there instead of the log: a device opened on another thread).
  static std::unique_ptr<MixerBackend> open(std::string* error = nullptr);
  // Lets the device go: the voices stop at once, the device itself closes on a thread of its own.
  ~MixerBackend() override;
  // Waits until a device let go has closed (open does, first); the thread that closed the last
  // one (for tests).
  static std::thread::id waitForClose();

  const char* name() const override { return "SDL_mixer"; }
  void start(int voice, const std::shared_ptr<const AudioClip>& clip, double from, bool loop,
             float volume) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  void setVolume(int voice, float volume) override;
  void update() override;

  // Voices on a channel or the music stream now (for tests).
  int playingChannels() const;
  // Whether a voice plays from the music stream (for tests).
  bool streams(int voice) const;
  // Clips decoded whole and kept (for tests).
  size_t decodedClips() const { return decoded_.size(); }

  // Clips at least this long are streamed.
  static constexpr float STREAM_SECONDS = 8.0f;

 private:
  MixerBackend(const MixerLibrary& mix, int frequency, int frameBytes);
  Mix_Chunk* decoded(const std::shared_ptr<const AudioClip>& clip);
  int takeChannel();
  bool startStream(int voice, const std::shared_ptr<const AudioClip>& clip, double from, bool loop,
                   float volume);
  void sweepDecoded();

  struct Voice {
    int channel = -1;                           // -1: the music stream
    std::shared_ptr<const AudioClip> streamed;  // the clip the stream plays
    std::vector<uint8_t> streamedBytes;         // its file's bytes, when it holds none itself
    Mix_Music* music = nullptr;
    Mix_Chunk* whole = nullptr;    // the clip's decoded chunk (owned by decoded_)
    Mix_Chunk* segment = nullptr;  // the rest of the clip from a start offset (owned here)
    bool loop = false;
    bool paused = false;
  };
  struct Decoded {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;  // nullptr: the clip could not be decoded (said once)
  };

  const MixerLibrary& mix_;  // lives as long as the process
  int frequency_;
  int frameBytes_;
  int allocated_ = 0;
  std::vector<int> freeChannels_;
  std::unordered_map<int, Voice> voices_;
  std::unordered_map<const AudioClip*, Decoded> decoded_;
  int updates_ = 0;
};

}  // namespace tess
