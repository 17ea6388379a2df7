// A loaded scene: its name, its place in the build's scene list and its root objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tess {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // The root object of that name, or the object at a path from a root ("Canvas/Panel").
  GameObject* Find(const std::string& path) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  friend class Instantiation;
  void addRoot(const std::shared_ptr<GameObject>& object, int index = -1);
  std::shared_ptr<GameObject> removeRoot(GameObject* object);

  std::string name_;
  int buildIndex_;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace tess
