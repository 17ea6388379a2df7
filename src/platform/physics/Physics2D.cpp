/*
 * Finds the 2D colliders under a point by testing each registered one, then ranks them with
 * inFront. The single query keeps a running best in one pass, and the list query collects and
 * sorts. Both give an empty answer when no world exists.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

namespace tess::Physics2D {

bool inFront(const Collider2D& a, const Collider2D& b) {
  const Renderer* ra = a.GetComponent<Renderer>();
  const Renderer* rb = b.GetComponent<Renderer>();
  if (ra != nullptr && rb != nullptr) return drawnInFront(*ra, *rb);
  // Reached when at least one object has no renderer. The rank of "Default" is looked up on the
  // first such call and kept for later ones.
  static const int defaultLayer = Renderer::sortingLayerRank("Default");
  const int layerA = ra != nullptr ? ra->sortingLayerRank() : defaultLayer;
  const int layerB = rb != nullptr ? rb->sortingLayerRank() : defaultLayer;
  if (layerA != layerB) return layerA > layerB;
  const int orderA = ra != nullptr ? ra->sortingOrder : 0;
  const int orderB = rb != nullptr ? rb->sortingOrder : 0;
  if (orderA != orderB) return orderA > orderB;
  // Smaller z is nearer: at equal layer and order, z = -1 is in front of z = 2.
  return a.transform().position().z < b.transform().position().z;
}

Collider2D* OverlapPoint(const glm::vec2& world) {
  PhysicsWorld* physics = PhysicsWorld::find();
  if (physics == nullptr) return nullptr;
  Collider2D* best = nullptr;
  for (Collider2D* c : physics->colliders2D()) {
    if (c->OverlapPoint(world) && (best == nullptr || inFront(*c, *best))) best = c;
  }
  return best;
}

std::vector<Collider2D*> OverlapPointAll(const glm::vec2& world) {
  std::vector<Collider2D*> hits;
  PhysicsWorld* physics = PhysicsWorld::find();
  if (physics == nullptr) return hits;
  for (Collider2D* c : physics->colliders2D()) {
    if (c->OverlapPoint(world)) hits.push_back(c);
  }
  // A stable sort leaves full ties in registration order, which agrees with the collider
  // OverlapPoint picks.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Collider2D* a, const Collider2D* b) { return inFront(*a, *b); });
  return hits;
}

}  // namespace tess::Physics2D
