/*
 * Builds the world the interface tests run in and records what its listeners are told. A
 * FixtureRun points the process-wide settings at the test data, starts an engine and loads the
 * fixture scene, whose controls call the probe; each call adds a line to one shared list that
 * tests compare. Setup order matters: the probe's type is registered and the assets folder
 * switched before the scene is loaded.
 */
#include "UiFixture.h"

#include <sstream>

#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/i18n/LocalisationService.h"

namespace tess::ui_test {

std::vector<std::string>& UiProbe::calls() {
  // Shared by all probes and kept outside the scene, so it can still be read after a click has
  // replaced the scene.
  static std::vector<std::string> list;
  return list;
}

void UiProbe::OnClicked() {
  calls().push_back("OnClicked");
  ++count;
  if (!loadOnClick.empty()) SceneManager::LoadScene(loadOnClick);
}

void UiProbe::OnNamed(const std::string& name) {
  calls().push_back("OnNamed " + name);
}

void UiProbe::OnVolume(float v) {
  std::ostringstream line;
  // A stream writes 0.25 as "0.25", where std::to_string would give "0.250000".
  line << "OnVolume " << v;
  calls().push_back(line.str());
}

void UiProbe::OnSwitch(bool on) {
  calls().push_back(std::string("OnSwitch ") + (on ? "true" : "false"));
}

void UiProbe::OnPick(int index) {
  calls().push_back("OnPick " + std::to_string(index));
}

void registerProbe() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::global()
      .add<UiProbe>("UiProbe")
      .field("target", &UiProbe::target)
      .field("targets", &UiProbe::targets)
      .field("count", &UiProbe::count)
      .field("numbers", &UiProbe::numbers)
      .method("OnClicked", &UiProbe::OnClicked)
      .method("OnNamed", &UiProbe::OnNamed)
      .method("OnVolume", &UiProbe::OnVolume)
      .method("OnSwitch", &UiProbe::OnSwitch)
      .method("OnPick", &UiProbe::OnPick);
}

FixtureRun::FixtureRun(RuntimePlatform platform)
    : previousAssets_(Paths::assetsDir()), screen_(1080, 1920, platform) {
  registerProbe();
  UiProbe::calls().clear();
  Paths::setAssetsDir(TESS_TEST_DATA_DIR);
  SceneManager::reloadBuildList();
  LocalisationService::instance().ChangeLanguage("en");
  engine_ = std::make_unique<Engine>();
  SceneManager::LoadScene("UiFixture");
}

FixtureRun::~FixtureRun() {
  // The engine goes first, while the test folder and screen size are still in place; screen_
  // restores its values after this body.
  engine_.reset();
  Paths::setAssetsDir(previousAssets_);
  SceneManager::reloadBuildList();
  LocalisationService::instance().ChangeLanguage("en");
}

GameObject* FixtureRun::find(const std::string& path) {
  // Looks in whichever scene is active now, so after a scene change earlier paths may give null.
  Scene* scene = SceneManager::GetActiveScene();
  return scene != nullptr ? scene->Find(path) : nullptr;
}

UiProbe* FixtureRun::probe() {
  GameObject* o = find("Probe");
  return o != nullptr ? o->GetComponent<UiProbe>() : nullptr;
}

}  // namespace tess::ui_test
