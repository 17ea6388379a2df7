// The frame cost of animation: 200 animators stepping through a controller with a looping clip
// (position, colour and a field track, one event per loop) and a parameter-driven transition.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "game_types.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace {

using namespace tess;

// A sprite-like component with a colour and a float field for the tracks to write.
struct BenchSprite : Component {
  Color color;
  float alpha = 1.0f;
  int pings = 0;
  void OnPing() { ++pings; }
};

// Fly moves a bird between the two states, in either direction. The Hit transition is there to be
// evaluated, but this benchmark never sets Hit. The "Wing" path and the "BenchSprite" names must
// match the child object and the type registration below.
const char* kController = R"({
  "parameters": [{"name": "Fly", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
  "states": [
    {"name": "animBirdSlide", "clip": {"length": 1, "loop": true,
      "tracks": [
        {"property": "position", "keys": [[0, [0, 0, 0]], [0.5, [1, 2, 0]], [1, [0, 0, 0]]]},
        {"property": "rotation", "keys": [[0, 0], [1, 360]]},
        {"path": "Wing", "component": "BenchSprite", "field": "color",
         "keys": [[0, [1, 1, 1, 0]], [0.5, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]},
        {"path": "Wing", "component": "BenchSprite", "field": "alpha", "keys": [[0, 0], [1, 1]]}],
      "events": [{"time": 0.5, "method": "OnPing"}]}},
    {"name": "animBirdFly", "clip": {"length": 0.5, "loop": true,
      "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}}
  ],
  "transitions": [
    {"from": "animBirdSlide", "to": "animBirdFly", "conditions": [{"parameter": "Fly"}]},
    {"from": "animBirdFly", "to": "animBirdSlide", "conditions": [{"parameter": "Fly", "op": "false"}]},
    {"from": "*", "to": "animBirdSlide", "conditions": [{"parameter": "Hit"}]}
  ]
})";

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, so the guard keeps the registration to one per process.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  registerAllTypes();
  TypeRegistry::global()
      .add<BenchSprite>("BenchSprite")
      .field("color", &BenchSprite::color)
      .field("alpha", &BenchSprite::alpha)
      .method("OnPing", &BenchSprite::OnPing);
  Log::setEchoToStderr(false);
}

// Builds the birds, each with a Wing child, outside the timed loop; an iteration is then one
// engine step, plus the parameter changes on every tenth.
void BM_AnimatorsStep(benchmark::State& state) {
  setUp();
  Engine engine;
  // Parsed once and shared by all the animators, so parsing is not part of the measured time.
  auto controller =
      AnimatorController::parse(nlohmann::json::parse(kController), "bench.controller.json");
  std::vector<Animator*> animators;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* bird = GameObject::Create("Bird" + std::to_string(i)).get();
    GameObject::Create("Wing", bird)->AddComponent<BenchSprite>();
    auto* a = bird->AddComponent<Animator>();
    a->controller = controller;
    // Speeds run from 0.8 to 0.999 for 200 birds, so their clips drift apart instead of looping in
    // the same frame.
    a->speed = 0.8f + 0.001f * static_cast<float>(i);
    animators.push_back(a);
  }
  long frame = 0;
  for (auto _ : state) {
    // Every tenth frame a quarter of the birds change state.
    if (++frame % 10 == 0) {
      // The starting index rotates: frame 10 flips birds 1, 5, 9 and so on, frame 20 starts at 2,
      // frame 30 at 3 and frame 40 at 0. With 200 birds that is 50 flips at a time, and each bird
      // flips once in 40 frames.
      for (size_t i = static_cast<size_t>(frame / 10) % 4; i < animators.size(); i += 4)
        animators[i]->SetBool("Fly", !animators[i]->GetBool("Fly"));
    }
    engine.step();
  }
  // Counts one item per animator per step, so the reported rate is animator steps a second.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
