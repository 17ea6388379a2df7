/*
 * Answers ray queries by testing each registered 3D collider in turn. Both casts look the world up
 * with find(), so without one they report no hit, while the gravity accessors go through get(),
 * which makes the world if needed.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace tess::Physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  PhysicsWorld* world = PhysicsWorld::find();
  if (world == nullptr) return false;
  bool found = false;
  for (Collider* c : world->colliders()) {
    RaycastHit h;
    // The strict comparison keeps the earlier collider on equal distances, and hit is written only
    // on success, so a miss leaves the caller's value alone.
    if (c->Raycast(ray, h, maxDistance) && (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  PhysicsWorld* world = PhysicsWorld::find();
  if (world == nullptr) return hits;
  for (Collider* c : world->colliders()) {
    RaycastHit h;
    if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

glm::vec3 gravity() {
  return PhysicsWorld::get().gravity;
}

void setGravity(const glm::vec3& g) {
  PhysicsWorld::get().gravity = g;
}

}  // namespace tess::Physics
