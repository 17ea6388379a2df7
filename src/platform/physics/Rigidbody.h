// A body the physics step moves: its velocity, the forces pushed on it during the frame, gravity
// and drag. Colliders on its object and its children move with it; when one of them starts to
// touch another collider, both objects are told (PhysicsWorld.h). There is no collision
// response: bodies pass through what they touch, the game decides what a touch means.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace tess {

// How a pushed vector changes the body.
enum class ForceMode {
  Force = 0,           // a force over the frame's step (divided by the mass)
  Acceleration = 1,    // an acceleration over the frame's step
  Impulse = 2,         // a sudden push (divided by the mass)
  VelocityChange = 3,  // a sudden change of velocity
};

class Rigidbody : public Component {
 public:
  // World units per second.
  glm::vec3 velocity{0.0f};
  float mass = 1.0f;
  // Slows the body down: each step the velocity is divided by (1 + drag * step).
  float drag = 0.0f;
  bool useGravity = true;
  // Moved only by game code (velocity, forces and gravity leave it alone); it still touches.
  bool isKinematic = false;

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Pushed since the last step.
  glm::vec3 acceleration_{0.0f};
  glm::vec3 velocityChange_{0.0f};
};

}  // namespace tess
