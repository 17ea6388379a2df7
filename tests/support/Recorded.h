// What a test reads back from a run: the recorded trace events of a name and the log lines that
// contain a text. The fixtures of several folders share these.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Trace.h"

namespace tess::test {

inline std::vector<nlohmann::json> recordedEvents(const std::string& name) {
  std::vector<nlohmann::json> found;
  for (const auto& e : Trace::recorded())
    if (e.value("event", "") == name) found.push_back(e);
  return found;
}

inline std::vector<std::string> linesContaining(const std::vector<std::string>& lines,
                                                const std::string& text) {
  std::vector<std::string> found;
  for (const auto& line : lines)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

}  // namespace tess::test
