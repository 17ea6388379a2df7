/*
 * Both calls go through buzz, which checks the comfort settings before anything else, so a
 * vibration the player switched off leaves no trace event either.
 */
#include "core/Vibration.h"

#include "platform/engine/Trace.h"
#include "platform/ui/ComfortOptions.h"
#include "platform/web/Browser.h"

namespace tess::Vibration {
namespace {

void buzz(int milliseconds, const char* why) {
  if (!ComfortOptions::current().vibrates()) return;
  Trace::emit("vibrate", {{"ms", milliseconds}, {"why", why}});
  Browser::vibrate(milliseconds);
}

}  // namespace

void wrongTap() {
  buzz(WRONG_TAP_MS, "wrong_tap");
}

void find() {
  buzz(FIND_MS, "find");
}

}  // namespace tess::Vibration
