// Tells whoever keeps the data folder that a store wrote to it. On a desktop the files are on
// the disk when a write returns and nothing listens; in the browser the folder lives in memory
// and this asks for it to be copied to IndexedDB (the page coalesces the requests of a frame).
#pragma once

#include <functional>

namespace tess::DataFolderSync {

// A store has committed a change to a file of the data folder.
void changed();
// Who hears about it; nullptr: nobody. Main thread only.
void setListener(std::function<void()> listener);

}  // namespace tess::DataFolderSync
