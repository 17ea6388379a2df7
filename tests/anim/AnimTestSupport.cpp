/*
 * Registers the test components once per process and gives each animation test an empty journal, a
 * log listener and an asset directory that is put back afterwards.
 */
#include "AnimTestSupport.h"

#include "platform/engine/FieldTraits.h"
#include "platform/engine/TypeRegistry.h"

namespace tess::testing {

void registerAnimTestTypes() {
  static bool done = false;
  // SetUpTestSuite runs for every suite built on AnimTest, so a second suite would otherwise add
  // the same names again.
  if (done) return;
  done = true;
  TypeRegistry& r = TypeRegistry::global();
  r.add<Glow>("TestGlow")
      .field("alpha", &Glow::alpha)
      .field("color", &Glow::color)
      .field("lit", &Glow::lit)
      .field("frame", &Glow::frame)
      .field("offset", &Glow::offset)
      .field("label", &Glow::label);
  r.add<Lamp>("TestLamp");
  r.add<Catcher>("TestCatcher")
      .method("OnPing", &Catcher::OnPing)
      .method("OnCount", &Catcher::OnCount)
      .method("OnName", &Catcher::OnName);
  r.add<JournalHook>("TestJournalHook")
      .base<StateMachineBehaviour>()
      .field("label", &JournalHook::label);
  r.add<RiseHook>("TestRiseHook").base<StateMachineBehaviour>().field("step", &RiseHook::step);
}

void AnimTest::SetUp() {
  // The journal is static and would still hold the previous test's lines.
  JournalHook::journal().clear();
  previousAssets_ = Paths::assetsDir();
  listener_ = Log::addListener([this](std::string_view line) { logLines.emplace_back(line); });
}

void AnimTest::TearDown() {
  // The listener captures this, so it must go before the fixture is destroyed.
  Log::removeListener(listener_);
  Paths::setAssetsDir(previousAssets_);
}

void AnimTest::useTestResources() {
  Paths::setAssetsDir(TESS_TEST_DATA_DIR);
  // Otherwise a resource cached from the previous directory could answer for the same name.
  Resources::clearCache();
}

std::shared_ptr<AnimatorController> AnimTest::controller(const std::string& json) {
  try {
    return AnimatorController::parse(nlohmann::json::parse(json), "test.controller.json");
  } catch (const LoadError& e) {
    // ADD_FAILURE does not stop the test, so the caller goes on with a null controller.
    ADD_FAILURE() << e.what();
    return nullptr;
  }
}

std::string AnimTest::loadError(const std::string& json) {
  try {
    AnimatorController::parse(nlohmann::json::parse(json), "bad.controller.json");
    return "";
  } catch (const LoadError& e) {
    return e.what();
  }
}

Animator* AnimTest::animated(const std::string& json, const std::string& name) {
  GameObject* o = GameObject::Create(name).get();
  auto* a = o->AddComponent<Animator>();
  a->controller = controller(json);
  return a;
}

void AnimTest::run(int frames, float seconds) {
  // The default of 0.125 s is exact in binary: 8 frames make exactly 1 s.
  for (int i = 0; i < frames; ++i) engine.step(seconds);
}

size_t AnimTest::linesWith(const std::string& text) const {
  size_t n = 0;
  for (const auto& line : logLines) {
    // Counts matching lines, so a line holding the text twice adds 1.
    if (line.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace tess::testing
