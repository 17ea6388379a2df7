// Registration of the start-up, home menu, game-over, tally and ending components.
#pragma once

namespace tess {

void registerFrontScreenTypes();

}  // namespace tess
