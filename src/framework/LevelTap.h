// The one way the game's scenes read and count a tap: the frame's new touch (the first finger
// going down on a phone, the left mouse button going down elsewhere), the rule that hands a touch
// over a display button or during the wrong-tap shake to nobody, the tap counter with its label,
// and the wrong-tap answer. Level controllers, the empty scene and the story text all use it, so
// a tap counts the same everywhere.
#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace tess {

class GameObject;

namespace LevelTap {

// This frame's new touch in screen pixels: on a phone the first finger while it is in its began
// phase, at (x, y, 0); elsewhere the left mouse button going down, at the mouse position.
std::optional<glm::vec3> newTouch();
// The pointer is over a display button.
bool overUi();
// The wrong-tap shake runs; taps wait until it is over.
bool shaking();
// Counts the tap of the run and shows the count on the display object (its "UpdateTap").
void count(GameObject* canvas);
// A tap nothing took: written to the trace and answered with the game's wrong-tap hook on root.
void wrong(GameObject* root);

}  // namespace LevelTap

}  // namespace tess
