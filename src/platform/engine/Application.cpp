/*
 * Carries out the game's requests to quit, open links and capture the screen, and passes
 * application events on to scene objects. Links and file names are checked before they reach the
 * two handlers, which are shared by the whole process and empty until set. The notify functions
 * share one broadcast over the current engine's scenes, which does nothing without an engine.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Trace.h"

namespace tess::Application {
namespace {

// Built on first use, so a handler can be set even during static initialisation. The reference
// lets the setter and OpenURL share one object.
std::function<bool(const std::string&)>& urlHandler() {
  static std::function<bool(const std::string&)> handler;
  return handler;
}

std::function<bool(const std::filesystem::path&)>& screenshotHandler() {
  static std::function<bool(const std::filesystem::path&)> handler;
  return handler;
}

bool isControlOrSpace(char c) {
  // Where char is signed, bytes above 0x7f would be negative and pass for control characters; the
  // cast keeps UTF-8 text intact.
  const auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u == 0x7f;
}

// The text as it can go into one log line: control characters shown as "?".
std::string printable(const std::string& text) {
  std::string out = text;
  std::replace_if(
      out.begin(), out.end(), [](char c) { return isControlOrSpace(c) && c != ' '; }, '?');
  return out;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

void tellEveryObject(const std::string& message, const Value& arg) {
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return;
  // Everyone to tell is fixed first: a handler may make, move or destroy objects.
  std::vector<Handle<GameObject>> targets;
  for (Scene* scene : engine->worldScenes()) {
    for (const auto& root : scene->roots()) {
      root->visit([&targets](GameObject& o) {
        if (!o.activeSelf()) return false;
        targets.push_back(o.handle());
        return true;
      });
    }
  }
  for (const auto& target : targets) {
    // Checked again just before sending, because an earlier handler may have destroyed or
    // deactivated this target.
    if (GameObject* o = target.get(); o != nullptr && !o->isDestroyed() && o->activeInHierarchy())
      o->SendMessage(message, arg);
  }
}

}  // namespace

void Quit() {
  Trace::emit("quit");
  if (Engine* engine = Engine::currentOrNull()) engine->requestQuit();
}

bool isOpenableUrl(const std::string& url) {
  size_t schemeLength = 0;
  if (startsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (startsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  if (url.size() == schemeLength) return false;
  return std::none_of(url.begin(), url.end(), isControlOrSpace);
}

bool OpenURL(const std::string& url) {
  if (!isOpenableUrl(url)) {
    log("Open URL refused, only http and https links are opened: \"", printable(url), "\"");
    return false;
  }
  // Traced before the handler runs, so an attempt that fails is recorded as well.
  Trace::emit("open_url", {{"url", url}});
  if (!urlHandler()) {
    log("Open URL: ", url);
    return true;
  }
  if (!urlHandler()(url)) {
    log("Open URL failed: ", url);
    return false;
  }
  return true;
}

void setUrlHandler(std::function<bool(const std::string&)> handler) {
  urlHandler() = std::move(handler);
}

void notifyFocus(bool hasFocus) {
  tellEveryObject("OnApplicationFocus", hasFocus);
}

void notifyPause(bool paused) {
  tellEveryObject("OnApplicationPause", paused);
}

void notifyQuit() {
  tellEveryObject("OnApplicationQuit", Value{});
}

std::string persistentDataPath() {
  return Paths::persistentDataDir().string();
}

bool fileExists(const std::string& path) {
  // With an error code, a missing or unreadable path gives false instead of throwing; a directory
  // gives false too.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool CaptureScreenshot(const std::string& filename) {
  // Keeps the file directly inside the data folder. The ".." test applies anywhere, so "a..b.png"
  // is refused too, while spaces are allowed here, unlike in links.
  const bool plain =
      !filename.empty() && filename.find('/') == std::string::npos &&
      filename.find('\\') == std::string::npos && filename.find("..") == std::string::npos &&
      std::none_of(filename.begin(), filename.end(),
                   [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  if (!plain) {
    log("Screenshot refused, not a plain file name: \"", printable(filename), "\"");
    return false;
  }
  const std::filesystem::path file = Paths::persistentDataDir() / filename;
  if (!screenshotHandler()) {
    log("Screenshot not taken, nothing draws the screen: ", file.string());
    return false;
  }
  const bool taken = screenshotHandler()(file);
  // Records success and failure alike, with the bare name instead of the full path; refused names
  // and captures without a handler leave no trace entry.
  Trace::emit("screenshot", {{"file", filename}, {"taken", taken}});
  if (!taken) log("Screenshot failed: ", file.string());
  return taken;
}

void setScreenshotHandler(std::function<bool(const std::filesystem::path&)> handler) {
  screenshotHandler() = std::move(handler);
}

}  // namespace tess::Application
