// How the scene tests tell a reference the scene left unwired, read back through the type
// registry: a reference to nothing writes null, and a list of references may hold no null entry
// (and, where the caller says so, may not be empty).
#pragma once

#include <nlohmann/json.hpp>

namespace tess::test {

inline bool referenceLeftEmpty(const nlohmann::json& value, bool emptyListCounts) {
  if (value.is_null()) return true;
  if (!value.is_array()) return false;
  if (emptyListCounts && value.empty()) return true;
  for (const auto& entry : value) {
    if (entry.is_null()) return true;
  }
  return false;
}

}  // namespace tess::test
