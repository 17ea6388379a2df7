/*
 * Gives localisation tests their surroundings through objects whose constructor changes
 * process-wide state and whose destructor puts it back: a log listener, and the assets path. The
 * free functions read the shipped files from the compiled-in folder, so a live TempAssets does not
 * redirect them.
 */
#include "I18nTestSupport.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/i18n/LocalisationService.h"

namespace tess::i18n_test {

namespace fs = std::filesystem;

LogCapture::LogCapture() {
  _id = Log::addListener([this](std::string_view line) { _lines.emplace_back(line); });
}

// The listener writes through this, so it is removed here, before _lines is destroyed.
LogCapture::~LogCapture() {
  Log::removeListener(_id);
}

// Counts lines, not occurrences: a line holding the text twice adds 1.
int LogCapture::count(const std::string& text) const {
  int n = 0;
  for (const std::string& line : _lines)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

std::string LogCapture::joined() const {
  std::string out;
  for (const std::string& line : _lines) out += line + "\n";
  return out;
}

TempAssets::TempAssets() : _scratch("i18n"), _previous(Paths::assetsDir()) {
  _dir = _scratch.path();
  fs::create_directories(_dir / "i18n");
  Paths::setAssetsDir(_dir);
}

TempAssets::~TempAssets() {
  Paths::setAssetsDir(_previous);
  // Switched after the path is back, so the language is not changed against the folder about to be
  // deleted.
  LocalisationService::instance().ChangeLanguage("en");
  std::error_code ec;
  fs::remove_all(_dir, ec);
}

void TempAssets::write(const std::string& relative, const std::string& content) const {
  fs::path path = _dir / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

fs::path shippedAssetsDir() {
  return fs::path(TESS_ASSETS_DIR);
}
fs::path projectRoot() {
  return shippedAssetsDir().parent_path();
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::pair<std::string, std::string>> readTableEntries(const std::string& code) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::string pendingKey;
  auto onEvent = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // Entries are gathered during parsing because the finished object keeps one value per key,
    // sorted: {"b":"1","a":"2","a":"3"} yields b, a, a here. Depth 1 means the outermost object's
    // own members; a non-string scalar becomes empty text.
    if (depth == 1 && event == nlohmann::json::parse_event_t::key)
      pendingKey = parsed.get<std::string>();
    if (depth == 1 && event == nlohmann::json::parse_event_t::value)
      entries.emplace_back(pendingKey, parsed.is_string() ? parsed.get<std::string>() : "");
    return true;
  };
  [[maybe_unused]] auto table =
      nlohmann::json::parse(readText(shippedAssetsDir() / "i18n" / (code + ".json")), onEvent);
  return entries;
}

}  // namespace tess::i18n_test
