// Registration of the level play rules' controllers: the level loop, the first level, the in-level
// display and the hint, tutorial, introduction and story-text scenes.
#pragma once

namespace tess {

void registerPlayLevelTypes();

}  // namespace tess
