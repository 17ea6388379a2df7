// Shared pieces of the host tests: a fresh data folder per test, the log lines written meanwhile,
// and the trace events recorded meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Trace.h"
#include "platform/host/NativeHost.h"
#include "support/TempFolder.h"

namespace tess::test {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = scratch_.path();
    Paths::setPersistentDataDir(dataDir_);
    listener_ = Log::addListener([this](std::string_view line) { logLines_.emplace_back(line); });
    Trace::clearRecorded();
    Trace::setRecording(true);
  }

  void TearDown() override {
    Trace::setRecording(false);
    Trace::clearRecorded();
    Log::removeListener(listener_);
    NativeHost::setCurrent(nullptr);
  }

  const std::filesystem::path& dataDir() const { return dataDir_; }

  // True when some log line written during the test contains every one of the parts.
  bool logged(std::initializer_list<std::string> parts) const {
    for (const std::string& line : logLines_) {
      bool all = true;
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

  // The recorded trace events of one kind, in order.
  static std::vector<nlohmann::json> traced(const std::string& event) {
    std::vector<nlohmann::json> out;
    for (const auto& e : Trace::recorded())
      if (e.value("event", "") == event) out.push_back(e);
    return out;
  }

  std::vector<std::string> logLines_;

 private:
  TempFolder scratch_{"host"};
  std::filesystem::path dataDir_;
  int listener_ = 0;
};

// Everything a host has queued so far, drained.
inline std::vector<HostAnswer> drainAll(NativeHost& host) {
  std::vector<HostAnswer> out;
  host.answers().drain([&](const std::string& message, const std::string& arg) {
    out.push_back({message, arg});
  });
  return out;
}

}  // namespace tess::test
