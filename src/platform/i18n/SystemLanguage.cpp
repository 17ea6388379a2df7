// Locale parsing for the system language. One table ties each language to its name and its
// ISO 639-1 code; Chinese is told apart further by script and region.
#include "platform/i18n/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace tess {
namespace {

struct LanguageRow {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;  // ISO 639-1, lower case; empty for the Chinese variants
};

// byCode(), parseLanguage() and languageName() all search this table, so a new enumerator needs a
// row here. Without one, languageName() answers "Unknown" and neither its name nor its code can be
// parsed.
constexpr std::array kLanguages{
    LanguageRow{SystemLanguage::Unknown, "Unknown", ""},
    LanguageRow{SystemLanguage::English, "English", "en"},
    LanguageRow{SystemLanguage::Chinese, "Chinese", "zh"},
    LanguageRow{SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    LanguageRow{SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    LanguageRow{SystemLanguage::Japanese, "Japanese", "ja"},
    LanguageRow{SystemLanguage::Korean, "Korean", "ko"},
    LanguageRow{SystemLanguage::German, "German", "de"},
    LanguageRow{SystemLanguage::French, "French", "fr"},
    LanguageRow{SystemLanguage::Spanish, "Spanish", "es"},
    LanguageRow{SystemLanguage::Italian, "Italian", "it"},
    LanguageRow{SystemLanguage::Portuguese, "Portuguese", "pt"},
    LanguageRow{SystemLanguage::Russian, "Russian", "ru"},
    LanguageRow{SystemLanguage::Arabic, "Arabic", "ar"},
    LanguageRow{SystemLanguage::Czech, "Czech", "cs"},
    LanguageRow{SystemLanguage::Danish, "Danish", "da"},
    LanguageRow{SystemLanguage::Dutch, "Dutch", "nl"},
    LanguageRow{SystemLanguage::Finnish, "Finnish", "fi"},
    LanguageRow{SystemLanguage::Greek, "Greek", "el"},
    LanguageRow{SystemLanguage::Hebrew, "Hebrew", "he"},
    LanguageRow{SystemLanguage::Hungarian, "Hungarian", "hu"},
    LanguageRow{SystemLanguage::Indonesian, "Indonesian", "id"},
    LanguageRow{SystemLanguage::Norwegian, "Norwegian", "no"},
    LanguageRow{SystemLanguage::Polish, "Polish", "pl"},
    LanguageRow{SystemLanguage::Swedish, "Swedish", "sv"},
    LanguageRow{SystemLanguage::Thai, "Thai", "th"},
    LanguageRow{SystemLanguage::Turkish, "Turkish", "tr"},
    LanguageRow{SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    LanguageRow{SystemLanguage::Vietnamese, "Vietnamese", "vi"},
};

// Older or alternative codes that locales still carry.
struct CodeAlias {
  std::string_view code;
  SystemLanguage language;
};
// Kept apart from kLanguages so that each language has one row and one name there; byCode() looks
// here second.
constexpr std::array kAliases{
    CodeAlias{"nb", SystemLanguage::Norwegian},
    CodeAlias{"nn", SystemLanguage::Norwegian},
    CodeAlias{"iw", SystemLanguage::Hebrew},
    CodeAlias{"in", SystemLanguage::Indonesian},
};

// A static inside the function is built on first use, so the override can be set at any point of
// start-up. Nothing guards it against use from several threads.
std::optional<SystemLanguage>& overrideSlot() {
  static std::optional<SystemLanguage> language;
  return language;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
  // be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Chinese by its subtags: a script decides first, then the region.
SystemLanguage chineseVariant(const std::vector<std::string>& subtags) {
  // All subtags are searched for a script before any region counts. "zh_Hant_CN" gives {"hant",
  // "cn"} and reads as Traditional although the region alone would say Simplified.
  for (const std::string& tag : subtags) {
    if (tag == "hans" || tag == "chs") return SystemLanguage::ChineseSimplified;
    if (tag == "hant" || tag == "cht") return SystemLanguage::ChineseTraditional;
  }
  for (const std::string& tag : subtags) {
    if (tag == "cn" || tag == "sg" || tag == "my") return SystemLanguage::ChineseSimplified;
    if (tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

std::optional<SystemLanguage> byCode(std::string_view code) {
  // Rows with an empty code are skipped, or an empty language part, as in "_US", would match the
  // Unknown row.
  for (const LanguageRow& row : kLanguages)
    if (!row.code.empty() && row.code == code) return row.language;
  for (const CodeAlias& alias : kAliases)
    if (alias.code == code) return alias.language;
  return std::nullopt;
}

}  // namespace

std::optional<SystemLanguage> parseLanguage(std::string_view text) {
  std::string value = lowered(trimmed(text));
  if (value.empty()) return std::nullopt;
  // Names are compared before the text is cut up, with both sides in lower case. "Unknown" is a
  // name too and gives SystemLanguage::Unknown, not std::nullopt.
  for (const LanguageRow& row : kLanguages)
    if (lowered(row.name) == value) return row.language;

  // Locale form: language[_territory][.codeset][@modifier], with "-" accepted for "_".
  value = value.substr(0, value.find_first_of(".@"));
  // The codeset is already cut off here, so "C.UTF-8" has become "c" and counts as English.
  if (value == "c" || value == "posix") return SystemLanguage::English;
  std::replace(value.begin(), value.end(), '-', '_');
  std::vector<std::string> parts;
  // "zh_hant_tw" gives "zh", "hant" and "tw". In the last round end is npos, and substr() cuts the
  // oversized length down to what is left.
  for (std::size_t start = 0;;) {
    std::size_t end = value.find('_', start);
    parts.push_back(value.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::string& language = parts.front();
  // Only Chinese looks past the first part; for the others the region is ignored, so "de_AT" is
  // German. The first part is left out of the subtags.
  if (language == "zh") return chineseVariant({parts.begin() + 1, parts.end()});
  return byCode(language);
}

SystemLanguage languageFromLocaleVariables(std::string_view lcAll, std::string_view lcMessages,
                                           std::string_view lang) {
  // The first variable with content decides even when it cannot be read: with LC_ALL "xx_YY" and
  // LANG "de_DE" the result is Unknown, not German. A variable of blanks counts as empty.
  for (std::string_view value : {lcAll, lcMessages, lang}) {
    if (trimmed(value).empty()) continue;
    return parseLanguage(value).value_or(SystemLanguage::Unknown);
  }
  return SystemLanguage::English;
}

SystemLanguage systemLanguage() {
  // This tests whether an override is set, not which one, so a forced Unknown also wins over the
  // locale.
  if (overrideSlot()) return *overrideSlot();
  auto env = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    // A variable that is not set gives a null pointer, from which a string_view must not be built.
    // The view refers to the environment's own storage, so it is used at once and not kept.
    return value != nullptr ? std::string_view(value) : std::string_view();
  };
  return languageFromLocaleVariables(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

void setSystemLanguageOverride(std::optional<SystemLanguage> language) {
  overrideSlot() = language;
}

std::string languageName(SystemLanguage language) {
  for (const LanguageRow& row : kLanguages)
    if (row.language == language) return std::string(row.name);
  return "Unknown";
}

std::string localisationCode(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return "zh-CN";
    case SystemLanguage::ChineseTraditional:
      return "zh-TW";
    // Unknown lands here as well, so a locale that cannot be read gets the English table.
    default:
      return "en";
  }
}

}  // namespace tess
