// The game's screen: a logical size in pixels (portrait 1080x1920 unless --screen says otherwise),
// origin bottom-left, and the display calls game code makes (recorded; the window applies them).
#pragma once

namespace tess::Screen {

// The area every scene is laid out on, in pixels (portrait). Cameras keep it whole on any screen
// shape (Camera.h); what lies beyond it is the scene's bleed.
constexpr int DesignWidth = 1080;
constexpr int DesignHeight = 1920;

int width();
int height();
void setSize(int width, int height);

// The parts of the screen's edges that notches, rounded corners and the system's bars may cover,
// in logical pixels (none by default; --safe-area or the browser page sets them). The picture
// runs under them; the interface keeps out of them.
struct SafeAreaInsets {
  float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
  friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};
SafeAreaInsets safeAreaInsets();
// Negative insets count as none.
void setSafeAreaInsets(const SafeAreaInsets& insets);

// Sleep timeout: NeverSleep keeps the display on.
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
int sleepTimeout();
void setSleepTimeout(int timeout);

// The last requested resolution and full-screen mode, as the game asked for them.
struct Resolution {
  int width = 0;
  int height = 0;
  bool fullScreen = false;
};
void SetResolution(int width, int height, bool fullScreen);
Resolution requestedResolution();
bool fullScreen();
void setFullScreen(bool on);
// The main display's own size (the logical size when headless).
Resolution currentResolution();
void setDisplaySize(int width, int height);

}  // namespace tess::Screen
