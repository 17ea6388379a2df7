/*
 * Keeps one process-wide callback, which changed() runs directly in the caller and skips while it
 * is empty.
 */
#include "platform/prefs/DataFolderSync.h"

#include <utility>

namespace tess::DataFolderSync {
namespace {

std::function<void()>& listener() {
  static std::function<void()> l;
  return l;
}

}  // namespace

void changed() {
  if (listener()) listener()();
}

void setListener(std::function<void()> l) {
  listener() = std::move(l);
}

}  // namespace tess::DataFolderSync
