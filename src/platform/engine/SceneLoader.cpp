/*
 * Turns parsed scene and prefab documents into trees of game objects, checking keys and values on
 * the way down. buildScene and buildPrefab open a LoadContext, build through the recursive
 * buildObject, then give the context the finished roots and run its deferred work. buildObject
 * sets up one object and passes its components to buildComponent and its children back to itself;
 * applyFields writes values for new components and prefab overrides alike. Faults go to the
 * context's fail calls, and the code after them relies on those calls not returning.
 */
#include "platform/engine/SceneLoader.h"

#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {
namespace {

using nlohmann::json;

// The keys buildObject accepts. A key it learns to read must be added here too, or files that use
// it are refused as having an unknown key.
const std::set<std::string> kObjectKeys = {"name",  "active", "tag", "position",   "rotation",
                                           "scale", "prefab", "set", "components", "children"};

// Leaves the output as the caller set it when the key is absent, so callers pass in the current
// value as the default.
void readVec3(const json& spec, const char* key, glm::vec3& out, LoadContext& ctx,
              const std::string& objectPath) {
  if (!spec.contains(key)) return;
  FieldTraits<glm::vec3>::read(spec[key], out, ctx, FieldSite{objectPath, "", key});
}

}  // namespace

json SceneLoader::readJson(const std::string& path) {
  return readJsonFile(path);
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::buildScene(const json& doc,
                                                                 const std::string& file) {
  LoadContext ctx(file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.fail(FieldSite{}, "a scene file needs an \"objects\" list");
  }
  // "description" is accepted and ignored, which leaves room for a note in the file.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "objects" && it.key() != "description")
      ctx.fail(FieldSite{}, "unknown key \"" + it.key() + "\"");
  }
  std::vector<std::shared_ptr<GameObject>> roots;
  for (const auto& spec : doc["objects"]) roots.push_back(buildObject(spec, ctx, ""));
  // The first object may refer to the last, so deferred work waits until the loop has built them
  // all, and the context must know the roots before it runs.
  ctx.setRoots(&roots);
  ctx.runDeferred();
  return roots;
}

std::shared_ptr<GameObject> SceneLoader::buildPrefab(const json& doc, const std::string& file) {
  LoadContext ctx(file);
  if (!doc.is_object() || !doc.contains("prefab") || !doc["prefab"].is_object()) {
    ctx.fail(FieldSite{}, "a prefab file needs a \"prefab\" object");
  }
  std::vector<std::shared_ptr<GameObject>> roots{buildObject(doc["prefab"], ctx, "")};
  ctx.setRoots(&roots);
  ctx.runDeferred();
  return roots.front();
}

