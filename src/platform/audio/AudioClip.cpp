#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/engine/Log.h"

namespace tess {
namespace {

// The whole file in one read: byte by byte, the music's megabyte took longer than loading a
// level.
bool readWhole(std::ifstream& in, std::vector<uint8_t>& bytes) {
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) return false;
  bytes.resize(static_cast<size_t>(size));
  return bytes.empty() || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// Goes from the last byte down, so the first byte ends up lowest: 80 BB 00 00 gives 0x0000BB80,
// which is 48000. At most 4 bytes fit the result, and the caller checks the bounds.
uint32_t readLE(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

uint64_t readLE64(const uint8_t* p) {
  return (static_cast<uint64_t>(readLE(p + 4, 4)) << 32) | readLE(p, 4);
}

// The size is tested before the compare, so an offset near or past the end gives false instead of
// a read outside the buffer.
bool startsWith(const std::vector<uint8_t>& bytes, size_t at, const char* magic) {
  const size_t n = std::strlen(magic);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
}

// WAV through SDL's own reader, which knows PCM, float, ADPCM and the odd chunk layouts.
bool describeWav(AudioClip& clip, const std::vector<uint8_t>& bytes, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 size = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The argument 1 makes SDL close the stream itself, on failure too, so it is not closed here.
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &size) == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // Bytes in one frame across all channels: 16-bit stereo is 2 * (16 / 8) = 4, so 176400 bytes of
  // sound make 44100 frames.
  const int frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  // Only the size of the decoded sound is needed, so the buffer goes back to SDL before the checks
  // that can return early.
  SDL_FreeWAV(buffer);
  if (spec.freq <= 0 || frameBytes <= 0) {
    error = "no sample rate or channels";
    return false;
  }
  clip.frequency = spec.freq;
  clip.channels = spec.channels;
  clip.samples = size / frameBytes;
  return true;
}

// A plain PCM or float WAV described from its header alone, as SDL's reader would load it: the
// sample frames the data chunk holds, or as many as the file still has of them. False for
// anything else (compressed formats, an odd layout, a header past `head`), which SDL then reads.
bool describePlainWav(AudioClip& clip, const std::vector<uint8_t>& head, uintmax_t fileSize) {
  if (!startsWith(head, 0, "RIFF") || !startsWith(head, 8, "WAVE")) return false;
  int channels = 0, rate = 0, blockAlign = 0;
  bool plain = false;
  for (size_t at = 12; at + 8 <= head.size();) {
    const uint32_t size = readLE(&head[at + 4], 4);
    if (startsWith(head, at, "fmt ")) {
      if (size < 16 || at + 8 + 16 > head.size()) return false;
      const uint8_t* f = &head[at + 8];
      uint32_t tag = readLE(f, 2);
      // WAVE_FORMAT_EXTENSIBLE names its format in the first two bytes of its sub-format.
      if (tag == 0xFFFE && size >= 40 && at + 8 + 40 <= head.size()) tag = readLE(f + 24, 2);
      const uint32_t bits = readLE(f + 14, 2);
      channels = static_cast<int>(readLE(f + 2, 2));
      rate = static_cast<int>(readLE(f + 4, 4));
      blockAlign = static_cast<int>(readLE(f + 12, 2));
      plain = ((tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
               (tag == 3 && bits == 32)) &&
              channels > 0 && rate > 0 && blockAlign == channels * static_cast<int>(bits / 8);
      if (!plain) return false;
    } else if (startsWith(head, at, "data")) {
      if (!plain) return false;
      const uintmax_t there = fileSize > at + 8 ? fileSize - (at + 8) : 0;
      const uintmax_t bytes = std::min<uintmax_t>(size, there);
      clip.frequency = rate;
      clip.channels = channels;
      clip.samples = static_cast<int64_t>(bytes / static_cast<uintmax_t>(blockAlign));
      return clip.samples > 0;
    }
    at += 8 + static_cast<size_t>(size) + (size & 1u);
  }
  return false;
}

// Ogg: the rate and channels from the first packet's header, the length from the granule
// position of the last page (the sample count at the end of the stream).
bool describeOgg(AudioClip& clip, const std::vector<uint8_t>& bytes, std::string& error) {
  constexpr size_t kPageHeader = 27;
  if (bytes.size() < kPageHeader || bytes[4] != 0) {
    error = "not an Ogg stream";
    return false;
  }
  const size_t segments = bytes[26];
  // The header is followed by one length byte per segment, and the packet comes after those: with
  // one segment it starts at 27 + 1 = 28.
  const size_t packet = kPageHeader + segments;
  int64_t preSkip = 0;
  if (startsWith(bytes, packet, "\x01vorbis") && bytes.size() >= packet + 16) {
    clip.channels = bytes[packet + 11];
    clip.frequency = static_cast<int>(readLE(&bytes[packet + 12], 4));
  } else if (startsWith(bytes, packet, "OpusHead") && bytes.size() >= packet + 12) {
    clip.channels = bytes[packet + 9];
    // Opus counts these leading samples in its granule positions though they are not played, so
    // they come off the total below.
    preSkip = readLE(&bytes[packet + 10], 2);
    clip.frequency = 48000;  // Opus granules always count 48 kHz samples
  } else {
    error = "an Ogg stream that is neither Vorbis nor Opus";
    return false;
  }
  if (clip.frequency <= 0 || clip.channels <= 0) {
    error = "no sample rate or channels";
    return false;
  }
  std::optional<uint64_t> granule;
  // Searches backwards for the last page, starting where a whole page header still fits. The
  // decrement sits in the condition because the index is unsigned; offset 0 is still tried.
  for (size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
    if (startsWith(bytes, at, "OggS") && bytes[at + 4] == 0) {
      const uint64_t g = readLE64(&bytes[at + 6]);
      // All bits set means that no packet ends on this page, so it carries no position and the
      // search goes on to an earlier one.
      if (g != ~uint64_t{0}) {
        granule = g;
        break;
      }
    }
  }
  if (!granule) {
    error = "no page with a sample position";
    return false;
  }
  // With a last granule of 48312 and a pre-skip of 312, 48000 samples remain, one second of Opus.
  // A stream shorter than its pre-skip counts as empty, not negative.
  clip.samples = std::max<int64_t>(static_cast<int64_t>(*granule) - preSkip, 0);
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::vector<uint8_t> bytes,
                                                const std::string& what) {
  auto clip = std::make_shared<AudioClip>();
  std::string error;
  bool ok = false;
  if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) {
    ok = describeWav(*clip, bytes, error);
  } else if (startsWith(bytes, 0, "OggS")) {
    ok = describeOgg(*clip, bytes, error);
  } else {
    error = "neither WAV nor Ogg";
  }
  if (!ok) {
    log("The sound ", what, " cannot be read: ", error);
    return nullptr;
  }
  // Both readers reject a rate of 0 or less, so the division is defined once ok is true.
  clip->length = static_cast<float>(static_cast<double>(clip->samples) / clip->frequency);
  clip->encoded = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code sizeError;
  const uintmax_t fileSize = std::filesystem::file_size(file, sizeError);
  if (!in || sizeError) {
    log("The sound ", file.string(), " cannot be opened");
    return nullptr;
  }
  // The header first: a plain WAV's chunks before its samples fit in a few kilobytes.
  std::vector<uint8_t> head(static_cast<size_t>(std::min<uintmax_t>(fileSize, 4096)));
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  std::shared_ptr<AudioClip> clip;
  auto described = std::make_shared<AudioClip>();
  if (describePlainWav(*described, head, fileSize)) {
    described->length =
        static_cast<float>(static_cast<double>(described->samples) / described->frequency);
    clip = std::move(described);
  } else {
    // Anything else is read whole and described by its bytes, which are then let go.
    std::vector<uint8_t> bytes;
    if (!readWhole(in, bytes)) {
      log("The sound ", file.string(), " cannot be read");
      return nullptr;
    }
    clip = fromBytes(std::move(bytes), file.string());
    if (!clip) return nullptr;
    std::vector<uint8_t>().swap(clip->encoded);
  }
  clip->file = file;
  return clip;
}

const std::vector<uint8_t>* AudioClip::encodedBytes(std::vector<uint8_t>& scratch,
                                                    std::string& error) const {
  if (!encoded.empty() || file.empty()) return &encoded;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "its file " + file.string() + " can no longer be opened";
    return nullptr;
  }
  if (!readWhole(in, scratch) || scratch.empty()) {
    error = "its file " + file.string() + " can no longer be read";
    return nullptr;
  }
  return &scratch;
}

std::string AudioClip::resourcePathOf(const std::string& path) {
  for (const char* ext : {".mp3", ".wav", ".ogg"}) {
    // The name must be longer than the extension, so ".wav" alone stays as it is. The match is
    // case-sensitive and one extension at most is dropped: "a.wav.mp3" becomes "a.wav".
    if (path.size() > std::strlen(ext) && path.ends_with(ext)) {
      return path.substr(0, path.size() - std::strlen(ext));
    }
  }
  return path;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  const std::string resource = resourcePathOf(path);
  auto clip = Resources::Load<AudioClip>(resource);
  if (!clip) log("No sound clip \"", resource, "\"");
  return clip;
}

}  // namespace tess
