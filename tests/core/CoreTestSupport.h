// Shared pieces of the game core tests: every test gets a fresh data folder with its own
// preference store, a fresh engine with the platform services (host answers are delivered in the
// frame), a recording host, the system language fixed to English, and an assets folder of its own
// whose scenes are the empty scenes the test asks for; texts and resources are the game's.
#pragma once

#include "support/Recorded.h"
#include "support/StoreFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Trace.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/i18n/SystemLanguage.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace tess::test {

namespace fs = std::filesystem;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = scratch_.path();
    ASSERT_FALSE(root_.empty());
    gameAssets_ = Paths::assetsDir();
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "assets" / "scenes");
    fs::create_directory_symlink(gameAssets_ / "i18n", root_ / "assets" / "i18n");
    // The game's resources one by one, so that a test can put its own file in place of one.
    fs::create_directories(root_ / "assets" / "resources");
    for (const auto& entry : fs::directory_iterator(gameAssets_ / "resources"))
      fs::create_symlink(entry.path(), root_ / "assets" / "resources" / entry.path().filename());
    writeFile(root_ / "assets" / "scenes" / "build.json", R"({"scenes": []})");
    Paths::setPersistentDataDir(root_ / "data");
    Paths::setAssetsDir(root_ / "assets");
    SceneManager::reloadBuildList();
    PreferenceStore::resetInstance();
    Resources::clearCache();
    setSystemLanguageOverride(SystemLanguage::English);
    auto host = std::make_unique<RecordingHost>();
    host_ = host.get();
    NativeHost::setCurrent(std::move(host));
    Trace::clearRecorded();
    Trace::setRecording(true);
    listener_ = Log::addListener([this](std::string_view line) { logLines_.emplace_back(line); });
    engine_ = std::make_unique<Engine>();
    startPlatformServices(*engine_);
  }

  void TearDown() override {
    engine_.reset();
    Log::removeListener(listener_);
    Trace::setRecording(false);
    Trace::clearRecorded();
    NativeHost::setCurrent(nullptr);
    setSystemLanguageOverride(std::nullopt);
    LocalisationService::instance().ChangeLanguage("en");
    PreferenceStore::resetInstance();
    Paths::setAssetsDir(gameAssets_);
    SceneManager::reloadBuildList();
    Resources::clearCache();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
  }

  // Scenes with nothing in them, under these names.
  void addEmptyScenes(std::initializer_list<const char*> names) {
    for (const char* name : names) addScene(name, R"({"objects": []})");
  }
  void addScene(const std::string& name, const std::string& json) {
    writeFile(root_ / "assets" / "scenes" / (name + ".scene.json"), json);
  }

  // A new engine in place of the current one (a new launch of the game on the same store).
  void relaunch() {
    engine_.reset();
    Resources::clearCache();
    engine_ = std::make_unique<Engine>();
    startPlatformServices(*engine_);
  }

  // Puts a text resource of the test's own in place of the game's.
  void replaceResource(const std::string& fileName, const std::string& text) {
    const fs::path file = root_ / "assets" / "resources" / fileName;
    fs::remove(file);
    writeFile(file, text);
    Resources::clearCache();
  }

  Engine& engine() { return *engine_; }
  RecordingHost& host() { return *host_; }
  PreferenceStore& prefs() { return PreferenceStore::instance(); }
  GlobalObject& game() { return *GlobalObject::Instance(); }

  // The recorded trace events of this name.
  static std::vector<nlohmann::json> events(const std::string& name) {
    return test::recordedEvents(name);
  }

  // The log lines that contain this text.
  std::vector<std::string> linesWith(const std::string& text) const {
    return test::linesContaining(logLines_, text);
  }

  TempFolder scratch_{"core"};
  fs::path root_;

 private:
  fs::path gameAssets_;
  std::unique_ptr<Engine> engine_;
  RecordingHost* host_ = nullptr;
  std::vector<std::string> logLines_;
  int listener_ = 0;
};

}  // namespace tess::test