std::shared_ptr<GameObject> SceneLoader::buildObject(const json& spec, LoadContext& ctx,
                                                     const std::string& parentPath) {
  // Until the name is read, errors can only point near the object: a child of "Room" is reported
  // as "Room/?", and as "Room/Lamp" once its name is known.
  FieldSite here{parentPath.empty() ? "(root)" : parentPath + "/?", "", ""};
  if (!spec.is_object()) ctx.failExpected(here, "an object", spec);
  std::string name = "GameObject";
  if (spec.contains("name"))
    FieldTraits<std::string>::read(spec["name"], name, ctx, {here.objectPath, "", "name"});
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  here.objectPath = path;
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    if (kObjectKeys.count(it.key()) == 0) ctx.fail(here, "unknown key \"" + it.key() + "\"");
  }

  std::shared_ptr<GameObject> object;
  if (spec.contains("prefab")) {
    if (!spec["prefab"].is_string())
      ctx.failExpected({path, "", "prefab"}, "a prefab path", spec["prefab"]);
    const std::string prefabPath = spec["prefab"].get<std::string>();
    auto prefab = Resources::Load<Prefab>(prefabPath);
    if (!prefab) ctx.fail({path, "", "prefab"}, "no prefab \"" + prefabPath + "\"");
    // The loaded prefab is a shared template, so each instance gets its own copy of the tree and
    // the changes below do not reach the template.
    object = cloneTree(*prefab->root);
    if (spec.contains("name")) object->setName(name);
  } else {
    if (spec.contains("set")) ctx.fail({path, "", "set"}, "\"set\" is only for prefab instances");
    object = std::make_shared<GameObject>(name);
  }

  if (spec.contains("active")) {
    bool active = true;
    FieldTraits<bool>::read(spec["active"], active, ctx, {path, "", "active"});
    // Writes the flag directly instead of activating anything. For a scene, activation follows in
    // SceneManager::loadNow, once the objects have been added to it.
    object->activeSelf_ = active;
  }
  if (spec.contains("tag")) {
    std::string tag;
    FieldTraits<std::string>::read(spec["tag"], tag, ctx, {path, "", "tag"});
    object->setTag(tag);
  }
  // Starts from the transform the object already has, so a prefab instance that gives only
  // "position" keeps the scale of its template.
  glm::vec3 position = object->transform().localPosition();
  glm::vec3 rotation = object->transform().localEulerAngles();
  glm::vec3 scale = object->transform().localScale();
  readVec3(spec, "position", position, ctx, path);
  readVec3(spec, "scale", scale, ctx, path);
  object->transform().setLocalPosition(position);
  object->transform().setLocalScale(scale);
  // Rotation is written only when the file gives one; otherwise the stored rotation is not
  // replaced by a value read back as Euler angles.
  if (spec.contains("rotation")) {
    readVec3(spec, "rotation", rotation, ctx, path);
    object->transform().setLocalEulerAngles(rotation);
  }

  if (spec.contains("components")) {
    if (!spec["components"].is_array())
      ctx.failExpected({path, "", "components"}, "a list of components", spec["components"]);
    for (const auto& c : spec["components"]) buildComponent(*object, c, ctx, path);
  }
  if (spec.contains("children")) {
    if (!spec["children"].is_array())
      ctx.failExpected({path, "", "children"}, "a list of objects", spec["children"]);
    // On a prefab instance these children join the ones copied from the template.
    for (const auto& c : spec["children"]) object->attachChild(buildObject(c, ctx, path));
  }
  // Overrides come last, so they can also address components and children this same entry has just
  // added. In an instance called "Lamp", the key "." means the instance itself, and "Arm/Hand" is
  // looked up below it and reported as "Lamp/Arm/Hand".
  if (spec.contains("set")) {
    const json& set = spec["set"];
    if (!set.is_object()) ctx.failExpected({path, "", "set"}, "an object of overrides", set);
    for (auto target = set.begin(); target != set.end(); ++target) {
      const std::string targetPath = target.key() == "." ? path : path + "/" + target.key();
      GameObject* at = target.key() == "." ? object.get() : object->Find(target.key());
      if (at == nullptr)
        ctx.fail({path, "", "set"}, "the prefab has no object \"" + target.key() + "\"");
      if (!target.value().is_object())
        ctx.failExpected({targetPath, "", "set"}, "an object of component overrides",
                         target.value());
      for (auto comp = target.value().begin(); comp != target.value().end(); ++comp) {
        const TypeInfo* type = TypeRegistry::global().find(comp.key());
        Component* c = type ? findComponentOfType(*at, *type) : nullptr;
        if (c == nullptr) ctx.fail({targetPath, comp.key(), ""}, "no such component on the object");
        // An override already names its component by key, so "type" gets no special treatment here
        // and is looked up like other fields.
        applyFields(*c, comp.value(), ctx, {targetPath, comp.key(), ""}, false);
      }
    }
  }
  return object;
}

void SceneLoader::buildComponent(GameObject& object, const json& spec, LoadContext& ctx,
                                 const std::string& objectPath) {
  FieldSite site{objectPath, "", ""};
  if (!spec.is_object()) ctx.failExpected(site, "a component {\"type\": ...}", spec);
  if (!spec.contains("type") || !spec["type"].is_string())
    ctx.fail(site, "a component needs a \"type\"");
  const std::string typeName = spec["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (type == nullptr) ctx.fail(site, "unknown component type \"" + typeName + "\"");
  if (!type->create) ctx.fail(site, "the component type " + typeName + " cannot be made from data");
  // The component joins its object before its fields are read, so field readers work on one that
  // already has an owner.
  Component* c = object.AddComponentShared(type->create());
  site.component = typeName;
  applyFields(*c, spec, ctx, site, true);
}

// Values are applied in the order nlohmann::json iterates an object, which is sorted by key and
// not the order in the file: "color" is set before "alpha" only if a reader arranges it, since
// "alpha" sorts first.
void SceneLoader::applyFields(Component& component, const json& spec, LoadContext& ctx,
                              const FieldSite& site, bool skipTypeKey) {
  const TypeInfo* type = component.typeInfo();
  if (!spec.is_object()) ctx.failExpected(site, "an object of field values", spec);
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    if (skipTypeKey && it.key() == "type") continue;
    FieldSite at = site;
    at.field = it.key();
    // "enabled" is handled before the field lookup and only exists on a Behaviour, so a registered
    // field of that name would not be reached.
    if (it.key() == "enabled") {
      auto* behaviour = dynamic_cast<Behaviour*>(&component);
      if (behaviour == nullptr) ctx.fail(at, "this component has no enabled flag");
      bool enabled = true;
      FieldTraits<bool>::read(it.value(), enabled, ctx, at);
      behaviour->setEnabled(enabled);
      continue;
    }
    const FieldInfo* field = type->findField(it.key());
    if (field == nullptr) ctx.fail(at, "unknown field");
    field->read(component, it.value(), ctx, at);
  }
}

}  // namespace tess
