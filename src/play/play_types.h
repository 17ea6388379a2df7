#pragma once

namespace tess {
// Registers the component types of the level play rules.
void registerPlayTypes();
}  // namespace tess
