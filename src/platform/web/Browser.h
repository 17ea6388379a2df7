// What the game asks of the web page it runs in (the browser build): sharing through the Web
// Share API, opening a link in a new tab, a short vibration, and keeping the data folder, which
// lives in memory, copied to the browser's IndexedDB. Outside a browser every call reports that
// there is none.
#pragma once

#include <string>

namespace tess::Browser {

// The browser build runs in a page.
bool inBrowser();

// The data folder the page mounts on IndexedDB before the game starts.
constexpr const char* DATA_FOLDER = "/data";

// The page has navigator.share.
bool canShare();
// Hands a title, a text, a link (may be empty) and a picture file of the game's file system
// (may be empty; shared only where the browser can share files) to navigator.share. The
// browser's answer arrives later; the page logs it.
void share(const std::string& title, const std::string& text, const std::string& url,
           const std::string& pictureFile);
// Opens the link in a new tab that cannot reach back to the game's page; the link must already
// be checked to be http or https. False when the browser refused (a pop-up blocker).
bool openInNewTab(const std::string& url);
// Asks the page to copy the data folder to IndexedDB; requests of one frame go in one copy.
void syncDataFolder();
// A short vibration (navigator.vibrate) where the browser and the device offer one.
void vibrate(int milliseconds);
// The page's safe-area insets (env(safe-area-inset-*): notches, rounded corners, the system's
// bars) in CSS pixels from the top, right, bottom and left edges; false outside a browser or
// when the page does not report them.
bool safeAreaInsets(float& top, float& right, float& bottom, float& left);

}  // namespace tess::Browser
