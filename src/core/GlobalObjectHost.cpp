// The calls to the native host, each under the host's method name with its exact arguments, and
// the host's answers. Calls never wait; an answer arrives later as a message to the object
// "GlobalObject". The answers meant for a screen are passed on by message name to the screen that
// registered itself (onNative_Gameover, onNative_Startup); with none registered they are dropped.
#include "core/GlobalObject.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/host/HostNames.h"
#include "platform/host/NativeHost.h"

namespace tess {

namespace {

// Hands a host answer to a registered screen under the answer's own name.
void forwardAnswer(const Handle<Component>& screen, std::string_view message,
                   const std::string& arg) {
  if (Component* target = screen.get()) TypeRegistry::invoke(*target, message, arg);
}

}  // namespace

NativeHost& GlobalObject::AndroidNative() {
  return NativeHost::current();
}

void GlobalObject::nShowPolicy() {
  AndroidNative().showPolicy();
}

void GlobalObject::nInitializeSDK() {
  AndroidNative().initializeSDK();
}

void GlobalObject::nShowMyBanner() {
  AndroidNative().nativeShowMyBanner();
}

void GlobalObject::nDismissMyBanner() {
  AndroidNative().nativeDismissMyBanner();
}

void GlobalObject::nShowInterstitial(int type) {
  AndroidNative().displayInterstitial(type);
}

void GlobalObject::nAboutMeClicked() {
  AndroidNative().aboutMe();
}

void GlobalObject::nMoreClicked() {
  AndroidNative().more();
}

void GlobalObject::nOpenURL(const std::string& url) {
  if (!Application::isOpenableUrl(url)) {
    log("Link refused (only http and https links go to the host): \"", url, "\"");
    return;
  }
  AndroidNative().openURL(url);
}

void GlobalObject::nReportScore(int score) {
  AndroidNative().nativeReportScore(score);
}

void GlobalObject::nShowLeaderboard() {
  AndroidNative().nativeShowLeaderboard();
}

void GlobalObject::nShareContent(const std::string& code) {
  AndroidNative().nativeShareContent(code);
}

void GlobalObject::nAskForUseCoin(const std::string& placementId, int count,
                                  const std::string& text, int type) {
  AndroidNative().nativeAskForUseCoin(placementId, count, text, type);
}

void GlobalObject::nAskForGetCoin(const std::string& placementId, int count,
                                  const std::string& text, int type) {
  AndroidNative().nativeAskForGetCoin(placementId, count, text, type);
}

int GlobalObject::nUDGetIntegerForKey(const std::string& key) {
  return AndroidNative().nativeUDGetIntegerForKey(key);
}

void GlobalObject::nUDSetIntegerForKey(const std::string& key, int value) {
  AndroidNative().nativeUDSetIntegerForKey(key, value);
}

bool GlobalObject::nUDGetBoolForKey(const std::string& key) {
  return AndroidNative().nativeUDGetBoolForKey(key);
}

bool GlobalObject::nUDHasKey(const std::string& key) {
  return AndroidNative().nativeUDHasKey(key);
}

int GlobalObject::nGetUninstallCounts() {
  return AndroidNative().nativeGetUninstallCounts();
}

bool GlobalObject::nIsPlacementReady(const std::string& placement) {
  return AndroidNative().nativeIsPlacementReady(placement);
}

bool GlobalObject::nIsFeatrueEnable(const std::string& name) {
  return AndroidNative().nativeIsFeatrueEnable(name);
}

bool GlobalObject::isSimpleChinese() {
  return AndroidNative().isSimpleChinese();
}

void GlobalObject::onNativeUseCoinDidClose(const std::string& arg) {
  // The game-over screen reads "placement;result"; anything else is not an answer it can use.
  if (arg.find(';') == std::string::npos) {
    log("onNativeUseCoinDidClose: expected \"placement;result\", got \"", arg, "\"; ignored");
    return;
  }
  forwardAnswer(onNative_Gameover, HostNames::USE_COIN_DID_CLOSE, arg);
}

void GlobalObject::onNativePolicyDidAgree(const std::string& arg) {
  forwardAnswer(onNative_Startup, HostNames::POLICY_DID_AGREE, arg);
}

void GlobalObject::onNativeGetCoinDidClose(const std::string&) {}

}  // namespace tess
