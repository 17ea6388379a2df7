// Resources found by path without extension ("Audio/Fly", "prefabWhiteScreen") under the assets'
// resources folder and the build's generated resources. Each resource type registers the file
// extensions it reads; a missing resource is none, as game code expects.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace tess {

class GameObject;

class Resource {
 public:
  virtual ~Resource() = default;
  std::string resourcePath;  // the path it was loaded by
};

// A text file (".txt" or ".json").
class TextAsset : public Resource {
 public:
  std::string text;
};

// A prefab: a template tree of objects that never runs; Instantiate copies it into the world.
class Prefab : public Resource {
 public:
  std::shared_ptr<GameObject> root;
};

namespace Resources {

using Loader = std::function<std::shared_ptr<Resource>(const std::filesystem::path& file)>;

void registerLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
// A resource made in code (the placeholder shapes), found by its path before any file; it
// outlives clearCache.
void registerBuiltin(std::type_index type, const std::string& path,
                     std::shared_ptr<Resource> resource);
// The same, made by `make` the first time it is asked for (and kept from then on), so that a
// run that never uses it never pays for it.
void registerBuiltin(std::type_index type, const std::string& path,
                     std::function<std::shared_ptr<Resource>()> make);
std::shared_ptr<Resource> load(std::type_index type, const std::string& path);

template <class R>
std::shared_ptr<R> Load(const std::string& path) {
  return std::static_pointer_cast<R>(load(std::type_index(typeid(R)), path));
}

// The file a path names for these extensions, searched in the assets then the generated folder.
std::optional<std::filesystem::path> locate(const std::string& path,
                                            const std::vector<std::string>& extensions);
// Forgets loaded resources (a changed assets folder in tests, or a new engine).
void clearCache();
// Lets go of the loaded resources nothing else holds (no loaded scene uses them any more): a
// scene's pictures, sounds and prefabs go with the last scene that used them. Returns how many.
size_t releaseUnused();

}  // namespace Resources
}  // namespace tess
