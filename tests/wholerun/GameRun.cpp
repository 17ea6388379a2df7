// The whole-run helper: starts the executable, reads its trace and its preference store.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tess::wholerun {

namespace fs = std::filesystem;

namespace {

fs::path sourceAssets() {
  return fs::path(TESS_TEST_DATA_DIR) / ".." / ".." / ".." / "assets";
}

// Wraps a path in single quotes so the shell keeps it as one word, spaces included. This holds
// only for paths with no single quote in them.
std::string quoted(const fs::path& p) {
  return std::string("'").append(p.string()).append("'");
}

}  // namespace

// Only names the folders. Traces and printed output go into `dir_`, beside `data_`, which each
// launch passes on as the same `--data-dir`.
GameRun::GameRun(const std::string& name) : scratch_("wholerun-" + name) {
  dir_ = scratch_.path();
  data_ = dir_ / "data";
}

GameRun::~GameRun() = default;

int GameRun::run(const std::string& scriptFile, const std::string& startScene) {
  const fs::path script = fs::path(TESS_TEST_DATA_DIR) / scriptFile;
  return launch("--headless --seed 7 --auto-consent --script " + quoted(script) +
                (startScene.empty() ? "" : " --scene " + quoted(fs::path(startScene))));
}

// `more` stays unquoted so that the shell splits it: "--scene Wash --frames 2600" reaches the game
// as four arguments.
int GameRun::autoplay(uint64_t seed, const std::string& language, const std::string& more) {
  return launch("--headless --autoplay --seed " + std::to_string(seed) + " --lang " + language +
                (more.empty() ? "" : " " + more));
}

// The counter rises first, so the first launch writes trace1.jsonl and output1.txt, and a second
// leaves those files alone while `trace_`, `output_` and `lines_` move on to its own.
int GameRun::launch(const std::string& arguments) {
  ++runs_;
  trace_ = dir_ / ("trace" + std::to_string(runs_) + ".jsonl");
  output_ = dir_ / ("output" + std::to_string(runs_) + ".txt");
  const std::string command = quoted(fs::path(TESS_BINARY_DIR) / "app" / "tessarine") + " " +
                              arguments + " --data-dir " + quoted(data_) + " --trace " +
                              quoted(trace_) + " >" + quoted(output_) + " 2>&1";
  // Blocks until the command ends, so the trace is read only after the run.
  const int status = std::system(command.c_str());
  lines_.clear();
  std::ifstream in(trace_);
  std::string line;
  while (std::getline(in, line)) {
    // A line that is not valid JSON throws here and ends the launch with an exception.
    if (!line.empty()) lines_.push_back(nlohmann::json::parse(line));
  }
  // -1 means the shell itself did not exit normally or could not be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GameRun::output() const {
  std::ifstream in(output_);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<nlohmann::json> GameRun::events(const std::string& event) const {
  std::vector<nlohmann::json> found;
  for (const auto& j : lines_) {
    // Each trace line needs an "event" key: `[]` on a const JSON object must not be given a
    // missing one.
    if (event.empty() || j["event"] == event) found.push_back(j);
  }
  return found;
}

std::vector<std::string> GameRun::scenesLoaded() const {
  std::vector<std::string> scenes;
  for (const auto& j : events("scene_loaded")) scenes.push_back(j["scene"]);
  return scenes;
}

std::vector<std::string> GameRun::logLines() const {
  std::vector<std::string> texts;
  for (const auto& j : events("log")) texts.push_back(j["text"]);
  return texts;
}

std::string GameRun::scriptFailure() const {
  const auto failed = events("script_failed");
  return failed.empty() ? std::string() : failed.front()["reason"].get<std::string>();
}

// Counts the loads of `scene` from -1, so the first load is visit 0. With the loads GameOver,
// GameOverEnd, Hint, GameOver, n = 1 collects only what follows the second GameOver.
std::vector<nlohmann::json> GameRun::eventsInScene(const std::string& scene, int n,
                                                   const std::string& event) const {
  std::vector<nlohmann::json> found;
  int seen = -1;
  bool inside = false;
  for (const auto& j : lines_) {
    if (j["event"] == "scene_loaded") {
      // An additive overlay (the result panel's hidden-level list) does not leave the scene.
      if (j["scene"] == scene) {
        // Loading the same scene again also closes the wanted visit, since `seen` has then passed
        // `n`.
        inside = ++seen == n;
      } else if (j["scene"] != "GameOverEnd") {
        inside = false;
      }
      // Load events are never collected, even when `event` asks for "scene_loaded".
      continue;
    }
    if (inside && (event.empty() || j["event"] == event)) found.push_back(j);
  }
  return found;
}

std::optional<StoredValue> GameRun::stored(const std::string& key) const {
  sqlite3* db = nullptr;
  const std::string file = (data_ / "prefs.sqlite3").string();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it still has to be closed.
    sqlite3_close(db);
    ADD_FAILURE() << "the store " << file << " cannot be opened";
    return std::nullopt;
  }
  std::optional<StoredValue> value;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &statement,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      if (kind == "int") {
        value = sqlite3_column_int(statement, 1);
      } else if (kind == "float") {
        // SQLite gives a double, which the variant cannot hold without the cast.
        value = static_cast<float>(sqlite3_column_double(statement, 1));
      } else {
        const auto* text = sqlite3_column_text(statement, 1);
        value = std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
  } else {
    ADD_FAILURE() << "the store " << file << " has no table of preferences";
  }
  // The statement must be finalized before the close, or SQLite refuses to close the connection.
  // After a failed prepare it is null, and finalizing does nothing.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// `stored` stays quiet about a missing key; the failure is added here. -1 can also be a real
// value, so the recorded failure tells the two apart.
int GameRun::storedInt(const std::string& key) const {
  const auto value = stored(key);
  if (!value || !std::holds_alternative<int>(*value)) {
    ADD_FAILURE() << "the store has no int \"" << key << "\"";
    return -1;
  }
  return std::get<int>(*value);
}

std::vector<std::string> GameRun::buildList() {
  std::ifstream in(sourceAssets() / "scenes" / "build.json");
  const auto list = nlohmann::json::parse(in);
  return list["scenes"].get<std::vector<std::string>>();
}

std::string describe(const GameRun& run, int status) {
  std::ostringstream text;
  text << "exit status " << status;
  if (const std::string failure = run.scriptFailure(); !failure.empty()) {
    text << "; failed step: " << failure;
  }
  text << "; scenes:";
  for (const auto& scene : run.scenesLoaded()) text << ' ' << scene;
  return text.str();
}

}  // namespace tess::wholerun
