// The player's one pointer as the pages outside the levels read it: on a phone the first finger,
// elsewhere the left mouse button, at its screen position in pixels (z = 0).
#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace tess::ScreenPointer {

// Where the pointer went down in this frame.
std::optional<glm::vec3> began();
// Where the pointer is while it is down (also in the frame it went down).
std::optional<glm::vec3> held();
// Where the pointer came up in this frame.
std::optional<glm::vec3> ended();

}  // namespace tess::ScreenPointer
