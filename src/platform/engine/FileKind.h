// What a path names when the game expects a plain file there: a folder, a named pipe or a device
// given as a file would make a read fail silently or wait for ever.
#pragma once

#include <filesystem>
#include <string>

namespace tess {

// "a folder", "a named pipe", "a socket", "a device" (links followed); empty for a regular file
// and for a path that names nothing.
std::string nonRegularKind(const std::filesystem::path& path);

}  // namespace tess
