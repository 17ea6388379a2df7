/*
 * Keeps three folders in function-local statics, each filled on first use and replaceable through
 * its setter. The getters return references to those statics, so a reference kept by a caller
 * shows a later change. Only the data folder is created on disk.
 */
#include "platform/engine/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/engine/Log.h"

namespace tess::Paths {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path>& dataDirSlot() {
  static std::optional<fs::path> dir;
  return dir;
}

fs::path fromEnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return (value != nullptr && *value != '\0') ? fs::path(value) : fs::path(fallback);
}

fs::path& assetsSlot() {
  // The environment is read once, on the first call; changing the variable afterwards has no
  // effect.
  static fs::path dir = fromEnvOr("TESS_ASSETS", TESS_ASSETS_DIR);
  return dir;
}

fs::path& generatedSlot() {
  static fs::path dir = fromEnvOr("TESS_GENERATED", TESS_GENERATED_DIR);
  return dir;
}

fs::path defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0') return fs::path(xdg) / "tessarine";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "tessarine";
  return fs::temp_directory_path() / "tessarine";
}

void ensureExists(const fs::path& dir) {
  // With the error code a failure is logged instead of thrown, and the path stays in use.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) log("Cannot create the data folder ", dir.string(), ": ", ec.message());
}

}  // namespace

const fs::path& persistentDataDir() {
  auto& slot = dataDirSlot();
  // Calling setPersistentDataDir before the first read means the default folder is never created.
  if (!slot) {
    slot = defaultDataDir();
    ensureExists(*slot);
  }
  return *slot;
}

void setPersistentDataDir(const fs::path& dir) {
  dataDirSlot() = dir;
  ensureExists(dir);
}

const fs::path& assetsDir() {
  return assetsSlot();
}
void setAssetsDir(const fs::path& dir) {
  assetsSlot() = dir;
}
const fs::path& generatedDir() {
  return generatedSlot();
}
void setGeneratedDir(const fs::path& dir) {
  generatedSlot() = dir;
}

}  // namespace tess::Paths
