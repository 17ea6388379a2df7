/*
 * Finds resources by type and path, from one process-wide state. load tries a ready built-in
 * first, then a built-in's maker, then the cache, and only then a file, which locate finds and the
 * type's registered loader reads. What a loader returns is cached until clearCache or
 * releaseUnused drops it; built-ins stay.
 */
#include "platform/engine/Resources.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace tess::Resources {
namespace {

namespace fs = std::filesystem;

struct LoaderEntry {
  std::vector<std::string> extensions;
  Loader loader;
};

struct ResourceState {
  std::map<std::type_index, LoaderEntry> loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> builtins;
  std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<Resource>()>>
      builtinMakers;
};

// Built on first call, so types can register from static initialisers in whatever order those run.
ResourceState& state() {
  static ResourceState s;
  return s;
}

bool safeRelativePath(const std::string& path) {
  // Resource paths come from scene data: they name files under the resource folders only.
  const fs::path p(path);
  if (p.is_absolute() || path.empty()) return false;
  // Whole parts are compared: "a/../b" is refused, "a..b" passes.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

void registerLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  state().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

void registerBuiltin(std::type_index type, const std::string& path,
                     std::shared_ptr<Resource> resource) {
  if (!resource) return;
  resource->resourcePath = path;
  state().builtinMakers.erase(std::make_pair(type, path));
  state().builtins[std::make_pair(type, path)] = std::move(resource);
}

void registerBuiltin(std::type_index type, const std::string& path,
                     std::function<std::shared_ptr<Resource>()> make) {
  if (!make) return;
  // load looks at ready built-ins first, so an old one left here would hide the new maker.
  state().builtins.erase(std::make_pair(type, path));
  state().builtinMakers[std::make_pair(type, path)] = std::move(make);
}

std::optional<fs::path> locate(const std::string& path, const std::vector<std::string>& exts) {
  if (!safeRelativePath(path)) return std::nullopt;
  // Folders outrank extensions: an asset with the last extension beats a generated file with the
  // first.
  for (const fs::path& root :
       {Paths::assetsDir() / "resources", Paths::generatedDir() / "resources"}) {
    for (const auto& ext : exts) {
      fs::path candidate = root / (path + ext);
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::shared_ptr<Resource> load(std::type_index type, const std::string& path) {
  ResourceState& s = state();
  auto key = std::make_pair(type, path);
  if (auto it = s.builtins.find(key); it != s.builtins.end()) return it->second;
  if (auto it = s.builtinMakers.find(key); it != s.builtinMakers.end()) {
    std::shared_ptr<Resource> made = it->second();
    // The maker is used up even when it returned null; registerBuiltin then stores nothing, and
    // the next load goes on to the cache and files.
    s.builtinMakers.erase(it);
    registerBuiltin(type, path, made);
    return made;
  }
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto entry = s.loaders.find(type);
  if (entry == s.loaders.end()) return nullptr;
  auto file = locate(path, entry->second.extensions);
  if (!file) return nullptr;
  std::shared_ptr<Resource> r = entry->second.loader(*file);
  // Failures are not cached, so the next load tries the file again.
  if (!r) return nullptr;
  r->resourcePath = path;
  s.cache[key] = r;
  return r;
}

void clearCache() {
  state().cache.clear();
}

size_t releaseUnused() {
  // A count of 1 means only the cache holds it. A resource held by another cached one goes in the
  // same pass only if its holder was erased before it; otherwise it waits for the next call.
  const size_t released =
      std::erase_if(state().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
#ifdef __GLIBC__
  // The pictures and sounds of a scene are large blocks freed all at once, some on the
  // rasterising threads' heaps: hand the freed pages back so that memory stays flat over a run.
  if (released > 0) malloc_trim(0);
#endif
  return released;
}

}  // namespace tess::Resources
