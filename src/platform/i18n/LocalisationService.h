// The localisation service: the game's visible texts by key, in Simplified Chinese ("zh-CN"),
// Traditional Chinese ("zh-TW") or English ("en"). Each language is one flat JSON object of
// key -> text in assets/i18n/<code>.json. Game code asks through tr("Home.Play"); scene data
// names keys in its LocalizedText components. One instance lives for the whole process, so the
// chosen language survives every scene load.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tess {

class LocalisationService {
 public:
  // The one instance, kept across scene loads.
  static LocalisationService& instance();

  // The language codes that have a table, in a fixed order.
  static const std::vector<std::string>& supportedCodes();

  // Switches to the table of this code and reads it afresh. An unknown code logs one line and
  // keeps the current language; returns whether the code was known.
  bool ChangeLanguage(const std::string& code);

  // The text of a key in the current language. A key the table lacks reads as the key itself
  // and is logged once per key; the empty key reads as the empty text.
  std::string Get(const std::string& key);

  // Whether the current table has this key.
  bool has(const std::string& key);

  // The code of the current language ("en" until ChangeLanguage picks another).
  const std::string& currentCode() const { return _code; }

  // Where the table of a code is read from.
  static std::filesystem::path tablePath(const std::string& code);

 private:
  LocalisationService() = default;
  void ensureLoaded();
  void load();

  std::string _code = "en";
  bool _loaded = false;
  bool _tableBroken = false;  // the table could not be read: already reported, keys stay quiet
  std::unordered_map<std::string, std::string> _texts;
  std::set<std::string> _reportedMissing;
};

// The text of a key in the current language: tr("Home.Play").
std::string tr(const std::string& key);

}  // namespace tess
