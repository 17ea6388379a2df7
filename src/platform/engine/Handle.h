// Weak handles to scene objects and components: a handle reads empty once its target has been
// destroyed (at the end of the frame that destroyed it), so "the object exists" is a check on the
// handle and never a dangling pointer.
#pragma once

#include <memory>

namespace tess {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& target) : target_(target) {}
  template <class U>
  Handle(const Handle<U>& other) : target_(other.weak()) {}

  // The target, or nullptr when there is none or it has been destroyed.
  T* get() const {
    T* t = target_.lock().get();
    return (t != nullptr && !t->isDestroyed()) ? t : nullptr;
  }
  std::shared_ptr<T> lock() const {
    auto t = target_.lock();
    return (t && !t->isDestroyed()) ? t : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { target_.reset(); }

  const std::weak_ptr<T>& weak() const { return target_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace tess
