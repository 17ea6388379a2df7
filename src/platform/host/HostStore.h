// The desktop host's own key-value store, apart from the game's preference store: the coin
// balance ("NUDK_COIN"), "NUDK_PROGRESS" and any other int or bool key the game sets, the
// player's consent to the privacy policy and a small local leaderboard. It lives in one small
// JSON file, rewritten whole and atomically (temp file, fsync, rename) on every change, so a
// crash leaves either the old file or the new one. A file that cannot be read as a store is moved
// aside with one log line; the values that could still be read are kept.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tess {

class HostStore {
 public:
  // How many scores one leaderboard keeps.
  static constexpr std::size_t LEADERBOARD_SIZE = 10;

  explicit HostStore(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }

  bool hasKey(const std::string& key) const;
  // A missing key reads 0 / false; a bool reads as 0 or 1, an int as true when not 0.
  int getInteger(const std::string& key) const;
  bool getBool(const std::string& key) const;
  void setInteger(const std::string& key, int value);
  void setBool(const std::string& key, bool value);

  bool policyAgreed() const { return policyAgreed_; }
  void setPolicyAgreed();

  // Keeps the best LEADERBOARD_SIZE scores of a catalog, best first.
  void addScore(const std::string& catalog, int score);
  std::vector<int> scores(const std::string& catalog) const;

 private:
  using Value = std::variant<int, bool>;

  void load();
  void moveAside(const std::string& problem);
  void save();

  std::filesystem::path file_;
  std::map<std::string, Value> keys_;
  std::map<std::string, std::vector<int>> leaderboards_;
  bool policyAgreed_ = false;
  // False when the file exists but cannot be read: writing would replace what is there.
  bool writable_ = true;
};

}  // namespace tess
