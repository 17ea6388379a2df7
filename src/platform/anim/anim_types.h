#pragma once

namespace tess {
// Registers the animation components (Animator, PlayableDirector, the state hook base) and the
// loaders of controllers, clips and timelines.
void registerAnimTypes();
}  // namespace tess
