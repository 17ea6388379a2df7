// Whole runs of the real tessarine executable: a fresh data folder, a script from
// tests/wholerun/data, the trace read back as JSON lines and the preference store read back
// read-only, so that a test can check what a player went through and what the game remembers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/TempFolder.h"

namespace tess::wholerun {

// A stored preference as the game wrote it: int, float or string.
using StoredValue = std::variant<int, float, std::string>;

// One data folder and the runs made on it; the folder is removed at the end.
class GameRun {
 public:
  // `name` names the scratch folder (one per test suite or test).
  explicit GameRun(const std::string& name);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Runs the game headless (seed 7, policy agreed) on this data folder with the script file of
  // tests/wholerun/data, from the build list's first scene or from `startScene`; returns its exit
  // status. Each run has its own trace.
  int run(const std::string& scriptFile, const std::string& startScene = "");
  // Runs the game's own player (--autoplay) headless on this data folder with that seed, in that
  // language, and any further options (a screen, a platform); returns its exit status.
  // `output()` then holds what it printed.
  int autoplay(uint64_t seed, const std::string& language = "en", const std::string& more = "");
  // What the last run printed (its standard output and errors).
  std::string output() const;

  // The events of the last run, in order; `event` empty means every event.
  std::vector<nlohmann::json> events(const std::string& event = "") const;
  // The scenes of the last run's "scene_loaded" events, in order.
  std::vector<std::string> scenesLoaded() const;
  // The texts of the last run's log lines.
  std::vector<std::string> logLines() const;
  // The reason of the last run's failed script step, or "" when none failed.
  std::string scriptFailure() const;
  // The events of the last run from the n-th load of `scene` (0 first) up to the next scene
  // load of any other scene; `event` empty means every event.
  std::vector<nlohmann::json> eventsInScene(const std::string& scene, int n,
                                            const std::string& event = "") const;

  // A key of the store the game left, read-only; nothing when it is missing.
  std::optional<StoredValue> stored(const std::string& key) const;
  // An int key of the store; fails the test when it is missing or not an int.
  int storedInt(const std::string& key) const;

  // Every scene of the game's build list.
  static std::vector<std::string> buildList();

  const std::filesystem::path& dataDir() const { return data_; }

 private:
  test::TempFolder scratch_;
  std::filesystem::path dir_;
  std::filesystem::path data_;
  std::filesystem::path trace_;
  std::filesystem::path output_;
  int runs_ = 0;
  // Runs the command line (after the executable) and reads its trace back.
  int launch(const std::string& arguments);
  std::vector<nlohmann::json> lines_;
};

// A short account of a run for failure messages: exit status, the failed step, the scenes.
std::string describe(const GameRun& run, int status);

}  // namespace tess::wholerun
