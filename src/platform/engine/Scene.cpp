/*
 * Keeps a scene's list of root objects and finds objects in it by name or path; adding or removing
 * a root also updates the object's pointer back to the scene.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace tess {

GameObject* Scene::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (auto& root : roots_) {
    if (root->name() != rootName || root->isDestroyed()) continue;
    if (slash == std::string::npos) return root.get();
    // Roots may share a name, so a miss under one "Canvas" goes on to the next; "Canvas/Panel"
    // asks each for "Panel".
    if (GameObject* found = root->Find(std::string_view(path).substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::addRoot(const std::shared_ptr<GameObject>& object, int index) {
  object->parent_ = nullptr;
  object->scene_ = this;
  if (index < 0 || static_cast<size_t>(index) >= roots_.size()) {
    roots_.push_back(object);
  } else {
    roots_.insert(roots_.begin() + index, object);
  }
}

std::shared_ptr<GameObject> Scene::removeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(),
                         [object](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  // This copy keeps the object alive once its entry is erased.
  std::shared_ptr<GameObject> kept = *it;
  roots_.erase(it);
  kept->scene_ = nullptr;
  return kept;
}

}  // namespace tess
