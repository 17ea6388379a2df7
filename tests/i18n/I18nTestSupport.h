// Helpers of the localisation tests: log capture, a throw-away assets folder, reading the
// shipped data files.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "support/TempFolder.h"

namespace tess::i18n_test {

// Collects every log line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return _lines; }
  // How many lines contain this text.
  int count(const std::string& text) const;
  // All lines, one per line, for failure messages.
  std::string joined() const;

 private:
  int _id;
  std::vector<std::string> _lines;
};

// A fresh assets folder in the temp directory, made the game's assets folder while it lives;
// the shipped folder is restored and the localisation service reset to English afterwards.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& dir() const { return _dir; }
  // Writes a file under the folder (creating its parents).
  void write(const std::string& relative, const std::string& content) const;

 private:
  test::TempFolder _scratch;
  std::filesystem::path _dir;
  std::filesystem::path _previous;
};

// The shipped assets folder and the project root it sits in.
std::filesystem::path shippedAssetsDir();
std::filesystem::path projectRoot();

// The whole content of a file.
std::string readText(const std::filesystem::path& path);

// A shipped language table as key -> text, in file order, with repeated keys kept.
std::vector<std::pair<std::string, std::string>> readTableEntries(const std::string& code);

}  // namespace tess::i18n_test
