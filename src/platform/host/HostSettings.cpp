/*
 * Builds the desktop host's configuration from a JSON file and from command-line arguments.
 * HostSettings::load passes each known field to its reader, while parseDesktopHostOptions sends
 * feature lists through parseHostFeatures. Both routes accept only names found in
 * HostNames::FEATURES. Bad input is logged and skipped, leaving the features concerned off.
 */
#include "platform/host/HostSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/host/HostNames.h"

namespace tess {
namespace {

using nlohmann::json;

bool isFeature(std::string_view name) {
  return std::find(HostNames::FEATURES.begin(), HostNames::FEATURES.end(), name) !=
         HostNames::FEATURES.end();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only true adds a name, so false and a missing switch mean the same. A bad entry is skipped alone
// and the others still count.
void readFeatures(const json& value, const std::string& file, HostSettings& out) {
  if (!value.is_object()) {
    log("Host settings ", file, ": \"features\" should be an object of true/false switches");
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!isFeature(it.key())) {
      log("Host settings ", file, ": unknown feature \"", it.key(), "\" ignored");
    } else if (!it.value().is_boolean()) {
      log("Host settings ", file, ": feature \"", it.key(), "\" should be true or false");
    } else if (it.value().get<bool>()) {
      out.features.insert(it.key());
    }
  }
}

// All or nothing: a single entry that isn't a string rejects the whole list. Unlike features, the
// names aren't checked against a known set.
void readPlacements(const json& value, const std::string& file, HostSettings& out) {
  if (!value.is_array() ||
      !std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_string(); })) {
    log("Host settings ", file, ": \"readyPlacements\" should be a list of placement names");
    return;
  }
  for (const json& v : value) out.readyPlacements.insert(v.get<std::string>());
}

}  // namespace

HostSettings HostSettings::load(const std::filesystem::path& path) {
  HostSettings out;
  std::error_code ec;
  // A missing file is normal and gives the defaults without a log line. The error code keeps
  // exists from throwing; a failed check counts as missing.
  if (!std::filesystem::exists(path, ec)) return out;
  const std::string file = path.string();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  json doc;
  try {
    doc = parseJsonText(text.str(), file);
  } catch (const LoadError& e) {
    log("Host settings ", e.what(), "; every feature stays off");
    return out;
  }
  if (!doc.is_object()) {
    log("Host settings ", file, " are not a JSON object; every feature stays off");
    return out;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "features")
      readFeatures(it.value(), file, out);
    else if (it.key() == "readyPlacements")
      readPlacements(it.value(), file, out);
    else
      log("Host settings ", file, ": unknown field \"", it.key(), "\" ignored");
  }
  return out;
}

std::set<std::string> parseHostFeatures(std::string_view list) {
  std::set<std::string> out;
  // "none" works only as the entire list; in "none,ads" it is logged as unknown and ads stays on.
  if (trim(list) == "none") return out;
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    std::string_view name = trim(list.substr(0, comma));
    // The last name has no comma after it. npos + 1 wraps to 0, so without this case substr would
    // return the same list again and the loop would never end.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (name.empty()) continue;
    if (isFeature(name))
      out.insert(std::string(name));
    else
      log("--host-features: unknown feature \"", name, "\" ignored");
  }
  return out;
}

// The last feature list given wins. "--host-features=" yields an empty set, which differs from
// leaving the flag out, when features stays unset. Other arguments are passed over silently.
DesktopHostOptions parseDesktopHostOptions(const std::vector<std::string>& args) {
  DesktopHostOptions out;
  const std::string flag = "--host-features";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--auto-consent") {
      out.autoConsent = true;
    } else if (a == flag) {
      if (i + 1 < args.size())
        out.features = parseHostFeatures(args[++i]);
      else
        log("--host-features needs a list of features, e.g. --host-features ads,share");
    } else if (a.rfind(flag + "=", 0) == 0) {
      out.features = parseHostFeatures(std::string_view(a).substr(flag.size() + 1));
    }
  }
  return out;
}

}  // namespace tess
