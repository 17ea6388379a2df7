// Cost of the game state's one-time start-up (sound sources, language, stored defaults, the level
// table and its 41 difficulty values, a first launch on an empty store) and of saving a whole run
// when a level loads, both on a store on the real disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/GlobalObject.h"
#include "game_types.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh data folder for the benchmark, removed afterwards.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "tess-bench-core-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~DataFolder() {
    tess::PreferenceStore::resetInstance();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty(); }
  // An empty store in a folder of its own.
  void fresh(int round) {
    tess::PreferenceStore::resetInstance();
    const fs::path folder = dir_ / std::to_string(round);
    fs::create_directories(folder);
    tess::Paths::setPersistentDataDir(folder);
  }

 private:
  fs::path dir_;
};

// Quiet log, registered types and a usable scratch data folder, or the benchmark is skipped.
bool prepare(benchmark::State& state, const DataFolder& data) {
  tess::Log::setEchoToStderr(false);
  tess::registerAllTypes();
  if (!data.ok()) state.SkipWithError("cannot make a temporary folder");
  return data.ok();
}

void BM_FirstLaunchStartUp(benchmark::State& state) {
  DataFolder data;
  if (!prepare(state, data)) return;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    data.fresh(round++);
    {
      tess::Engine engine;
      tess::startPlatformServices(engine);
      state.ResumeTiming();
      benchmark::DoNotOptimize(tess::GlobalObject::Instance());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLaunchStartUp)->Unit(benchmark::kMillisecond);

void BM_SaveDataOfARun(benchmark::State& state) {
  DataFolder data;
  if (!prepare(state, data)) return;
  data.fresh(0);
  tess::Engine engine;
  tess::startPlatformServices(engine);
  tess::GlobalObject& game = *tess::GlobalObject::Instance();
  for (auto _ : state) {
    game.tap += 1;
    game.SaveData("SaveTag");
  }
}
BENCHMARK(BM_SaveDataOfARun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
