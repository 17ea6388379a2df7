// Cost of the game's level scenes as a run meets them: the frame in which a level's scene loads
// (the old scene destroyed, the new one made, woken and started; aim: under 5 ms) and one frame
// of play once it runs (logic only, nothing drawn; aim: under 0.3 ms). Add a level's scene name
// to kScenes to measure it too.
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
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

const char* const kScenes[] = {"SceneGetUp0", "SceneFly", "Picture"};

// A game started in a scratch data folder of its own, removed afterwards.
class Game {
 public:
  Game() {
    tess::Log::setEchoToStderr(false);
    tess::registerAllTypes();
    std::string pattern = (fs::temp_directory_path() / "tess-bench-levels-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    tess::PreferenceStore::resetInstance();
    tess::Paths::setPersistentDataDir(dir_);
    engine_ = std::make_unique<tess::Engine>();
    tess::startPlatformServices(*engine_);
    tess::GlobalObject::Instance();
  }
  ~Game() {
    engine_.reset();
    tess::PreferenceStore::resetInstance();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return engine_ != nullptr; }
  tess::Engine& engine() { return *engine_; }

  // Opens the scene as its row of the level table and plays until it is active.
  bool open(const std::string& scene) {
    tess::GlobalObject* g = tess::GlobalObject::Instance();
    g->setCurrentLevelID(g->levelIndexOf(scene));
    tess::SceneManager::LoadScene(scene);
    for (int i = 0; i < 3 && tess::SceneManager::activeSceneName() != scene; ++i) {
      engine_->step(kFrame);
    }
    return tess::SceneManager::activeSceneName() == scene;
  }

 private:
  fs::path dir_;
  std::unique_ptr<tess::Engine> engine_;
};

void BM_LevelLoad(benchmark::State& state, const std::string& scene) {
  Game game;
  if (!game.ok() || !game.open(scene)) {
    state.SkipWithError("the scene does not open");
    return;
  }
  for (auto _ : state) {
    tess::SceneManager::LoadScene(scene);
    game.engine().step(kFrame);
  }
  if (tess::SceneManager::activeSceneName() != scene) state.SkipWithError("the scene left");
}

void BM_LevelFrame(benchmark::State& state, const std::string& scene) {
  Game game;
  if (!game.ok() || !game.open(scene)) {
    state.SkipWithError("the scene does not open");
    return;
  }
  // Past the fade-in, into play.
  for (int i = 0; i < 60; ++i) game.engine().step(kFrame);
  for (auto _ : state) game.engine().step(kFrame);
  if (tess::SceneManager::activeSceneName() != scene) state.SkipWithError("the scene left");
}

const bool kRegistered = [] {
  for (const char* scene : kScenes) {
    benchmark::RegisterBenchmark((std::string("BM_LevelLoad/") + scene).c_str(), BM_LevelLoad,
                                 std::string(scene))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_LevelFrame/") + scene).c_str(), BM_LevelFrame,
                                 std::string(scene))
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
