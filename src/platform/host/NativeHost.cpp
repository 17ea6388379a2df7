#include "platform/host/NativeHost.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/host/HostNames.h"

namespace tess {
namespace {

namespace N = HostNames;

nlohmann::json argsJson(const HostArgs& args) {
  nlohmann::json out = nlohmann::json::array();
  // Visiting pushes the held type itself, so ints stay JSON numbers and strings stay JSON strings
  // in the trace.
  for (const HostArg& arg : args) std::visit([&](const auto& value) { out.push_back(value); }, arg);
  return out;
}

void traceCall(const std::string& method, const HostArgs& args) {
  Trace::emit("host_call", {{"method", method}, {"args", argsJson(args)}});
}

template <class Result>
void traceCall(const std::string& method, const HostArgs& args, Result result) {
  Trace::emit("host_call", {{"method", method}, {"args", argsJson(args)}, {"result", result}});
}

// Stands in until a real host is set: no answers, every value 0 or false.
class SilentHost : public NativeHost {
 protected:
  void onCall(const std::string& method, const HostArgs&) override { dropped(method); }
  int onCallInt(const std::string& method, const HostArgs&) override {
    dropped(method);
    return 0;
  }
  bool onCallBool(const std::string& method, const HostArgs&) override {
    dropped(method);
    return false;
  }

 private:
  void dropped(const std::string& method) {
    // One warning per SilentHost object: later calls are dropped quietly. Going back to the silent
    // host through setCurrent(nullptr) creates a new object, which can warn once more.
    if (warned_) return;
    warned_ = true;
    log("No native host is set; host calls are dropped, starting with ", method);
  }
  bool warned_ = false;
};

std::unique_ptr<NativeHost>& currentSlot() {
  // Built on first use, so current() has a host to return even if it is called during static
  // initialization in another source file.
  static std::unique_ptr<NativeHost> host = std::make_unique<SilentHost>();
  return host;
}

std::string name(std::string_view method) {
  return std::string(method);
}

}  // namespace

void NativeHost::call(std::string_view method, const HostArgs& args) {
  std::string m(method);
  // Traced before the host runs, so the call appears in the trace ahead of any event the host
  // emits while handling it.
  traceCall(m, args);
  onCall(m, args);
}

int NativeHost::callInt(std::string_view method, const HostArgs& args) {
  std::string m(method);
  int result = onCallInt(m, args);
  // Here the trace comes after the host has run, because the event includes the result. Events the
  // host emits while working out the value therefore come before this one.
  traceCall(m, args, result);
  return result;
}

bool NativeHost::callBool(std::string_view method, const HostArgs& args) {
  std::string m(method);
  bool result = onCallBool(m, args);
  traceCall(m, args, result);
  return result;
}

// The policy call carries one empty string: that is what the host's method signature expects.
void NativeHost::showPolicy() {
  call(N::SHOW_POLICY, {std::string()});
}
void NativeHost::initializeSDK() {
  call(N::INITIALIZE_SDK);
}
void NativeHost::nativeShowMyBanner() {
  call(N::SHOW_MY_BANNER);
}
void NativeHost::nativeDismissMyBanner() {
  call(N::DISMISS_MY_BANNER);
}
void NativeHost::displayInterstitial(int type) {
  // The braces build a list with one int argument, not a vector of that many elements, because the
  // initializer-list constructor takes precedence.
  call(N::DISPLAY_INTERSTITIAL, {type});
}
void NativeHost::aboutMe() {
  call(N::ABOUT_ME);
}
void NativeHost::more() {
  call(N::MORE);
}
void NativeHost::openURL(const std::string& url) {
  call(N::OPEN_URL, {url});
}
void NativeHost::nativeReportScore(int score) {
  // The catalog name is copied into a std::string because HostArg holds no string_view. The host
  // gets the catalog first and the score second.
  call(N::REPORT_SCORE, {name(N::SCORE_CATALOG), score});
}
void NativeHost::nativeShowLeaderboard() {
  call(N::SHOW_LEADERBOARD);
}
void NativeHost::nativeShareContent(const std::string& code) {
  call(N::SHARE_CONTENT, {code});
}

void NativeHost::nativeAskForUseCoin(const std::string& placementId, int count,
                                     const std::string& text, int type) {
  call(N::ASK_FOR_USE_COIN, {coinRequestArg(placementId, count, text, type)});
}

void NativeHost::nativeAskForGetCoin(const std::string& placementId, int count,
                                     const std::string& text, int type) {
  call(N::ASK_FOR_GET_COIN, {coinRequestArg(placementId, count, text, type)});
}

int NativeHost::nativeUDGetIntegerForKey(const std::string& key) {
  return callInt(N::UD_GET_INTEGER_FOR_KEY, {key});
}
void NativeHost::nativeUDSetIntegerForKey(const std::string& key, int value) {
  call(N::UD_SET_INTEGER_FOR_KEY, {key, value});
}
bool NativeHost::nativeUDGetBoolForKey(const std::string& key) {
  return callBool(N::UD_GET_BOOL_FOR_KEY, {key});
}
bool NativeHost::nativeUDHasKey(const std::string& key) {
  return callBool(N::UD_HAS_KEY, {key});
}
int NativeHost::nativeGetUninstallCounts() {
  return callInt(N::GET_UNINSTALL_COUNTS);
}
bool NativeHost::nativeIsPlacementReady(const std::string& placement) {
  return callBool(N::IS_PLACEMENT_READY, {placement});
}
bool NativeHost::nativeIsFeatrueEnable(const std::string& name) {
  return callBool(N::IS_FEATRUE_ENABLE, {name});
}
bool NativeHost::isSimpleChinese() {
  return callBool(N::IS_SIMPLE_CHINESE);
}

NativeHost& NativeHost::current() {
  // The reference is valid only until the next setCurrent, so fetch it again for each use instead
  // of storing it.
  return *currentSlot();
}

void NativeHost::setCurrent(std::unique_ptr<NativeHost> host) {
  // Assigning destroys the previous host together with its answer queue, so answers not yet
  // drained are lost. A null argument becomes a new SilentHost, which keeps the slot from ever
  // being empty after this call.
  currentSlot() = host ? std::move(host) : std::make_unique<SilentHost>();
}

std::string NativeHost::coinRequestArg(const std::string& placementId, int count,
                                       const std::string& text, int type) {
  // For example, placement "p", count 3, text "Hint" and type 1 give "p;3;Hint;1". The order of
  // the fields is part of the format.
  return placementId + ";" + std::to_string(count) + ";" + text + ";" + std::to_string(type);
}

void deliverHostAnswers(std::function<void(const std::string&, const std::string&)> deliver) {
  NativeHost::current().answers().drain([&](const std::string& message, const std::string& arg) {
    Trace::emit("host_answer", {{"message", message}, {"arg", arg}});
    // With an empty deliver function the answers are still drained and traced, but go no further.
    if (deliver) deliver(message, arg);
  });
}

const std::string* hostArgString(const HostArgs& args, std::size_t index) {
  // Null means either that the index is past the end or that the argument has the other type. A
  // non-null result points into args and must not outlive it.
  return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

const int* hostArgInt(const HostArgs& args, std::size_t index) {
  return index < args.size() ? std::get_if<int>(&args[index]) : nullptr;
}

std::string hostArgsText(const HostArgs& args) {
  // Gives compact text on one line. Bytes that are not valid UTF-8 are replaced, since the default
  // handler would throw and a log line must not fail the call.
  return argsJson(args).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tess
