// Registration of the pages beside the game: the More page, the debug panel and the memory page.
#pragma once

namespace tess {

void registerMetaScreenTypes();

}  // namespace tess
