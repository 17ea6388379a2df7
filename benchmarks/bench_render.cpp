// Drawing costs with the software renderer at 1080x1920: one frame of 500 sprites (plain, with
// 20 of them glowing, with the camera's bloom), a screen of 30 text labels once their pictures are
// cached, the built-in shapes made, and one drawn frame of every scene of the build list after it
// has run half a second (the heaviest scene is the figure the frame budget is held to).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game_types.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

struct World {
  World() {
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

// Arg 0 is the frame's own cost (clearing, the copy to the output); 500 adds the sprites. The
// second argument: 1 gives 20 of them a glowing material, 2 also turns the camera's bloom on.
void BM_FrameOfSprites(benchmark::State& state) {
  World world;
  const int light = static_cast<int>(state.range(1));
  const char* shapes[] = {"shapes/circle", "shapes/square", "shapes/roundrect", "shapes/triangle"};
  tess::SpriteRenderer* back = nullptr;  // the first drawn
  for (int i = 0; i < state.range(0); ++i) {
    tess::GameObject* o = tess::GameObject::Create("Sprite" + std::to_string(i)).get();
    o->transform().setLocalPosition({-2.5f + (i % 20) * 0.26f, -4.5f + (i / 20) * 0.36f, 0});
    // 32 pixels on a 1920-pixel-high screen ten units tall.
    o->transform().setLocalScale({32.0f / 192.0f, 32.0f / 192.0f, 1});
    auto* r = o->AddComponent<tess::SpriteRenderer>();
    r->sprite = tess::Resources::Load<tess::Sprite>(shapes[i % 4]);
    r->color = tess::Color(0.2f + (i % 5) * 0.15f, 0.5f, 0.8f, 0.8f);
    if (light >= 1 && i % 25 == 0) r->materialColor = tess::Color(1, 1, 1, 0.8f);
    if (back == nullptr) back = r;
  }
  if (light >= 2) tess::Camera::main()->gameObject().AddComponent<tess::FastBloom>();
  // Each time the whole frame, every sprite drawn: an unchanged frame would draw nothing, and
  // sprites that stand still at the back would come from the kept backdrop, so the one at the
  // back changes its colour every frame.
  int frame = 0;
  for (auto _ : state) {
    if (back != nullptr) back->color.g = (++frame % 2 == 0) ? 0.5f : 0.51f;
    world.drawing.invalidate();
    world.drawing.drawFrame();
  }
  state.counters["sprites"] = world.drawing.lastFrame().sprites;
  state.counters["glows"] = world.drawing.lastFrame().glows;
}
BENCHMARK(BM_FrameOfSprites)
    ->Args({0, 0})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({500, 2})
    ->Unit(benchmark::kMillisecond);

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
    world.drawing.invalidate();
    world.drawing.drawFrame();
  }
  state.counters["texts"] = world.drawing.lastFrame().texts;
}
BENCHMARK(BM_ScreenOf30Labels)->Unit(benchmark::kMillisecond);

// Making the five built-in shapes (128x128, 16 samples a pixel): what a scene that uses all of
// them pays once, when it first asks for them.
void BM_MakeBuiltinShapes(benchmark::State& state) {
  using Shape = tess::Sprite::Shape;
  for (auto _ : state) {
    for (Shape shape :
         {Shape::Square, Shape::Circle, Shape::RoundRect, Shape::Triangle, Shape::Ring})
      benchmark::DoNotOptimize(tess::Sprite::makeShape(shape));
  }
}
BENCHMARK(BM_MakeBuiltinShapes)->Unit(benchmark::kMillisecond);

// One drawn frame of a scene of the game, loaded headless on a fresh store and run for half a
// second, so that its fades and first animations have started: drawn whole (`played` false; the
// frame as after the window was uncovered, which starts from the kept backdrop of what stands
// still), or played on, a frame of play and then what changed on the screen drawn (`played`
// true: the figure a frame of the level costs).
void BM_DrawScene(benchmark::State& state, const std::string& scene, bool played) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "tess-bench-render-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  tess::Paths::setPersistentDataDir(pattern);
  tess::PreferenceStore::resetInstance();
  {
    tess::Screen::setSize(1080, 1920);
    tess::Engine engine;
    tess::startPlatformServices(engine);
    tess::RenderSystem& drawing = engine.service<tess::RenderSystem>();
    drawing.attachSoftware();
    tess::SceneManager::LoadScene(scene);
    engine.runFrames(30);
    drawing.drawFrame();
    for (auto _ : state) {
      if (played)
        engine.step();
      else
        drawing.invalidate();
      drawing.drawFrame();
    }
    const auto& frame = drawing.lastFrame();
    state.counters["sprites"] = frame.sprites + frame.texts;
    state.counters["ui"] = frame.interfaceItems;
    state.counters["glows"] = frame.glows;
  }
  tess::PreferenceStore::resetInstance();
  std::error_code ec;
  fs::remove_all(pattern, ec);
}

}  // namespace

int main(int argc, char** argv) {
  tess::registerAllTypes();
  tess::Log::setEchoToStderr(false);
  for (const std::string& scene : tess::SceneManager::buildList()) {
    benchmark::RegisterBenchmark(("BM_DrawScene/" + scene).c_str(), BM_DrawScene, scene, false)
        ->Unit(benchmark::kMillisecond);
  }
  // The morning levels played on: the cost of a frame of play as the window pays it; and the
  // levels that draw the most (a tilted perspective street and sky, stretched and turned
  // pictures).
  for (const char* scene : {"SceneGetUp0", "SceneGetUp1", "SceneGetUp2", "SceneCity", "Kitchen",
                            "Drink", "RainSnow1", "SceneFly"}) {
    benchmark::RegisterBenchmark((std::string("BM_PlayScene/") + scene).c_str(), BM_DrawScene,
                                 std::string(scene), true)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
