/*
 * Adds browser sharing and link opening on top of the desktop host. The two overrides pick out the
 * share call and the query for the "share" feature, and leave everything else to DesktopHost. A
 * share code is split and filtered by parseShareCode before the page's share function sees it. The
 * constructor also registers the page's link opener with Application, and the destructor clears
 * that handler.
 */
#include "platform/host/WebHost.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/host/HostNames.h"
#include "platform/web/Browser.h"

namespace tess {
namespace {

namespace N = HostNames;

// Empty fields are kept, so positions stay fixed: "a||b" gives "a", "" and "b", and an empty
// string gives one empty field.
std::vector<std::string> splitFields(const std::string& code) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = code.find('|', start);
    // For the last field bar is npos, so the count is larger than what remains and substr stops at
    // the end of the string.
    fields.push_back(code.substr(start, bar - start));
    if (bar == std::string::npos) return fields;
    start = bar + 1;
  }
}

// A file inside the data folder, named by an absolute path without "..".
bool inDataFolder(const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path path(file);
  if (!path.is_absolute()) return false;
  const fs::path folder = Paths::persistentDataDir().lexically_normal();
  const fs::path relative = path.lexically_normal().lexically_relative(folder);
  // With the folder "/data", the path "/data/x.png" becomes "x.png" and passes. "/etc/x" becomes
  // "../etc/x" and is refused, and the folder itself becomes "." and is refused as well.
  if (relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") return false;
  // Normalizing has already folded ".." away above, so the path as given is searched too:
  // "/data/a/../x.png" is refused although it resolves inside the folder.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::optional<ShareContent> parseShareCode(const std::string& code) {
  std::vector<std::string> fields = splitFields(code);
  // The count must be exact, so a "|" inside the title or message makes a sixth field and the
  // whole code is refused. The fifth field is counted but its value is not compared.
  if (fields.size() != 5) return std::nullopt;
  ShareContent content{fields[0], fields[1], fields[2], fields[3]};
  // An unacceptable link or picture is blanked instead of failing the share, so the title and text
  // still go out.
  if (!content.url.empty() && !Application::isOpenableUrl(content.url)) content.url.clear();
  if (!content.picture.empty() && !inDataFolder(content.picture)) content.picture.clear();
  return content;
}

WebHost::Page WebHost::browserPage() {
  return {Browser::canShare,
          [](const ShareContent& c) { Browser::share(c.title, c.text, c.url, c.picture); },
          Browser::openInNewTab};
}

WebHost::WebHost(const DesktopHostOptions& options, Page page)
    : DesktopHost(options), page_(std::move(page)) {
  // Use the member here: the page parameter was moved from in the initializer list.
  Application::setUrlHandler(page_.openInNewTab);
  log("Web host: sharing ",
      page_.canShare && page_.canShare() ? "through the browser" : "not offered by this browser");
}

WebHost::~WebHost() {
  Application::setUrlHandler(nullptr);
}

void WebHost::onCall(const std::string& method, const HostArgs& args) {
  if (method != N::SHARE_CONTENT) return DesktopHost::onCall(method, args);
  const std::string* code = hostArgString(args, 0);
  if (code == nullptr || args.size() != 1) {
    log("Host call ", method, " with arguments ", hostArgsText(args),
        " is malformed (expected one string); ignored");
    return;
  }
  std::optional<ShareContent> content = parseShareCode(*code);
  if (!content) {
    log("Share code \"", *code,
        "\" is malformed (expected title|message|picture|link|2); nothing shared");
    return;
  }
  // Asked again for each share, and an unset canShare counts as no. A Page whose canShare can
  // return true must also supply share, which is called below without a check.
  if (!page_.canShare || !page_.canShare()) {
    log("Share asked for; this browser cannot share: ", content->title, " ", content->text);
    return;
  }
  log("Share handed to the browser: ", content->title);
  page_.share(*content);
}

bool WebHost::onCallBool(const std::string& method, const HostArgs& args) {
  // Sharing is on wherever the browser can share, whatever the settings say.
  const std::string* name = hostArgString(args, 0);
  // Only this exact query is answered here. Other features, and "share" where the browser cannot
  // share, fall through to the desktop host's answer.
  if (method == N::IS_FEATRUE_ENABLE && name != nullptr && args.size() == 1 && *name == "share" &&
      page_.canShare && page_.canShare())
    return true;
  return DesktopHost::onCallBool(method, args);
}

}  // namespace tess
