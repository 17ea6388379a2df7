// Reading the language tables and answering texts by key. A table that cannot be read leaves the
// service working with every key reading as itself, after one line that says what was wrong.
#include "platform/i18n/LocalisationService.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace tess {

LocalisationService& LocalisationService::instance() {
  static LocalisationService service;
  return service;
}

const std::vector<std::string>& LocalisationService::supportedCodes() {
  static const std::vector<std::string> codes{"zh-CN", "zh-TW", "en"};
  return codes;
}

std::filesystem::path LocalisationService::tablePath(const std::string& code) {
  return Paths::assetsDir() / "i18n" / (code + ".json");
}

bool LocalisationService::ChangeLanguage(const std::string& code) {
  const auto& codes = supportedCodes();
  // The check comes before _code changes, so a rejected code leaves the language and the loaded
  // texts as they were.
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
    log("Unknown language code \"", code, "\", keeping ", _code);
    return false;
  }
  _code = code;
  load();
  // True means only that the code was known: load() hands no result back, so a table that failed
  // to read still ends here.
  return true;
}

std::string LocalisationService::Get(const std::string& key) {
  if (key.empty()) return {};
  ensureLoaded();
  auto it = _texts.find(key);
  if (it != _texts.end()) return it->second;
  // insert().second is true only the first time a key goes in, which limits the log to one line
  // per key. With a broken table the first test stops the insert too.
  if (!_tableBroken && _reportedMissing.insert(key).second)
    log("No text for the key \"", key, "\" in ", _code);
  return key;
}

bool LocalisationService::has(const std::string& key) {
  ensureLoaded();
  return _texts.count(key) != 0;
}

void LocalisationService::ensureLoaded() {
  if (!_loaded) load();
}

void LocalisationService::load() {
  // Set before the read, so a failed read is not tried again on every Get(). After that only
  // ChangeLanguage() reads the file.
  _loaded = true;
  // Assumed broken until the root proves to be an object, so each early return below leaves the
  // flag right.
  _tableBroken = true;
  _texts.clear();
  _reportedMissing.clear();

  const std::filesystem::path path = tablePath(_code);
  const std::string file = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log("Language table ", file, " cannot be opened; keys read as themselves");
    return;
  }
  std::stringstream content;
  content << in.rdbuf();

  // Repeated keys are caught while parsing: the parsed object keeps only one of them.
  std::vector<std::string> repeated;
  std::set<std::string> seen;
  auto onEvent = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // Depth 1 with a key event is a key of the outermost object; keys of nested objects come
    // deeper and are not counted.
    if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string() &&
        !seen.insert(parsed.get<std::string>()).second)
      repeated.push_back(parsed.get<std::string>());
    // True tells the parser to keep the element; false would drop it from the table.
    return true;
  };
  nlohmann::json table;
  try {
    table = parseJsonText(content.str(), file, onEvent);
  } catch (const LoadError& error) {
    log("Language table ", error.what(), "; keys read as themselves");
    return;
  }
  if (!table.is_object()) {
    log("Language table ", file, " must be one JSON object of key -> text, not ", table.type_name(),
        "; keys read as themselves");
    return;
  }

  _tableBroken = false;
  for (const std::string& key : repeated)
    log("Language table ", file, " names the key \"", key, "\" more than once");
  for (const auto& [key, value] : table.items()) {
    if (!value.is_string()) {
      log("Language table ", file, ": the value of \"", key, "\" is a ", value.type_name(),
          ", not a text; the key reads as itself");
      // Marked as reported, because the line above has already named the key and Get() would
      // otherwise log it again as missing.
      _reportedMissing.insert(key);
      continue;
    }
    _texts.emplace(key, value.get<std::string>());
  }
}

std::string tr(const std::string& key) {
  return LocalisationService::instance().Get(key);
}

}  // namespace tess
