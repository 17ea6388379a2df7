#pragma once

namespace tess {
// Registers the component types of the game core (the game state, the sound and language
// components) with their fields and the methods scene data and the host may call.
void registerCoreTypes();
}  // namespace tess
