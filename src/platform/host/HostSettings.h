// What the desktop host is told to pretend: which feature switches are on and which ad
// placements report ready. They come from "host-settings.json" in the data folder, e.g.
//   {"features": {"ads": true, "share": false}, "readyPlacements": ["kGameOver_Video"]}
// and from the command line (--host-features ads,share replaces the file's feature list;
// --auto-consent agrees to the privacy policy without asking).
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

struct HostSettings {
  std::set<std::string> features;
  std::set<std::string> readyPlacements;

  // A missing file gives the defaults (everything off); a damaged file or a wrong field gets
  // one log line and is skipped. The settings file is the user's own: it is never rewritten.
  static HostSettings load(const std::filesystem::path& file);
};

// "ads,share" -> {"ads", "share"}; spaces around names are ignored, "" and "none" mean no
// feature, an unknown name is logged and dropped.
std::set<std::string> parseHostFeatures(std::string_view list);

// The desktop host's command-line options.
struct DesktopHostOptions {
  std::optional<std::set<std::string>> features;  // replaces the settings file's features
  bool autoConsent = false;
};

// Picks "--host-features LIST", "--host-features=LIST" and "--auto-consent" out of the command
// line; every other argument is left for the caller.
DesktopHostOptions parseDesktopHostOptions(const std::vector<std::string>& args);

}  // namespace tess
