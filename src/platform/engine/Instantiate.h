// Instantiate: a deep copy of an object or a prefab with all its components and field values;
// references inside the copy point into the copy, references outside stay as they were.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class Prefab;

// A detached copy of a tree (not in the world); objects that cannot be copied are logged.
std::shared_ptr<GameObject> cloneTree(const GameObject& original);

// Copies into the world: under parent, or as a root of the active scene.
Handle<GameObject> Instantiate(const GameObject& original, GameObject* parent = nullptr);
Handle<GameObject> Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent = nullptr);
Handle<GameObject> Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
Handle<GameObject> Instantiate(const Prefab& prefab, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent = nullptr);

// Puts a detached tree into the world and runs its Awake and OnEnable.
void addToWorld(const std::shared_ptr<GameObject>& object, GameObject* parent);

}  // namespace tess
