// Helpers of the sound tool's tests: a reader of the WAV files the tool writes (written
// independently of the writer, so the tests check the bytes against the file format rather than
// against the writer's own idea of it), and recipes shown by name in test output.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "soundgen/recipes.h"

namespace tess::soundgen {

// Test names and failure messages show a recipe by its name.
inline void PrintTo(const Recipe& recipe, std::ostream* os) {
  *os << recipe.name;
}

namespace testing {

// The fields of a canonical 44-byte PCM header and the samples that follow it.
struct WavFile {
  std::string riff, wave, fmt, data;  // the four chunk tags
  std::uint32_t riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
  std::vector<std::int16_t> samples;
};

inline std::uint32_t readLe(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
  return v;
}

inline WavFile readWav(const std::vector<std::uint8_t>& b) {
  WavFile w;
  const auto tag = [&b](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
  w.riff = tag(0);
  w.riffSize = readLe(b, 4, 4);
  w.wave = tag(8);
  w.fmt = tag(12);
  w.fmtSize = readLe(b, 16, 4);
  w.format = static_cast<std::uint16_t>(readLe(b, 20, 2));
  w.channels = static_cast<std::uint16_t>(readLe(b, 22, 2));
  w.sampleRate = readLe(b, 24, 4);
  w.byteRate = readLe(b, 28, 4);
  w.blockAlign = static_cast<std::uint16_t>(readLe(b, 32, 2));
  w.bitsPerSample = static_cast<std::uint16_t>(readLe(b, 34, 2));
  w.data = tag(36);
  w.dataSize = readLe(b, 40, 4);
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
    w.samples.push_back(static_cast<std::int16_t>(readLe(b, at, 2)));
  }
  return w;
}

}  // namespace testing
}  // namespace tess::soundgen
