/*
 * Builds and rearranges the object tree and derives the components' Awake, OnEnable and OnDisable
 * calls from it. Parents own their children through shared pointers, while a child points back
 * with a plain one; an attached child has no scene pointer of its own, so the scene is found by
 * walking up to the root. Creating, activating, moving and adding components all lead to
 * refreshComponent, which compares a component's flags with the present state and makes only the
 * calls still owed. Destroy just queues the work with the engine.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Handle<GameObject> GameObject::Create(const std::string& name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(name);
  if (parent != nullptr) {
    parent->attachChild(object);
  } else {
    Engine& engine = Engine::current();
    Scene* scene = engine.activeScene() ? engine.activeScene() : &engine.persistentScene();
    scene->addRoot(object);
  }
  // Has to come after the object is attached, because the refresh does nothing for an object that
  // is in no scene.
  object->refreshActivationTree();
  return object->handle();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->scene_;
}

bool GameObject::inWorld() const {
  return !destroyed_ && scene() != nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes. Under an inactive parent it is already false, so switching this
  // object off does not stop routines a second time.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (!inWorld()) return;
  // Routines stop with their object's activity, as game code expects.
  if (wasActive && !active) deactivateRoutines();
  refreshActivationTree();
}

void GameObject::deactivateRoutines() {
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return;
  // Covers the whole subtree, since the descendants become inactive along with this object even
  // though their own flags stay set.
  visit([engine](GameObject& o) {
    for (auto& c : o.components_) engine->routines().stopAllOf(c.get());
    return true;
  });
}

void GameObject::refreshComponent(Component& c) {
  if (c.destroyed_ || !inWorld()) return;
  if (activeInHierarchy() && !c.awoken_) {
    // Set before the call, so that an Awake which triggers another refresh is not entered twice.
    c.awoken_ = true;
    c.Awake();
  }
  // Worked out after Awake, which may have disabled, destroyed or moved the component. One that
  // starts out disabled on an active object gets Awake but neither OnEnable nor OnDisable.
  const bool shouldEnable =
      activeInHierarchy() && c.isEnabledFlag() && !c.destroyed_ && c.owner_ == this;
  if (shouldEnable && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    // Start is queued for the engine to run later. The two flags keep a component that is switched
    // off and on again from being queued twice.
    if (!c.started_ && !c.startQueued_) Engine::current().queueStart(c);
  } else if (!shouldEnable && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void GameObject::refreshActivationTree() {
  if (!inWorld()) return;
  // Copies: a component's Awake or OnEnable may add components or children.
  auto components = components_;
  for (auto& c : components) refreshComponent(*c);
  auto children = children_;
  for (auto& child : children) {
    // An earlier callback may have moved this child elsewhere; SetParent has then refreshed it in
    // its new place.
    if (child->parent_ == this) child->refreshActivationTree();
  }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && (newParent != nullptr || scene_ != nullptr)) return;
  // Walks up from the new parent. Meeting this object there would close a loop, and every walk
  // towards the root would then run forever.
  for (GameObject* p = newParent; p != nullptr; p = p->parent_) {
    if (p == this) {
      log("Cannot move \"", path(), "\" under its own descendant");
      return;
    }
  }
  // The world values and the scene depend on the parent chain, so they are read before the object
  // is detached.
  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();
  const bool wasActive = activeInHierarchy() && inWorld();
  Scene* oldScene = scene();

  // Keeps the object alive while neither the old nor the new parent holds it.
  std::shared_ptr<GameObject> self = shared_from_this();
  if (parent_ != nullptr) {
    parent_->detachChild(this);
  } else if (scene_ != nullptr) {
    scene_->removeRoot(this);
  }
  if (newParent != nullptr) {
    newParent->attachChild(self);
  } else if (oldScene != nullptr) {
    oldScene->addRoot(self);
  }

  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
    // Scale is restored per axis: a world scale of 6 under a parent scale of 2 gives a local scale
    // of 3. An axis where the parent's scale is 0 keeps its local value, as there is nothing to
    // divide by.
    for (int i = 0; i < 3; ++i) {
      if (parentScale[i] != 0.0f) transform_.localScale_[i] = worldScale[i] / parentScale[i];
    }
  }
  if (wasActive && !activeInHierarchy()) deactivateRoutines();
  refreshActivationTree();
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::siblingIndex() const {
  // With neither parent nor scene the object searches its own children, does not find itself there
  // and returns -1.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// The search starts below this object, so its own name is not part of the path. Empty parts are
// skipped, which makes "/Panel//Title" the same as "Panel/Title", and an empty path returns this
// object. Among siblings of the same name the first one not destroyed wins; inactive ones count.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& c : at->children_) {
      if (c->name_ == part && !c->destroyed_) {
        next = c.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
  const TypeInfo* info = TypeRegistry::global().find(typeName);
  if (info == nullptr || !info->create) {
    log("No component type named \"", typeName, "\"");
    return nullptr;
  }
  return AddComponentShared(info->create());
}

Component* GameObject::AddComponentShared(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and type are set before the refresh, which checks the owner and may run Awake and
  // OnEnable at once. Values that the caller sets on the returned component therefore come too
  // late for those calls.
  raw->owner_ = this;
  raw->typeInfo_ = TypeRegistry::global().find(std::type_index(typeid(*raw)));
  components_.push_back(std::move(component));
  refreshComponent(*raw);
  return raw;
}

void GameObject::SendMessage(const std::string& method, const Value& arg) {
  auto components = components_;  // a handler may add or remove components
  for (auto& c : components) {
    // Tested for each component in turn, because an earlier handler may have destroyed this one.
    if (c->destroyed_ || c->typeInfo_ == nullptr) continue;
    if (c->typeInfo_->findMethod(method) != nullptr) TypeRegistry::invoke(*c, method, arg);
  }
}

int GameObject::SendEvent(const std::string& method, const Value& arg) {
  int called = 0;
  auto components = components_;  // a handler may add or remove components
  for (auto& c : components) {
    if (c->destroyed_ || c->typeInfo_ == nullptr) continue;
    const MethodInfo* m = c->typeInfo_->findMethod(method);
    // Unlike SendMessage, a method that does not fit the argument is passed over, and only
    // successful calls are counted.
    if (m != nullptr && m->fits(arg) && TypeRegistry::invoke(*c, method, arg)) ++called;
  }
  return called;
}

// Parents come before children. Returning false skips the children of that object only; its
// siblings are still visited.
void GameObject::visit(const std::function<bool(GameObject&)>& fn) {
  if (!fn(*this)) return;
  auto children = children_;
  for (auto& c : children) c->visit(fn);
}

void GameObject::collectComponents(const std::function<void(Component&)>& fn,
                                   bool includeInactive) {
  visit([&](GameObject& o) {
    // Looks at the object's own flag and leaves out its whole subtree when that is off. Ancestors
    // of the starting object are not considered.
    if (!includeInactive && !o.activeSelf_) return false;
    for (auto& c : o.components_) fn(*c);
    return true;
  });
}

// Only links the child: the caller detaches it from its old place first and refreshes it
// afterwards. With three children, index 1 makes it the second, while -1 or 3 puts it at the end.
void GameObject::attachChild(const std::shared_ptr<GameObject>& child, int index) {
  child->parent_ = this;
  child->scene_ = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= children_.size()) {
    children_.push_back(child);
  } else {
    children_.insert(children_.begin() + index, child);
  }
}

std::shared_ptr<GameObject> GameObject::detachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Taken before the erase, which could otherwise drop the last owner and free the child.
  std::shared_ptr<GameObject> kept = *it;
  children_.erase(it);
  kept->parent_ = nullptr;
  return kept;
}

void Destroy(GameObject* object) {
  if (object == nullptr || object->isDestroyed()) return;
  if (Engine* e = Engine::currentOrNull()) e->queueDestroy(*object);
}

void Destroy(Component* component) {
  if (component == nullptr || component->isDestroyed()) return;
  if (Engine* e = Engine::currentOrNull()) e->queueDestroy(*component);
}

}  // namespace tess
