#pragma once

namespace tess {
// Registers the user-interface component types.
void registerUiTypes();
}  // namespace tess
