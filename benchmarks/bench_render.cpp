// Drawing costs with the software renderer: one frame of 500 sprites, and a screen of 30 text
// labels once their pictures are cached.
#include <benchmark/benchmark.h>

#include <string>

#include "game_types.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

struct World {
  World() {
    tess::registerAllTypes();
    tess::Screen::setSize(1080, 1920);
    tess::GameObject* cam = tess::GameObject::Create("Main Camera").get();
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->AddComponent<tess::Camera>();
    drawing.attachSoftware();
  }
  tess::Engine engine;
  tess::RenderSystem& drawing = engine.service<tess::RenderSystem>();
};

// Arg 0 is the frame's own cost (clearing, the copy to the output); 500 adds the sprites.
void BM_FrameOfSprites(benchmark::State& state) {
  World world;
  const char* shapes[] = {"shapes/circle", "shapes/square", "shapes/roundrect", "shapes/triangle"};
  for (int i = 0; i < state.range(0); ++i) {
    tess::GameObject* o = tess::GameObject::Create("Sprite" + std::to_string(i)).get();
    o->transform().setLocalPosition({-2.5f + (i % 20) * 0.26f, -4.5f + (i / 20) * 0.36f, 0});
    // 32 pixels on a 1920-pixel-high screen ten units tall.
    o->transform().setLocalScale({32.0f / 192.0f, 32.0f / 192.0f, 1});
    auto* r = o->AddComponent<tess::SpriteRenderer>();
    r->sprite = tess::Resources::Load<tess::Sprite>(shapes[i % 4]);
    r->color = tess::Color(0.2f + (i % 5) * 0.15f, 0.5f, 0.8f, 0.8f);
  }
  for (auto _ : state) {
    world.drawing.drawFrame();
  }
  state.counters["sprites"] = world.drawing.lastFrame().sprites;
}
BENCHMARK(BM_FrameOfSprites)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ScreenOf30Labels(benchmark::State& state) {
  World world;
  for (int i = 0; i < 30; ++i) {
    tess::GameObject* o = tess::GameObject::Create("Label" + std::to_string(i)).get();
    o->transform().setLocalPosition({0, -4.5f + i * 0.3f, 0});
    auto* t = o->AddComponent<tess::TextMesh>();
    t->text = (i % 3 == 0)   ? "第 " + std::to_string(i) + " 关：今天也要好好生活"
              : (i % 3 == 1) ? "第 " + std::to_string(i) + " 關：今天也要好好生活"
                             : "Level " + std::to_string(i) + ": live well today";
    t->fontSize = 36;
  }
  world.drawing.drawFrame();  // the first frame renders every label
  for (auto _ : state) {
    world.drawing.drawFrame();
  }
  state.counters["texts"] = world.drawing.lastFrame().texts;
}
BENCHMARK(BM_ScreenOf30Labels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
