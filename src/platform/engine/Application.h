// The application around the game: quitting, opening links, the focus, pause and quit events,
// the persistent data folder, and screen captures into it. The window layer installs the pieces
// only it can do (opening a link in the browser, capturing the drawn picture); headless runs and
// tests work without them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tess::Application {

// Asks the current engine to end the run after this frame.
void Quit();

// Opens an http or https link through the installed link handler (headless: the line
// "Open URL: <url>"). Any other link (file:, javascript:, ftp:, empty, or one with spaces or
// control characters) is refused with a log line naming it. True when the link was handed on.
bool OpenURL(const std::string& url);
// Whether OpenURL would hand the link on.
bool isOpenableUrl(const std::string& url);
// The window layer's way of opening a link (true when it was opened); nullptr removes it.
void setUrlHandler(std::function<bool(const std::string&)> handler);

// Tell every active object of the loaded scenes (the kept scene first) by message:
// "OnApplicationFocus" (true when the game gains focus), "OnApplicationPause" (true when the
// game is sent to the background) and "OnApplicationQuit" (once, when the run ends).
void notifyFocus(bool hasFocus);
void notifyPause(bool paused);
void notifyQuit();

// The game's data folder (Paths::persistentDataDir()).
std::string persistentDataPath();
// A regular file exists at that path.
bool fileExists(const std::string& path);

// Captures the screen into a file of the persistent data folder, through the installed capture
// handler. The name must be a plain file name ("statistic.png"): a name with "/", "\" or "..",
// or without one, is refused with a log line, as is a capture with no handler installed.
// True when the handler took the capture.
bool CaptureScreenshot(const std::string& filename);
// The window layer's capture: writes the next drawn picture to the file (true on success).
void setScreenshotHandler(std::function<bool(const std::filesystem::path&)> handler);

}  // namespace tess::Application
