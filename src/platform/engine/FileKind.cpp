/*
 * Looks up a path's file type and names the kinds that are not plain files.
 */
#include "platform/engine/FileKind.h"

namespace tess {

std::string nonRegularKind(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  // With an error_code, status() reports a failed query through its result and does not throw.
  std::error_code ec;
  switch (fs::status(path, ec).type()) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::unknown:
      return "not a plain file";
    default:
      return "";
  }
}

}  // namespace tess
