// The command line of the `tessarine` executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tess {

struct AppOptions {
  bool headless = false;
  int frames = -1;  // -1: until quit
  std::string scene;
  uint64_t seed = 1;
  std::string dataDir;
  std::string logFile;
  std::string lang;
  std::string trace;
  std::string script;
  std::string screenshot;
  std::string screen;    // "WxH"
  std::string safeArea;  // "T,R,B,L" in pixels
  std::string platform;
  std::string hostFeatures;
  bool autoConsent = false;
  bool autoplay = false;            // the built-in player plays a whole run
  std::string autoplayScreenshots;  // with --autoplay: a picture of every scene, here
  bool help = false;
};

// Parses argv; on a bad argument returns nothing and sets error to one line naming it.
std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args,
                                           std::string& error);
std::string usageText();

// "WxH" with two whole numbers from 1 to 16384 (the logical screen in pixels).
bool parseScreenSize(const std::string& text, int& width, int& height);
// "T,R,B,L": four whole numbers of pixels from 0 to 16384, the screen's safe-area insets from the
// top, right, bottom and left edges.
bool parseSafeArea(const std::string& text, float& top, float& right, float& bottom, float& left);

}  // namespace tess
