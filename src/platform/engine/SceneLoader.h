// Builds scene objects from scene and prefab files. Loading is two-pass: every object and
// component is made first, then references between them are resolved. A file that names an
// unknown type, field or method, a value of the wrong type or a path that resolves to nothing
// does not load: LoadError carries one line naming the file, the object path, the field and what
// was expected.
//
// A scene file: {"objects": [object, ...]}; a prefab file: {"prefab": object}; an object:
//   {"name": "Lamp", "active": true, "tag": "Target", "position": [x, y, z],
//    "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "SpriteRenderer", "enabled": true, "<field>": value, ...}],
//    "children": [object, ...]}
// or an instance of a prefab: {"prefab": "prefabWhiteScreen", "name": ..., "position": ...,
//    "active": ..., "components": [extra components], "children": [extra children],
//    "set": {"<child path or .>": {"<Type>": {"<field>": value}}}}.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/FieldTraits.h"

namespace tess {

class GameObject;

class SceneLoader {
 public:
  // The objects of a scene document, detached (not yet in the world).
  static std::vector<std::shared_ptr<GameObject>> buildScene(const nlohmann::json& doc,
                                                             const std::string& file);
  // The template tree of a prefab document.
  static std::shared_ptr<GameObject> buildPrefab(const nlohmann::json& doc,
                                                 const std::string& file);
  // Reads and parses a JSON file; a read error or any JSON fault is a LoadError naming the
  // file (readJsonFile).
  static nlohmann::json readJson(const std::string& path);

 private:
  static std::shared_ptr<GameObject> buildObject(const nlohmann::json& spec, LoadContext& ctx,
                                                 const std::string& parentPath);
  static void buildComponent(GameObject& object, const nlohmann::json& spec, LoadContext& ctx,
                             const std::string& objectPath);
  static void applyFields(Component& component, const nlohmann::json& spec, LoadContext& ctx,
                          const FieldSite& site, bool skipTypeKey);
};

}  // namespace tess
