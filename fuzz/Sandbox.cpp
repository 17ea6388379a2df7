/*
 * Builds a scratch copy of the game's folders once per process and gives each input a fresh engine
 * on top of it. The first call to root() makes the folders and points the engine's paths at them;
 * write() and restore() then swap single asset files. A World empties the data folder as it
 * starts, so a file meant for that folder has to be written after the World is made, while assets
 * can be written before.
 */
#include "Sandbox.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/PlatformRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/RecordingHost.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::fuzz {

namespace fs = std::filesystem;

namespace {

const fs::path GAME_ASSETS = TESS_ASSETS_DIR;

// Only the top level is walked: a subfolder becomes a single link, so the files inside it are
// still the game's own.
void linkEntries(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    fs::create_symlink(entry.path(), to / entry.path().filename());
}

fs::path makeRoot() {
  // In memory where the system offers it: the store syncs every write, which a disk makes slow.
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  std::string pattern = (base / "tess-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  const fs::path root = pattern;
  linkEntries(GAME_ASSETS / "scenes", root / "assets" / "scenes");
  linkEntries(GAME_ASSETS / "resources", root / "assets" / "resources");
  fs::copy(GAME_ASSETS / "i18n", root / "assets" / "i18n", fs::copy_options::recursive);
  if (fs::exists(GAME_ASSETS / "collectibles.json"))
    fs::create_symlink(GAME_ASSETS / "collectibles.json", root / "assets" / "collectibles.json");
  fs::create_directories(root / "data");
  Paths::setAssetsDir(root / "assets");
  Paths::setPersistentDataDir(root / "data");
  // The list is read again because the assets folder has just changed.
  SceneManager::reloadBuildList();
  // The folder goes when the fuzzer ends normally; a crash leaves it for a look.
  static const fs::path removeAtExit = root;
  // The handler cannot capture, hence the static path; being made before the handler is
  // registered, it is still alive when the handler runs.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(removeAtExit, ec);
  });
  return root;
}

}  // namespace

namespace Sandbox {

const fs::path& root() {
  static const fs::path made = makeRoot();
  return made;
}

fs::path assets() {
  return root() / "assets";
}
fs::path data() {
  return root() / "data";
}

void write(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  // The link must go first: opening it for writing would follow it and overwrite the game's own
  // file.
  fs::remove(file, ec);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Resources::clearCache();
}

void restore(const fs::path& relative) {
  const fs::path place = assets() / relative;
  std::error_code ec;
  fs::remove(place, ec);
  // The language tables are copies (a target rewrites them in place); everything else a link.
  if (*relative.begin() == "i18n")
    fs::copy_file(GAME_ASSETS / relative, place, ec);
  else
    fs::create_symlink(GAME_ASSETS / relative, place, ec);
  Resources::clearCache();
}

void clearData() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data(), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace Sandbox

World::World() {
  Sandbox::clearData();
  PreferenceStore::resetInstance();
  Resources::clearCache();
  SceneManager::reloadBuildList();
  auto host = std::make_unique<RecordingHost>();
  // The plain pointer is taken before ownership moves to NativeHost, and is good only while this
  // host stays current.
  host_ = host.get();
  NativeHost::setCurrent(std::move(host));
  engine_ = std::make_unique<Engine>();
  startPlatformServices(*engine_);
}

World::~World() {
  // The engine goes first, while the host and the store it ran with are still in place.
  engine_.reset();
  NativeHost::setCurrent(nullptr);
  PreferenceStore::resetInstance();
  Resources::clearCache();
}

void World::frames(int n) {
  // An input can make the game ask to quit, in which case the remaining frames are not run.
  for (int i = 0; i < n && !engine_->quitRequested(); ++i) engine_->step();
}

}  // namespace tess::fuzz
