/*
 * Turns the program's arguments into an AppOptions, or into one line of error text.
 * parseCommandLine walks the arguments once, storing flags, numbers and texts as it meets them,
 * then checks the combinations and formats that need the finished set. The screen size, safe area
 * and platform stay as text in the result: they are parsed here only to refuse bad ones early, and
 * GameRun::start parses them again to apply them.
 */
#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/input/Input.h"

namespace tess {
namespace {

// Succeeds only if the number spans the whole text, so "12px", " 12", "+12" and an empty text
// fail, as does a number too large for long long. A leading minus is accepted, so callers check
// the range themselves.
bool parseInt(const std::string& text, long long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "10x20x30" fails because "20x30"
// is no number. The outputs are written only on success, and an empty text returns false, which
// GameRun::start relies on when no size was given.
bool parseScreenSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
  constexpr long long largest = 16384;
  if (w < 1 || h < 1 || w > largest || h > largest) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool parseSafeArea(const std::string& text, float& top, float& right, float& bottom, float& left) {
  long long values[4] = {0, 0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The fourth value runs to the end of the text, so a fifth number fails in parseInt as "4,5"
    // would. For "10,0,20,0" the values start at 0, 3, 5 and 8.
    const size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    if (!parseInt(text.substr(start, comma - start), values[i])) return false;
    if (values[i] < 0 || values[i] > 16384) return false;
    start = comma + 1;
  }
  top = static_cast<float>(values[0]);
  right = static_cast<float>(values[1]);
  bottom = static_cast<float>(values[2]);
  left = static_cast<float>(values[3]);
  return true;
}

std::string usageText() {
  return "usage: tessarine [--headless] [--frames N] [--scene NAME] [--seed N] [--data-dir DIR]\n"
         "                 [--log FILE] [--lang CODE] [--screen WxH] [--safe-area T,R,B,L]\n"
         "                 [--platform desktop|android|iphone]\n"
         "                 [--script FILE] [--trace FILE] [--screenshot FILE]\n"
         "                 [--host-features a,b,...] [--auto-consent]\n"
         "                 [--autoplay] [--autoplay-screenshots DIR]\n";
}

std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args,
                                           std::string& error) {
  AppOptions o;
  // Options that take a text value, by name.
  const std::map<std::string, std::string AppOptions::*> textOptions = {
      {"--scene", &AppOptions::scene},
      {"--data-dir", &AppOptions::dataDir},
      {"--log", &AppOptions::logFile},
      {"--lang", &AppOptions::lang},
      {"--trace", &AppOptions::trace},
      {"--script", &AppOptions::script},
      {"--screenshot", &AppOptions::screenshot},
      {"--screen", &AppOptions::screen},
      {"--safe-area", &AppOptions::safeArea},
      {"--platform", &AppOptions::platform},
      {"--host-features", &AppOptions::hostFeatures},
      {"--autoplay-screenshots", &AppOptions::autoplayScreenshots},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value, whatever it looks like, and advances the loop's own
    // index so that it isn't read again as an option.
    auto needValue = [&](std::string& value) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--auto-consent") {
      o.autoConsent = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument elsewhere still yields an error instead of
      // the help.
      o.help = true;
    } else if (a == "--frames" || a == "--seed") {
      std::string value;
      long long n = 0;
      if (!needValue(value)) return std::nullopt;
      if (!parseInt(value, n) || n < 0) {
        error = a + " needs a whole number of 0 or more, got \"" + value + "\"";
        return std::nullopt;
      }
      if (a == "--frames")
        o.frames = static_cast<int>(n);
      else
        o.seed = static_cast<uint64_t>(n);
    } else if (auto it = textOptions.find(a); it != textOptions.end()) {
      // The value goes straight into the member the table points to, so a repeated option keeps
      // its last value.
      if (!needValue(o.*(it->second))) return std::nullopt;
      // An empty value (an unset shell variable) would quietly mean the default: for
      // --data-dir, the player's own data folder.
      if ((o.*(it->second)).empty()) {
        error = a + " needs a value, got an empty one";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the options doesn't matter.
  if (o.autoplay && !o.script.empty()) {
    error = "--autoplay and --script both play the game; give one of them";
    return std::nullopt;
  }
  if (!o.autoplayScreenshots.empty() && !o.autoplay) {
    error = "--autoplay-screenshots belongs to --autoplay";
    return std::nullopt;
  }
  // The numbers are dropped; only whether they parse counts. An empty text here means the option
  // wasn't given, since the loop refuses empty values.
  int width = 0, height = 0;
  if (!o.screen.empty() && !parseScreenSize(o.screen, width, height)) {
    error = "--screen needs WIDTHxHEIGHT in pixels (1 to 16384 each), got \"" + o.screen + "\"";
    return std::nullopt;
  }
  float top = 0, right = 0, bottom = 0, left = 0;
  if (!o.safeArea.empty() && !parseSafeArea(o.safeArea, top, right, bottom, left)) {
    error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in whole pixels (0 to 16384 each), got \"" +
            o.safeArea + "\"";
    return std::nullopt;
  }
  RuntimePlatform platform = RuntimePlatform::Desktop;
  if (!o.platform.empty() && !Input::platformFromName(o.platform, platform)) {
    error = "--platform needs desktop, android or iphone, got \"" + o.platform + "\"";
    return std::nullopt;
  }
  return o;
}

}  // namespace tess
