#pragma once

namespace tess {
// Registers the colliders and rigid bodies.
void registerPhysicsTypes();
}  // namespace tess
