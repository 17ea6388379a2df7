#pragma once

namespace tess {
// Registers the component types of every platform folder (each folder has one registration file).
void registerPlatformTypes();
}  // namespace tess
