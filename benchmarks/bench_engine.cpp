// Engine costs: one frame over 2,000 objects with a per-frame component (aim: under 0.3 ms),
// loading a 300-object scene file (aim: under 5 ms), starting and resuming 10,000 routines.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game_types.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace {

using namespace tess;

// The least a per-frame component can do: one virtual call and one small move along x, so the
// figures show the engine's own cost more than the component's.
class Mover : public Behaviour {
 public:
  float speed = 1.0f;
  void Update() override { transform().Translate({speed * Time::deltaTime(), 0.0f, 0.0f}); }
};

// Each benchmark calls this first, and the library may run a benchmark function several times, so
// the static flag keeps the registration to once per process.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  registerAllTypes();
  // The scene built below names its components "BenchMover" and sets "speed", so these two strings
  // must match the keys there.
  TypeRegistry::global().add<Mover>("BenchMover").field("speed", &Mover::speed);
  Log::setEchoToStderr(false);
}

void BM_FrameOver2000Objects(benchmark::State& state) {
  setUp();
  Engine engine;
  for (int i = 0; i < 2000; ++i) GameObject::Create("o" + std::to_string(i))->AddComponent<Mover>();
  // One untimed step first, so that work done once for new objects stays out of the measured
  // frames.
  engine.step();
  for (auto _ : state) engine.step();
}
BENCHMARK(BM_FrameOver2000Objects)->Unit(benchmark::kMillisecond);

void BM_Load300ObjectSceneFile(benchmark::State& state) {
  setUp();
  nlohmann::json objects = nlohmann::json::array();
  // Each pass adds a group with two children, three objects in all, so 100 passes give the 300.
  for (int i = 0; i < 100; ++i) {
    objects.push_back({{"name", "Group" + std::to_string(i)},
                       {"position", {i, 0, 0}},
                       {"components", {{{"type", "BenchMover"}, {"speed", 2.0}}}},
                       {"children",
                        {{{"name", "A"}, {"components", {{{"type", "BenchMover"}}}}},
                         {{"name", "B"}, {"components", {{{"type", "BenchMover"}}}}}}}});
  }
  // A folder of this run's own, so that runs sharing a machine never meet.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tess-bench-engine-XXXXXX").string();
  // mkdtemp writes the real folder name over the X's in place, so pattern can be used as the path
  // only after it succeeds.
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  const auto file = dir / "300.scene.json";
  // The unnamed stream closes at the end of this statement, so the whole file is written before
  // the loop reads it.
  std::ofstream(file) << nlohmann::json{{"objects", objects}}.dump();
  for (auto _ : state) {
    auto roots = SceneLoader::buildScene(SceneLoader::readJson(file.string()), file.string());
    benchmark::DoNotOptimize(roots);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Load300ObjectSceneFile)->Unit(benchmark::kMillisecond);

Routine waitTwice() {
  co_await WaitForNextFrame();
  co_await WaitForNextFrame();
}

void BM_StartAndResume10000Routines(benchmark::State& state) {
  setUp();
  Engine engine;
  GameObject* o = GameObject::Create("owner").get();
  auto* owner = o->AddComponent<Mover>();
  for (auto _ : state) {
    // Two steps follow for the two waits in waitTwice; with fewer, unfinished routines would pile
    // up from pass to pass and the later ones would cost more.
    for (int i = 0; i < 10000; ++i) owner->StartCoroutine(waitTwice());
    engine.step();
    engine.step();
  }
}
BENCHMARK(BM_StartAndResume10000Routines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
