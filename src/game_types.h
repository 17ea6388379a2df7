#pragma once

namespace tess {
// Registers the component types of the platform and of every game folder (idempotent).
void registerAllTypes();
}  // namespace tess
