// The native host the game is embedded in (an Android activity on the phone, DesktopHost on a
// desktop, RecordingHost in tests). The game calls it by host method name with string and int
// arguments and never waits: answers come back later through the host's answer queue, which the
// engine drains once per frame on the main thread (deliverHostAnswers). A few calls return a
// value at once (host store reads, feature switches, placement readiness, the system language).
//
// Every call goes through call/callInt/callBool, which write the "host_call" trace event and then
// hand the call to the implementation; the typed helpers below build the exact argument lists so
// game code never spells a method or an argument format itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host/HostAnswerQueue.h"

namespace tess {

// One argument of a host call: the host's methods take strings and ints only.
using HostArg = std::variant<std::string, int>;
using HostArgs = std::vector<HostArg>;

class NativeHost {
 public:
  virtual ~NativeHost() = default;

  // Fire and forget.
  void call(std::string_view method, const HostArgs& args = {});
  // Calls that answer at once; a host that does not know the call answers 0 or false.
  int callInt(std::string_view method, const HostArgs& args = {});
  bool callBool(std::string_view method, const HostArgs& args = {});

  // Where this host queues its answers.
  HostAnswerQueue& answers() { return answers_; }

  // The calls of the host, under the host's own method names.
  void showPolicy();
  void initializeSDK();
  void nativeShowMyBanner();
  void nativeDismissMyBanner();
  // type: 1 consent given, 2 app regains focus, 3 game over, 4 level paused.
  void displayInterstitial(int type);
  void aboutMe();
  void more();
  void openURL(const std::string& url);
  void nativeReportScore(int score);
  void nativeShowLeaderboard();
  void nativeShareContent(const std::string& code);
  // The four values travel as one string "placement;count;text;type".
  void nativeAskForUseCoin(const std::string& placementId, int count, const std::string& text,
                           int type);
  void nativeAskForGetCoin(const std::string& placementId, int count, const std::string& text,
                           int type);
  int nativeUDGetIntegerForKey(const std::string& key);
  void nativeUDSetIntegerForKey(const std::string& key, int value);
  bool nativeUDGetBoolForKey(const std::string& key);
  bool nativeUDHasKey(const std::string& key);
  int nativeGetUninstallCounts();
  bool nativeIsPlacementReady(const std::string& placement);
  bool nativeIsFeatrueEnable(const std::string& name);
  bool isSimpleChinese();

  // Whether the pages the game asks for (the about page, the page of other games) are shown
  // to the player; a host that only notes the call says no, so the game can tell the player.
  virtual bool showsPages() const { return true; }
  // Whether the page of other games is shown; as the other pages unless the host says otherwise.
  virtual bool showsMorePage() const { return showsPages(); }

  // The host the game talks to. Until one is set, a silent host drops every call and answers
  // 0 or false. Main thread only; setCurrent(nullptr) goes back to the silent host.
  static NativeHost& current();
  static void setCurrent(std::unique_ptr<NativeHost> host);

  // The coin request argument: the four values joined by ";".
  static std::string coinRequestArg(const std::string& placementId, int count,
                                    const std::string& text, int type);

 protected:
  virtual void onCall(const std::string& method, const HostArgs& args) = 0;
  virtual int onCallInt(const std::string& method, const HostArgs& args) = 0;
  virtual bool onCallBool(const std::string& method, const HostArgs& args) = 0;

 private:
  HostAnswerQueue answers_;
};

// Drains the current host's answers (main thread, once per frame): each one is written to the
// trace as "host_answer" and handed to deliver exactly as the host sent it.
void deliverHostAnswers(std::function<void(const std::string&, const std::string&)> deliver);

// Helpers for host implementations: the argument at index as a string or int, if it is one.
const std::string* hostArgString(const HostArgs& args, std::size_t index);
const int* hostArgInt(const HostArgs& args, std::size_t index);
// The arguments as a JSON array text ('["Catalog",1200]'), for logs.
std::string hostArgsText(const HostArgs& args);

}  // namespace tess
