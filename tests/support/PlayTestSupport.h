// Shared pieces of the game-side tests (difficulty, collectibles, achievements, hit tests): each
// test gets a fresh empty data folder with its own preference store, a fresh engine seeded the
// same way every time, the trace recorded in memory, and the log lines it wrote.
#pragma once

#include "support/Recorded.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace tess::test {

class FreshGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    ASSERT_FALSE(dir_.empty());
    Paths::setPersistentDataDir(dir_);
    PreferenceStore::resetInstance();
    Resources::clearCache();
    Trace::clearRecorded();
    Trace::setRecording(true);
    listener_ = Log::addListener([this](std::string_view line) { logLines_.emplace_back(line); });
    engine_ = std::make_unique<Engine>();
  }

  void TearDown() override {
    engine_.reset();
    Log::removeListener(listener_);
    Trace::setRecording(false);
    Trace::clearRecorded();
    PreferenceStore::resetInstance();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  Engine& engine() { return *engine_; }
  PreferenceStore& prefs() { return PreferenceStore::instance(); }

  // An active object in the world (the kept scene while none is loaded).
  GameObject* make(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent).get();
  }

  // The recorded trace events of this name.
  std::vector<nlohmann::json> events(const std::string& name) const {
    return test::recordedEvents(name);
  }

  // The log lines that contain this text.
  std::vector<std::string> linesWith(const std::string& text) const {
    return test::linesContaining(logLines_, text);
  }

 private:
  TempFolder scratch_{"play"};
  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> logLines_;
  int listener_ = 0;
};

}  // namespace tess::test
