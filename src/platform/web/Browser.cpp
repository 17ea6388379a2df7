#include "platform/web/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tess::Browser {

#ifdef __EMSCRIPTEN__

// The page's side of these calls is web/storage.js (Module.tess...), linked into tessarine.js.
// The bodies are JavaScript, which the C++ formatter must leave alone.
namespace {
// clang-format off

EM_JS(int, jsCanShare, (), { return typeof navigator == "object" && navigator.share ? 1 : 0; });

EM_JS(void, jsShare, (const char* title, const char* text, const char* url, const char* picture), {
  Module.tessShare(UTF8ToString(title), UTF8ToString(text), UTF8ToString(url),
                   UTF8ToString(picture));
});

// Cut off from the opener so that the page opened cannot navigate the game's page; "noopener"
// would do the same but leaves no way to tell that a pop-up blocker refused.
EM_JS(int, jsOpenInNewTab, (const char* url), {
  var tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

EM_JS(void, jsSyncData, (), { Module.tessSyncData(); });

EM_JS(void, jsVibrate, (int milliseconds), {
  if (typeof navigator == "object" && navigator.vibrate) navigator.vibrate(milliseconds);
});

// web/index.html measures env(safe-area-inset-*) on a hidden probe.
EM_JS(int, jsSafeArea, (float* out), {
  if (!Module.tessSafeArea) return 0;
  var insets = Module.tessSafeArea();
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Number(insets[i]) || 0;
  return 1;
});
// clang-format on

}  // namespace

bool inBrowser() {
  return true;
}

bool canShare() {
  return jsCanShare() != 0;
}

void share(const std::string& title, const std::string& text, const std::string& url,
           const std::string& pictureFile) {
  jsShare(title.c_str(), text.c_str(), url.c_str(), pictureFile.c_str());
}

bool openInNewTab(const std::string& url) {
  return jsOpenInNewTab(url.c_str()) != 0;
}

void syncDataFolder() {
  jsSyncData();
}

void vibrate(int milliseconds) {
  jsVibrate(milliseconds);
}

bool safeAreaInsets(float& top, float& right, float& bottom, float& left) {
  float insets[4] = {0, 0, 0, 0};
  if (jsSafeArea(insets) == 0) return false;
  top = insets[0];
  right = insets[1];
  bottom = insets[2];
  left = insets[3];
  return true;
}

#else

bool inBrowser() {
  return false;
}
bool canShare() {
  return false;
}
void share(const std::string&, const std::string&, const std::string&, const std::string&) {}
bool openInNewTab(const std::string&) {
  return false;
}
void syncDataFolder() {}
void vibrate(int) {}
bool safeAreaInsets(float&, float&, float&, float&) {
  return false;
}

#endif

}  // namespace tess::Browser
