// A sound clip: a WAV or Ogg file and what it holds (rate, channels, length). Clips are resources
// found by path without extension ("Audio/Fly"). Loading one from a file reads what it needs to
// know its length (a PCM WAV's header only) and keeps no bytes: the game names its music and
// sounds at start-up, long before most are played. Decoding to the sound device's format is the
// mixer backend's business and happens once, on the first play, from the file read then.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"

namespace tess {

class AudioClip : public Resource {
 public:
  float length = 0.0f;  // seconds
  int frequency = 0;    // samples per second
  int channels = 0;
  int64_t samples = 0;  // sample frames
  // The bytes for the mixer to decode, for a clip made from bytes; empty for one read from a
  // file, whose bytes are read again when it is played.
  std::vector<uint8_t> encoded;
  std::filesystem::path file;  // the file it was loaded from, if any

  // Reads a clip from WAV or Ogg Vorbis/Opus bytes; nullptr (and one log line naming `what`)
  // when they are neither or are damaged.
  static std::shared_ptr<AudioClip> fromBytes(std::vector<uint8_t> bytes, const std::string& what);
  static std::shared_ptr<AudioClip> fromFile(const std::filesystem::path& file);

  // The clip's encoded bytes: `encoded` when it holds them, else its file read into `scratch`.
  // nullptr, with the reason in `error`, when the file can no longer be read.
  const std::vector<uint8_t>* encodedBytes(std::vector<uint8_t>& scratch, std::string& error) const;

  // Loads "Audio/Fly" as a clip. Game code sometimes names a sound with its file's extension
  // ("background.mp3"): a trailing .mp3, .wav or .ogg is dropped here, since resources are
  // found without one. A missing clip is none, with one log line.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // The resource path for a sound name as game code gives it (without a sound extension).
  static std::string resourcePathOf(const std::string& path);
};

}  // namespace tess
