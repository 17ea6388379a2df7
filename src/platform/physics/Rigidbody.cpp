#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace tess {

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // A body without mass would fly off to infinity; the smallest mass stands in.
  const float m = std::max(mass, 1e-7f);
  switch (mode) {
    case ForceMode::Force:
      acceleration_ += force / m;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocityChange_ += force / m;
      break;
    case ForceMode::VelocityChange:
      velocityChange_ += force;
      break;
  }
}

void Rigidbody::OnEnable() {
  PhysicsWorld::get().add(this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::find()) world->remove(this);
}

}  // namespace tess
