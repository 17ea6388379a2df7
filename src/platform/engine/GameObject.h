// Scene objects: a name, an active flag, a tag, a transform, ordered children and components.
// Objects belong to a loaded scene (they are "in the world") or to a prefab's template, which
// never runs. Made and destroyed objects take effect at fixed points of the frame (Engine.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Value.h"

namespace tess {

class Component;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Makes an object in the active scene (or under parent), active and running at once.
  static Handle<GameObject> Create(const std::string& name, GameObject* parent = nullptr);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  bool isDestroyed() const { return destroyed_; }
  // Part of a loaded scene (not a prefab's template, not removed).
  bool inWorld() const;
  Scene* scene() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves this object under a new parent (nullptr: a root of its scene). With worldPositionStays
  // the object keeps its world position, rotation and scale.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  int siblingIndex() const;
  // The descendant at a path of child names ("Panel/Button"), or nullptr.
  GameObject* Find(std::string_view path) const;
  // The path from the scene root ("Canvas/Panel/Button").
  std::string path() const;

  // Components in the order they were added.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // Adds a registered component type by its name; nullptr when the name is unknown.
  Component* AddComponentByName(const std::string& typeName);
  Component* AddComponentShared(std::shared_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object and its descendants, depth-first from this object; inactive objects are passed
  // over unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Only the direct children (not this object), in order.
  template <class T>
  std::vector<T*> GetComponentsInDirectChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Calls the method of that name on every component of this object that registered one.
  void SendMessage(const std::string& method, const Value& arg = {});
  // As SendMessage, but only the methods whose parameter fits the argument are called
  // (MethodInfo::fits): an animation event "Play" without an argument plays a sound source and
  // leaves the Animator's Play(state) alone. Returns how many were called.
  int SendEvent(const std::string& method, const Value& arg = {});

  Handle<GameObject> handle() { return Handle<GameObject>(shared_from_this()); }

  // Visits this object and its descendants depth-first; returning false skips the children.
  void visit(const std::function<bool(GameObject&)>& fn);

 private:
  friend class Engine;
  friend class SceneManager;
  friend class Scene;
  friend class Component;
  friend class Behaviour;
  friend class SceneLoader;
  friend class Instantiation;

  void attachChild(const std::shared_ptr<GameObject>& child, int index = -1);
  std::shared_ptr<GameObject> detachChild(GameObject* child);
  // Runs Awake / OnEnable / OnDisable for this subtree after its activity changed.
  void refreshActivationTree();
  void refreshComponent(Component& c);
  void deactivateRoutines();
  void collectComponents(const std::function<void(Component&)>& fn, bool includeInactive);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  Transform transform_;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(const Handle<GameObject>& object) {
  Destroy(object.get());
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AddComponentShared(std::move(c));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy() && inWorld()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy() && inWorld()) return out;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    for (auto& c : o.components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (auto& child : o.children_) {
      if (includeInactive || child->activeSelf_) walk(*child);
    }
  };
  walk(*this);
  return out;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInDirectChildren(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& child : children_) {
    if (!includeInactive && !child->activeInHierarchy()) continue;
    for (auto& c : child->components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace tess

#include "platform/engine/Component.h"
