// Components: the behaviour attached to scene objects. A component overrides only the moments it
// uses; the engine calls them in the order of the frame (see Engine.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Value.h"

namespace tess {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  // The registered type of this component, or nullptr for an unregistered one.
  const TypeInfo* typeInfo() const { return typeInfo_; }
  std::string typeName() const;

  // Only behaviours can be switched off; a plain component is always enabled.
  virtual bool isEnabledFlag() const { return true; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }

  // Moments of the component's life; each is called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Timed routines owned by this component.
  RoutineHandle StartCoroutine(Routine&& routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Sends a message by name to every component of this component's object.
  void SendMessage(const std::string& method, const Value& arg = {}) const;

  template <class T>
  T* GetComponent() const;

  template <class T = Component>
  Handle<T> handle() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 protected:
  // Behaviours switch their own enabled flag and tell the object to refresh.
  void refreshActivation();

 private:
  friend class GameObject;
  friend class RoutineScheduler;
  friend class Engine;
  friend class TypeRegistry;

  GameObject* owner_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  std::vector<std::weak_ptr<detail::RoutineState>> routineStates_;
};

// A component with an enabled flag: disabled, it gets no frame calls (its routines go on).
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isEnabledFlag() const override { return enabled_; }

 private:
  friend class TypeRegistry;
  bool enabled_ = true;
};

}  // namespace tess

#include "platform/engine/GameObject.h"

namespace tess {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace tess
