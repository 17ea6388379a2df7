#pragma once

namespace tess {
// Registers the component types of the input folder.
void registerInputTypes();
}  // namespace tess
