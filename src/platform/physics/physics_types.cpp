/*
 * Describes the physics components to the global type registry, giving each a name and its public
 * data fields. The shared fields, offset and isTrigger, are registered once on the abstract
 * colliders, and each concrete shape names its base and adds its own fields. Renaming a member
 * here does not change the registered string, which is separate text.
 */
#include "platform/physics/physics_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"

namespace tess {

void registerPhysicsTypes() {
  auto& registry = TypeRegistry::global();
  registry.add<Collider2D>("Collider2D").field("offset", &Collider2D::offset);
  registry.add<BoxCollider2D>("BoxCollider2D")
      .base<Collider2D>()
      .field("size", &BoxCollider2D::size);
  registry.add<CircleCollider2D>("CircleCollider2D")
      .base<Collider2D>()
      .field("radius", &CircleCollider2D::radius);
  registry.add<PolygonCollider2D>("PolygonCollider2D")
      .base<Collider2D>()
      .field("points", &PolygonCollider2D::points);

  registry.add<Collider>("Collider").field("isTrigger", &Collider::isTrigger);
  registry.add<BoxCollider>("BoxCollider")
      .base<Collider>()
      .field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size);
  registry.add<SphereCollider>("SphereCollider")
      .base<Collider>()
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);

  // The pushed acceleration and velocity change are left out: they are per-step sums that the
  // physics step clears.
  registry.add<Rigidbody>("Rigidbody")
      .field("velocity", &Rigidbody::velocity)
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic);
}

}  // namespace tess
