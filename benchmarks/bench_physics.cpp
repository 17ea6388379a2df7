// Hit-test costs: one 2D point query over 500 colliders of mixed shapes, some with renderers and
// some under parents (aim: well under 0.1 ms, a tap costs a few of them), and one 3D ray cast over
// 500 box colliders.
#include <benchmark/benchmark.h>

#include "game_types.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"

namespace {

using namespace tess;

// Both benchmarks call this, and the library may run a benchmark function several times while it
// settles on an iteration count, so the flag lets the types be registered only once per process.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  registerAllTypes();
  Log::setEchoToStderr(false);
}

// 500 colliders scattered over a 10 x 18 view, every tenth under a turned, scaled parent.
void scatter2D() {
  GameObject* group = GameObject::Create("Group").get();
  group->transform().setEulerAngles({0, 0, 30});
  group->transform().setLocalScale({1.5f, 1.5f, 1});
  for (int i = 0; i < 500; ++i) {
    // Indices 0, 10, 20 and so on go under the group, 50 of the 500; they are all even, so each of
    // them also gets a renderer below.
    GameObject* o =
        GameObject::Create("c" + std::to_string(i), i % 10 == 0 ? group : nullptr).get();
    o->transform().setPosition(
        {Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), Random::Range(-1.0f, 1.0f)});
    o->transform().setEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    // The remainder splits the shapes almost evenly: 167 boxes, 167 circles and 166 polygons.
    switch (i % 3) {
      case 0:
        o->AddComponent<BoxCollider2D>()->size = {0.8f, 0.5f};
        break;
      case 1:
        o->AddComponent<CircleCollider2D>()->radius = 0.4f;
        break;
      default:
        o->AddComponent<PolygonCollider2D>()->points = {
            {0, 0.5f}, {0.5f, 0}, {0.2f, -0.5f}, {-0.2f, -0.5f}, {-0.5f, 0}};
    }
    // The 250 even indices get a renderer, with sorting orders 0 to 6, so many colliders share an
    // order and others have none.
    if (i % 2 == 0) o->AddComponent<Renderer>()->sortingOrder = i % 7;
  }
}

void BM_OverlapPointOver500Colliders(benchmark::State& state) {
  setUp();
  Engine engine;
  scatter2D();
  int i = 0;
  for (auto _ : state) {
    // Both remainders advance together, so the points repeat after 90 queries: i = 0 gives (-5,
    // -9), i = 10 gives (-5, 1), and i = 90 is back at the first.
    const glm::vec2 p(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i % 18) - 9.0f);
    benchmark::DoNotOptimize(Physics2D::OverlapPoint(p));
    ++i;
  }
}
BENCHMARK(BM_OverlapPointOver500Colliders);

void BM_RaycastOver500Boxes(benchmark::State& state) {
  setUp();
  Engine engine;
  for (int i = 0; i < 500; ++i) {
    GameObject* o = GameObject::Create("b" + std::to_string(i)).get();
    o->transform().setPosition(
        {Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), Random::Range(0.0f, 50.0f)});
    o->transform().setEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
    o->AddComponent<BoxCollider>();
  }
  int i = 0;
  for (auto _ : state) {
    // The ray starts at z = -10, before every box centre (0 to 50), and runs along +z, so boxes at
    // any depth can lie in its path.
    const Ray ray{{static_cast<float>(i % 10) - 5.0f, static_cast<float>(i % 18) - 9.0f, -10},
                  {0, 0, 1}};
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
    ++i;
  }
}
BENCHMARK(BM_RaycastOver500Boxes);

}  // namespace

BENCHMARK_MAIN();
