// The scratch world a fuzz input runs in: an assets folder whose scenes and resources are the
// game's (linked one by one, so that a target can put its input in place of one file), a language
// folder of copies, and an empty data folder. The folders are made once per process and the
// engine's paths point at them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tess {
class Engine;
class RecordingHost;
}  // namespace tess

namespace tess::fuzz {

namespace Sandbox {

const std::filesystem::path& root();
std::filesystem::path assets();
std::filesystem::path data();

// Writes the bytes to a file of the sandbox (replacing a link to the game's file), and empties
// the resource cache so that the next load reads it.
void write(const std::filesystem::path& file, std::string_view bytes);
// Puts the game's own file back at this place of the assets folder.
void restore(const std::filesystem::path& relative);
// Empties the data folder (the preference store and the host's files).
void clearData();

}  // namespace Sandbox

// A fresh game for one input: an engine with the platform services, a recording host, a fresh
// preference store on an empty data folder. Gone (with the GlobalObject) at the end of the scope.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() { return *engine_; }
  RecordingHost& host() { return *host_; }
  void frames(int n);

 private:
  std::unique_ptr<Engine> engine_;
  RecordingHost* host_ = nullptr;
};

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tess::fuzz
