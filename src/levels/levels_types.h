// Registers the level controllers of the story for the scene files.
#pragma once

namespace tess {

void registerLevelTypes();

}  // namespace tess
