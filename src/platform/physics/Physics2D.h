// 2D point queries of the current engine's physics world: which enabled colliders of active
// objects lie under a world point, front-most first. Front-most follows the drawing order of
// the collider's object (Renderer.h: sorting layer, then order in the layer, then nearer z); an
// object without a renderer stands in layer "Default" at order 0, at its own z.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace tess::Physics2D {

// The front-most collider under the point, or nullptr (the first switched on wins a tie).
Collider2D* OverlapPoint(const glm::vec2& world);
// Every collider under the point, front-most first.
std::vector<Collider2D*> OverlapPointAll(const glm::vec2& world);

// True when a is drawn in front of b, by the rule above.
bool inFront(const Collider2D& a, const Collider2D& b);

}  // namespace tess::Physics2D
