#pragma once

namespace tess {
// Registers the component types of the collectibles.
void registerCollectiblesTypes();
}  // namespace tess
