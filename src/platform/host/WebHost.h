// The host of the browser build: the desktop host's answers (the host store and its consent,
// coins, feature switches, the leaderboard kept locally), with what a web page can do itself.
// A share goes to the browser's Web Share API where the browser has one (the feature "share"
// then reads on), else it is a log line; links are opened in a new tab, and only http and https
// links (Application::OpenURL checks them before they get here).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/host/DesktopHost.h"

namespace tess {

// The game's share code "title|message|picture|link|2" taken apart. The link is kept only when
// it is http or https, the picture only when it names a file inside the data folder.
struct ShareContent {
  std::string title;
  std::string text;
  std::string picture;
  std::string url;
};
std::optional<ShareContent> parseShareCode(const std::string& code);

class WebHost : public DesktopHost {
 public:
  // What the host needs of the page; the defaults are the real browser's (platform/web).
  struct Page {
    std::function<bool()> canShare;
    std::function<void(const ShareContent&)> share;
    std::function<bool(const std::string&)> openInNewTab;
  };
  static Page browserPage();

  explicit WebHost(const DesktopHostOptions& options = {}, Page page = browserPage());
  // Takes its link handler back.
  ~WebHost() override;

 protected:
  void onCall(const std::string& method, const HostArgs& args) override;
  bool onCallBool(const std::string& method, const HostArgs& args) override;

 private:
  Page page_;
};

}  // namespace tess
