/*
 * Copies an object tree in two passes, then brings it to life. copyObjects builds the new objects
 * and components and records which copy stands for which original; cloneTree copies field values
 * only once that map is complete, so a reference to an object later in the tree is known too.
 * place attaches the detached copy, sets its pose and activates it last, so that Awake and
 * OnEnable run with fields, parent and position already set.
 */
#include "platform/engine/Instantiate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

class Instantiation {
 public:
  static std::shared_ptr<GameObject> copyObjects(
      const GameObject& src, CloneMap& map,
      std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto dst = std::make_shared<GameObject>(src.name());
    dst->setTag(src.tag());
    dst->activeSelf_ = src.activeSelf();
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    // The map is complete only when the outermost call returns, which is why field values are not
    // copied in this function.
    map.objects[&src] = dst.get();
    for (const auto& c : src.components()) {
      const TypeInfo* type = c->typeInfo();
      // A skipped component gets no entry in the map or in pairs; the rest of its object and the
      // children are still copied.
      if (type == nullptr || !type->create) {
        log("Cannot copy a component of unregistered type ", c->typeName(), " on \"", src.path(),
            "\"");
        continue;
      }
      std::shared_ptr<Component> copy = type->create();
      // The enabled flag is carried over by hand before the component joins the object. The
      // static_cast relies on create() coming from the source's own type, so the copy is a
      // Behaviour whenever the source is.
      if (auto* b = dynamic_cast<const Behaviour*>(c.get())) {
        static_cast<Behaviour&>(*copy).setEnabled(b->enabled());
      }
      Component* raw = dst->AddComponentShared(copy);
      map.components[c.get()] = raw;
      pairs.emplace_back(c.get(), raw);
    }
    for (const auto& child : src.children()) {
      // A destroyed child can still be listed here until it is removed; it is left out with its
      // whole subtree.
      if (!child->isDestroyed()) dst->attachChild(copyObjects(*child, map, pairs));
    }
    return dst;
  }

  static void activate(GameObject& object) { object.refreshActivationTree(); }

  // Only links the object into the tree; activate has to follow. Without a parent it becomes a
  // root of the active scene, or of the persistent scene when none is active.
  static void attach(const std::shared_ptr<GameObject>& object, GameObject* parent) {
    if (parent != nullptr) {
      parent->attachChild(object);
      return;
    }
    Engine& engine = Engine::current();
    Scene* scene = engine.activeScene() ? engine.activeScene() : &engine.persistentScene();
    scene->addRoot(object);
  }
};

std::shared_ptr<GameObject> cloneTree(const GameObject& original) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto root = Instantiation::copyObjects(original, map, pairs);
  // Both ends of a pair share one TypeInfo, so each field of the source exists in the copy as
  // well.
  for (const auto& [src, dst] : pairs) {
    const Component& from = *src;
    Component& to = *dst;
    from.typeInfo()->forEachField(
        [&from, &to, &map](const FieldInfo& f) { f.copy(from, to, map); });
  }
  return root;
}

void addToWorld(const std::shared_ptr<GameObject>& object, GameObject* parent) {
  Instantiation::attach(object, parent);
  Instantiation::activate(*object);
}

namespace {

void addToWorldActivate(GameObject& object) {
  Instantiation::activate(object);
}

Handle<GameObject> place(std::shared_ptr<GameObject> copy, GameObject* parent,
                         const glm::vec3* position, const glm::quat* rotation) {
  Instantiation::attach(copy, parent);
  // A null position or rotation keeps the local value copied from the original, which now counts
  // relative to the new parent.
  if (position != nullptr) copy->transform().setPosition(*position);
  if (rotation != nullptr) copy->transform().setRotation(*rotation);
  addToWorldActivate(*copy);
  return copy->handle();
}

}  // namespace

Handle<GameObject> Instantiate(const GameObject& original, GameObject* parent) {
  return place(cloneTree(original), parent, nullptr, nullptr);
}

Handle<GameObject> Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
  return place(cloneTree(original), parent, &position, &rotation);
}

Handle<GameObject> Instantiate(const Prefab& prefab, GameObject* parent) {
  // A prefab without a root yields an empty handle and adds nothing to the world.
  if (!prefab.root) return {};
  return Instantiate(*prefab.root, parent);
}

Handle<GameObject> Instantiate(const Prefab& prefab, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
  if (!prefab.root) return {};
  return Instantiate(*prefab.root, position, rotation, parent);
}

}  // namespace tess
