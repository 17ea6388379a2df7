// Finds the localisation keys the game uses, so that a test can hold them against the language
// tables. Code uses a key through tr("...") or as a string literal of a key area ("Hint.Lamp" in
// the level table); data uses one in a LocalizedText component ("key") or as the name and
// subtitle of a More catalogue row ("name", "script"), also when the catalogue is built into
// the code as a raw string.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tess::i18n_test {

// One place that names a key.
struct KeyUse {
  std::string key;
  std::string where;    // file:line, or file for data
  bool family = false;  // a prefix that code completes with a number ("Text.Text" + 3)
};

// Keys named in the text of one source file.
std::vector<KeyUse> scanSource(const std::string& text, const std::string& file);

// Keys named in one parsed data file.
std::vector<KeyUse> scanJson(const nlohmann::json& data, const std::string& file);

// Every key named under root/src (*.h, *.cpp) and root/assets (*.json, except the language
// tables themselves). Data files that do not parse are listed in unreadable.
std::vector<KeyUse> scanTree(const std::filesystem::path& root,
                             std::vector<std::string>* unreadable = nullptr);

}  // namespace tess::i18n_test
