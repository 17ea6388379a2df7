// Registration of the engine's own resource loaders (its components register here too).
#include "platform/engine/engine_types.h"

#include <fstream>
#include <sstream>

#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"

namespace tess {

// Hands Resources two callbacks, keyed by resource type and file suffix, that each turn a path
// into a shared resource. Both answer null when the file can't be used, but only the prefab one
// logs it.
void registerEngineTypes() {
  Resources::registerLoader(std::type_index(typeid(TextAsset)), {".txt", ".json"},
                            [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                              // Binary mode keeps the bytes as stored, so Windows line endings are
                              // not translated.
                              std::ifstream in(file, std::ios::binary);
                              if (!in) return nullptr;
                              auto asset = std::make_shared<TextAsset>();
                              std::stringstream buffer;
                              // An empty file sets the buffer's fail bit here, yet str() still
                              // works, giving an asset with empty text rather than null.
                              buffer << in.rdbuf();
                              asset->text = buffer.str();
                              return asset;
                            });
  Resources::registerLoader(
      std::type_index(typeid(Prefab)), {".prefab.json"},
      [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
        // Only a LoadError becomes a null result; other exceptions reach the caller.
        try {
          auto prefab = std::make_shared<Prefab>();
          const std::string path = file.string();
          prefab->root = loadKeptJsonFile(
              path, [&](const nlohmann::json& doc) { return SceneLoader::buildPrefab(doc, path); });
          return prefab;
        } catch (const LoadError& e) {
          log("Prefab couldn't be loaded: ", e.what());
          return nullptr;
        }
      });
}

}  // namespace tess
