#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace tess {
namespace {

bool parseInt(const std::string& text, long long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string usageText() {
  return "usage: tessarine [--headless] [--frames N] [--scene NAME] [--seed N] [--data-dir DIR]\n"
         "                 [--log FILE] [--lang CODE] [--screen WxH] [--platform "
         "desktop|android|iphone]\n"
         "                 [--script FILE] [--trace FILE] [--screenshot FILE]\n"
         "                 [--host-features a,b,...] [--auto-consent]\n";
}

std::optional<AppOptions> parseCommandLine(const std::vector<std::string>& args,
                                           std::string& error) {
  AppOptions o;
  // Options that take a text value, by name.
  const std::map<std::string, std::string AppOptions::*> textOptions = {
      {"--scene", &AppOptions::scene},           {"--data-dir", &AppOptions::dataDir},
      {"--log", &AppOptions::logFile},           {"--lang", &AppOptions::lang},
      {"--trace", &AppOptions::trace},           {"--script", &AppOptions::script},
      {"--screenshot", &AppOptions::screenshot}, {"--screen", &AppOptions::screen},
      {"--platform", &AppOptions::platform},     {"--host-features", &AppOptions::hostFeatures},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
    } else if (a == "--help" || a == "-h") {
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
      if (!needValue(o.*(it->second))) return std::nullopt;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace tess
