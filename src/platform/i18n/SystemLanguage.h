// The device's system language: read from the desktop locale (LC_ALL, LC_MESSAGES, LANG) or
// forced from the command line (--lang). The game picks its text table from it at start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tess {

// The languages a device can report. Plain Chinese is a system that names no script or region.
enum class SystemLanguage {
  Unknown,
  English,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  German,
  French,
  Spanish,
  Italian,
  Portuguese,
  Russian,
  Arabic,
  Czech,
  Danish,
  Dutch,
  Finnish,
  Greek,
  Hebrew,
  Hungarian,
  Indonesian,
  Norwegian,
  Polish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// The language the game should treat as the device's: the override if one is set, else the
// desktop locale.
SystemLanguage systemLanguage();

// Forces systemLanguage() (the --lang flag); std::nullopt goes back to the desktop locale.
void setSystemLanguageOverride(std::optional<SystemLanguage> language);

// The language of the locale variables, with POSIX precedence: the first non-empty one of LC_ALL,
// LC_MESSAGES and LANG decides; "C", "POSIX" or none at all is English.
SystemLanguage languageFromLocaleVariables(std::string_view lcAll, std::string_view lcMessages,
                                           std::string_view lang);

// Reads a language from a code or locale ("zh-CN", "zh_TW.UTF-8", "zh-Hant", "ja", "de_DE",
// "C") or from its name ("English", "ChineseSimplified"); std::nullopt when it names none.
std::optional<SystemLanguage> parseLanguage(std::string_view text);

// The enumerator's name ("ChineseSimplified"), which parseLanguage reads back.
std::string languageName(SystemLanguage language);

// The code of the text table the game uses for a system language: "zh-CN" for Chinese and
// Simplified Chinese, "zh-TW" for Traditional Chinese, "en" for every other language.
std::string localisationCode(SystemLanguage language);

}  // namespace tess
