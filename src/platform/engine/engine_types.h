#pragma once

namespace tess {
// Registers the engine's own component types.
void registerEngineTypes();
}  // namespace tess
