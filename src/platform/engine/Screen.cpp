/*
 * Keeps the screen settings in one process-wide record, created with its defaults on first use.
 * The setters only store values for others to read and make no display calls; setSize and
 * setSafeAreaInsets also filter what they are given.
 */
#include "platform/engine/Screen.h"

#include <algorithm>

namespace tess::Screen {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  int sleepTimeout = SystemSetting;
  Resolution requested;
  bool fullScreen = false;
  int displayWidth = 0;
  int displayHeight = 0;
  SafeAreaInsets insets;
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

}  // namespace

int width() {
  return state().width;
}
int height() {
  return state().height;
}
void setSize(int w, int h) {
  // A size with a side of zero or less is dropped whole: 0 by 500 leaves both old values.
  if (w > 0 && h > 0) {
    state().width = w;
    state().height = h;
  }
}
SafeAreaInsets safeAreaInsets() {
  return state().insets;
}
void setSafeAreaInsets(const SafeAreaInsets& insets) {
  state().insets = {std::max(insets.top, 0.0f), std::max(insets.right, 0.0f),
                    std::max(insets.bottom, 0.0f), std::max(insets.left, 0.0f)};
}
int sleepTimeout() {
  return state().sleepTimeout;
}
void setSleepTimeout(int timeout) {
  state().sleepTimeout = timeout;
}
void SetResolution(int w, int h, bool full) {
  state().requested = {w, h, full};
  state().fullScreen = full;
}
Resolution requestedResolution() {
  return state().requested;
}
bool fullScreen() {
  return state().fullScreen;
}
void setFullScreen(bool on) {
  state().fullScreen = on;
}
Resolution currentResolution() {
  const ScreenState& s = state();
  // A display width of 0 means that no display size is known, so the logical size stands in for
  // it.
  if (s.displayWidth > 0) return {s.displayWidth, s.displayHeight, s.fullScreen};
  return {s.width, s.height, s.fullScreen};
}
void setDisplaySize(int w, int h) {
  state().displayWidth = w;
  state().displayHeight = h;
}

}  // namespace tess::Screen
