// Cost of the game's level scenes as a player meets them: loading one (the frame that reads the
// file, makes its objects and starts them; aim: under 5 ms), cold (its pictures and sounds read
// and decoded afresh, as the first time in a run) and warm (from the resource cache), and one
// frame of its logic while it plays (aim: under 0.3 ms; headless, so nothing is drawn). One case
// per built level scene.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "game_types.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

constexpr float FRAME = 1.0f / 60.0f;

// An engine with the platform services, the game state made and a store in a scratch folder.
class LevelWorld {
 public:
  LevelWorld() {
    std::string pattern = (fs::temp_directory_path() / "tess-bench-levels-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    tess::Log::setEchoToStderr(false);
    tess::registerAllTypes();
    tess::PreferenceStore::resetInstance();
    tess::Paths::setPersistentDataDir(dir_);
    engine_ = std::make_unique<tess::Engine>();
    tess::startPlatformServices(*engine_);
    tess::GlobalObject::Instance()->tutorialOn = false;
  }
  ~LevelWorld() {
    engine_.reset();
    tess::PreferenceStore::resetInstance();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return engine_ != nullptr; }
  // Opens the scene as its row and steps the frame that builds and starts it.
  bool open(const std::string& scene) {
    tess::GlobalObject* g = tess::GlobalObject::Instance();
    g->setCurrentLevelID(g->levelIndexOf(scene));
    tess::SceneManager::LoadScene(scene);
    engine_->step(FRAME);
    return tess::SceneManager::activeSceneName() == scene;
  }
  tess::Engine& engine() { return *engine_; }

 private:
  fs::path dir_;
  std::unique_ptr<tess::Engine> engine_;
};

void BM_LoadLevelScene(benchmark::State& state, const std::string& scene) {
  LevelWorld world;
  if (!world.ok() || !world.open(scene)) {
    state.SkipWithError("the scene does not open");
    return;
  }
  for (auto _ : state) {
    if (!world.open(scene)) {
      state.SkipWithError("the scene does not open");
      return;
    }
  }
}

void BM_LoadLevelSceneCold(benchmark::State& state, const std::string& scene) {
  LevelWorld world;
  if (!world.ok() || !world.open(scene)) {
    state.SkipWithError("the scene does not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    tess::Resources::clearCache();
    state.ResumeTiming();
    if (!world.open(scene)) {
      state.SkipWithError("the scene does not open");
      return;
    }
  }
}

// A frame of a level that is playing; the level is opened again (untimed) after `span` frames,
// before its own animation could end it.
void levelFrames(benchmark::State& state, const std::string& scene, int span) {
  LevelWorld world;
  if (!world.ok() || !world.open(scene)) {
    state.SkipWithError("the scene does not open");
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    if (++frames == span) {
      state.PauseTiming();
      world.open(scene);
      frames = 0;
      state.ResumeTiming();
    }
    world.engine().step(FRAME);
  }
}

void BM_LevelFrame(benchmark::State& state, const std::string& scene) {
  levelFrames(state, scene, 120);
}

// The levels whose copies move (birds, the train, the crowd, the trees, the umbrellas), over
// ten seconds of play, when their spawn loops keep several copies in flight.
void BM_MovingLevelFrame(benchmark::State& state, const std::string& scene) {
  levelFrames(state, scene, 600);
}

const std::vector<std::string> MOVING_SCENES = {"SceneCity", "City2",     "Bicycle",
                                                "Tube",      "ScenePole", "ScenePassenger",
                                                "RainSnow",  "RainSnow1"};

// The level scenes of the build, first to last.
const std::vector<std::string> LEVEL_SCENES = {
    "SceneGetUp0",  "SceneGetUp1", "SceneGetUp2",  "SceneCity",  "Kitchen",
    "Drink",        "Work0",       "DrawDrag",     "SceneDrag0", "SceneDrag1",
    "SceneSnuggle", "Grasp",       "Balloon",      "Rose",       "Milk",
    "Cry",          "Cry2",        "SceneSpin",    "Callendar",  "Crane",
    "Letter",       "Run",         "DrawRain",     "PhoneCall",  "Sleep",
    "Rain",         "DrawTunnel",  "City2",        "Window",     "Bicycle",
    "Bicycle2",     "DrawStars",   "Tube",         "Vendor",     "DrinkBoy",
    "Bridge",       "DrawWash",    "DrawClothing", "ScenePole",  "ScenePassenger",
    "Wash",         "Clothing",    "Picture",      "DrawHands",  "RainSnow",
    "RainSnow1",    "RainSnow2",   "SceneHands",   "SceneFly"};

const bool registered = [] {
  for (const std::string& scene : LEVEL_SCENES) {
    benchmark::RegisterBenchmark(("BM_LoadLevelScene/" + scene).c_str(), BM_LoadLevelScene, scene)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LoadLevelSceneCold/" + scene).c_str(), BM_LoadLevelSceneCold,
                                 scene)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + scene).c_str(), BM_LevelFrame, scene)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const std::string& scene : MOVING_SCENES) {
    benchmark::RegisterBenchmark(("BM_MovingLevelFrame/" + scene).c_str(), BM_MovingLevelFrame,
                                 scene)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
