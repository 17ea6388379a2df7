#pragma once

namespace tess {
// Registers the drawing components (renderers, cameras, effects) and the sprite loader.
void registerRenderTypes();
}  // namespace tess
