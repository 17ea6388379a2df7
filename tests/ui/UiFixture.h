// The fixture scene of the interface tests (data/scenes/UiFixture.scene.json) and the probe
// component its listeners call, which writes down every call it gets.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess::ui_test {

class UiProbe : public Behaviour {
 public:
  Handle<GameObject> target;
  std::vector<Handle<GameObject>> targets;
  int count = 0;             // clicks so far (OnClicked)
  std::vector<int> numbers;  // numbers a script reads
  // A scene that OnClicked loads, when set.
  std::string loadOnClick;

  void OnClicked();
  void OnNamed(const std::string& name);
  void OnVolume(float v);
  void OnSwitch(bool on);
  void OnPick(int index);

  // Every call since the last clear, as "OnVolume 0.25".
  static std::vector<std::string>& calls();
};

// Registers UiProbe once.
void registerProbe();

// The test data folder as the assets folder (scenes, build list, language tables), an engine, and
// the fixture scene loaded; the shipped assets and English come back afterwards.
class FixtureRun {
 public:
  explicit FixtureRun(RuntimePlatform platform = RuntimePlatform::Desktop);
  ~FixtureRun();
  FixtureRun(const FixtureRun&) = delete;
  FixtureRun& operator=(const FixtureRun&) = delete;

  Engine& engine() { return *engine_; }
  GameObject* find(const std::string& path);
  UiProbe* probe();

 private:
  std::filesystem::path previousAssets_;
  ScreenAndPlatform screen_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tess::ui_test
