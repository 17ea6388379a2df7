// The cost of the pointer on a busy screen: a canvas of panels holding buttons with labels, a
// frame with a finger held on it (the pointer step plus one pointer-over-UI test), and the search
// for what lies under one point.
#include <benchmark/benchmark.h>

#include "game_types.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace tess;

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  Log::setEchoToStderr(false);
  registerAllTypes();
}

// Both anchors and the pivot sit at (0, 0), so the position is the offset from the parent's corner
// to the element's own, and with the anchors together sizeDelta is the full size.
GameObject* element(const std::string& name, GameObject* parent, glm::vec2 position,
                    glm::vec2 size) {
  GameObject* o = GameObject::Create(name, parent).get();
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

// `count` buttons in panels of ten, each with an image and a label.
void buildScreen(int count) {
  GameObject* canvas = GameObject::Create("Canvas").get();
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* panel = nullptr;
  for (int i = 0; i < count; ++i) {
    // A new panel starts at every tenth button, and the ones after it go into the same panel:
    // button 47 lands in Panel4, whose y is 400, at x = 7 * 108 = 756.
    if (i % 10 == 0) {
      panel = element("Panel" + std::to_string(i / 10), canvas,
                      {0.0f, static_cast<float>(i / 10) * 100.0f}, {1080.0f, 100.0f});
      panel->AddComponent<Image>();
    }
    GameObject* b = element("Button" + std::to_string(i), panel,
                            {static_cast<float>(i % 10) * 108.0f, 0.0f}, {100.0f, 90.0f});
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    GameObject* label = element("Label", b, {0.0f, 0.0f}, {100.0f, 90.0f});
    auto* text = label->AddComponent<Text>();
    text->text = "Play";
    // The label covers its whole button, so it is kept from being a hit target of its own.
    text->raycastTarget = false;
  }
}

void BM_PointerFrame(benchmark::State& state) {
  setUp();
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  buildScreen(count);
  Input::setPlatform(RuntimePlatform::Android);
  // In layout units the point falls in Panel4 (y 400 to 500), on the left edge of Button45 (x 540
  // to 640), which exists even in the smaller run of 50 buttons.
  Input::pushEvent({InputEvent::Kind::FingerDown, 0, {540.0f, 450.0f}});
  // This step takes in the press before timing starts; no release is ever pushed, so the timed
  // frames see a held finger.
  engine.step();
  bool over = false;
  for (auto _ : state) {
    engine.step();
    over = EventSystem::current().IsPointerOverGameObject(0);
    benchmark::DoNotOptimize(over);
  }
  // The platform is set through a static call and not on this engine, so it is put back for
  // whatever benchmark runs next.
  Input::setPlatform(RuntimePlatform::Desktop);
  // Items are buttons, which lets the runs of 50 and 200 be compared by cost per button.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PointerFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
  setUp();
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  buildScreen(count);
  for (auto _ : state) {
    auto hits = EventSystem::RaycastAll({540.0f, 450.0f});
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RaycastAll)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
