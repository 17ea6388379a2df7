// Shared pieces of the audio tests: WAV bytes made in the test, a fixture that points the
// resource folders at a temporary folder holding them (and puts the real ones back after), and a
// backend that records what it is told.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "support/TempFolder.h"

namespace tess::test {

inline void putLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 16-bit PCM WAV of a quiet square wave.
inline std::vector<uint8_t> wavBytes(double seconds, int rate = 8000, int channels = 1) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = frames * channels * 2;
  std::vector<uint8_t> w;
  for (char c : std::string("RIFF")) w.push_back(static_cast<uint8_t>(c));
  putLE(w, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) w.push_back(static_cast<uint8_t>(c));
  putLE(w, 16, 4);
  putLE(w, 1, 2);  // PCM
  putLE(w, static_cast<uint32_t>(channels), 2);
  putLE(w, static_cast<uint32_t>(rate), 4);
  putLE(w, static_cast<uint32_t>(rate * channels * 2), 4);
  putLE(w, static_cast<uint32_t>(channels * 2), 2);
  putLE(w, 16, 2);
  for (char c : std::string("data")) w.push_back(static_cast<uint8_t>(c));
  putLE(w, dataBytes, 4);
  for (uint32_t i = 0; i < frames * channels; ++i) putLE(w, (i / 20) % 2 ? 0x0400 : 0xFC00, 2);
  return w;
}

inline void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Every call a backend gets, as "start 3 from=0.50 loop=1 vol=1.00", "pause 3" ...
class RecordingBackend : public AudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  const char* name() const override { return "recording"; }
  void start(int voice, const std::shared_ptr<const AudioClip>&, double from, bool loop,
             float volume) override {
    char line[96];
    std::snprintf(line, sizeof line, "start %d from=%.2f loop=%d vol=%.2f", voice, from,
                  loop ? 1 : 0, volume);
    calls_.push_back(line);
  }
  void stop(int voice) override { calls_.push_back("stop " + std::to_string(voice)); }
  void pause(int voice) override { calls_.push_back("pause " + std::to_string(voice)); }
  void resume(int voice) override { calls_.push_back("resume " + std::to_string(voice)); }
  void setVolume(int voice, float volume) override {
    char line[64];
    std::snprintf(line, sizeof line, "volume %d %.2f", voice, volume);
    calls_.push_back(line);
  }

 private:
  std::vector<std::string>& calls_;
};

// A fresh engine at 60 frames a second over a temporary resource folder with the clips
// "Audio/One" (1 s) and "Audio/Short" (0.25 s) in the assets and "Audio/Made" (0.5 s) in the
// generated folder.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAssets_ = Paths::assetsDir();
    savedGenerated_ = Paths::generatedDir();
    root_ = scratch_.path();
    writeFile(root_ / "assets/resources/Audio/One.wav", wavBytes(1.0));
    writeFile(root_ / "assets/resources/Audio/Short.wav", wavBytes(0.25));
    writeFile(root_ / "generated/resources/Audio/Made.wav", wavBytes(0.5, 22050));
    Paths::setAssetsDir(root_ / "assets");
    Paths::setGeneratedDir(root_ / "generated");
    Resources::clearCache();
    AudioListener::pause = false;
    AudioListener::volume = 1.0f;
    engine_ = std::make_unique<Engine>();
  }
  void TearDown() override {
    engine_.reset();
    AudioListener::pause = false;
    AudioListener::volume = 1.0f;
    Paths::setAssetsDir(savedAssets_);
    Paths::setGeneratedDir(savedGenerated_);
    Resources::clearCache();
  }

  // A source on a new object, with a clip, not yet playing.
  AudioSource& source(const std::string& clipName = "Audio/One", bool loop = false) {
    GameObject* o = GameObject::Create("Speaker").get();
    auto* s = o->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(clipName);
    s->loop = loop;
    return *s;
  }
  void frames(int n) { engine_->runFrames(n); }
  // Puts a recording backend under the engine; what it is told goes to `calls`.
  void recordBackend() { Audio::setBackend(std::make_unique<RecordingBackend>(calls)); }

  std::vector<std::string> calls;

  test::TempFolder scratch_{"audio"};
  std::filesystem::path root_;
  std::filesystem::path savedAssets_;
  std::filesystem::path savedGenerated_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tess::test
