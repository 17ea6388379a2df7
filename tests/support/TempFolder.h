// A scratch folder of a test's own: made by mkdtemp under the system's temporary folder, so its
// name is unique however many test runs share the machine, and removed with everything in it
// (permissions a test took away are given back first).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace tess::test {

class TempFolder {
 public:
  // "tess-<what>-XXXXXX" under the temporary folder.
  explicit TempFolder(const std::string& what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tess-" + what + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
      return;
    }
    path_ = pattern;
  }
  ~TempFolder() { remove(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // Removes a folder a test made, whatever it left in it.
  static void remove(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(folder, ec);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tess::test
