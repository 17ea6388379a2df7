// The physics of one engine: the colliders and bodies that take part (each registers itself
// while it is enabled on an active object), and the frame's physics step. The step moves every
// body by its velocity (after gravity, the pushed forces and drag, over the frame's game time,
// so a time scale of 0 stands everything still), then looks for colliders that have just begun
// to touch: a body's collider against any other collider not on the same body.
//
// A touch that begins is told once, by message to both objects (and to the body's object when
// the collider sits on a child of it): "OnTriggerEnter" when either collider is a trigger, else
// "OnCollisionEnter", with the other object's path as the argument. Colliders that stay in touch
// are not told again; once apart (or after one was switched off), a new touch is told again.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace tess {

class Collider;
class Collider2D;
class Rigidbody;

class PhysicsWorld : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The current engine's world (made on first use); find() does not make one.
  static PhysicsWorld& get();
  static PhysicsWorld* find();

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // In the order they were switched on.
  const std::vector<Collider2D*>& colliders2D() const { return colliders2D_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }

  void add(Collider2D* c);
  void remove(Collider2D* c);
  void add(Collider* c);
  void remove(Collider* c);
  void add(Rigidbody* b);
  void remove(Rigidbody* b);

  // One physics step of `seconds` game time (the frame's step calls it with the frame time).
  void step(float seconds);

 private:
  void moveBodies(float seconds);
  void findContacts();

  Engine& engine_;
  int hook_ = 0;
  uint64_t nextId_ = 1;
  std::vector<Collider2D*> colliders2D_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  // The pairs of collider ids in touch after the last step.
  std::set<std::pair<uint64_t, uint64_t>> contacts_;
};

}  // namespace tess
