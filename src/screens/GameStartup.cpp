#include "screens/GameStartup.h"

#include "core/GlobalObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "screens/ScreenUi.h"

namespace tess {

std::string GameStartup::logoText(const std::string& languageCode) {
  // Only these two codes take the Chinese name; Traditional Chinese systems read "Orvane".
  if (languageCode == "zh-CN" || languageCode == "zh-CHT") return "青柚";
  return "Orvane";
}

void GameStartup::Awake() {
  self = handle<GameStartup>();
}

void GameStartup::Start() {
  GlobalObject* game = GlobalObject::Instance();
  game->onNative_Startup = handle<Component>();
  ScreenUi::setText(tLogo, logoText(game->getCurrentLanguage()));
  if (PreferenceStore::instance().GetString("FirstLaunch") == "yes") {
    // Nothing else happens until the host reports the player's consent.
    game->nShowPolicy();
    return;
  }
  OnPolicyDidClosed();
}

void GameStartup::OnDestroy() {
  // A consent that arrives after the screen is gone is dropped.
  if (GlobalObject* game = GlobalObject::existingInstance();
      game != nullptr && game->onNative_Startup.get() == this)
    game->onNative_Startup.reset();
  if (self.get() == this) self.reset();
}

void GameStartup::OnPolicyDidClosed() {
  StartCoroutine(coShowWarning());
  GlobalObject* game = GlobalObject::Instance();
  game->nInitializeSDK();
  game->nShowInterstitial(1);
}

void GameStartup::onNativePolicyDidAgree(const std::string&) {
  OnPolicyDidClosed();
}

void GameStartup::EnterGame() {
  self.reset();
  GlobalObject* game = GlobalObject::Instance();
  game->setCurrentLevelID(0);
  if (game->levels.empty()) {
    log("GameStartup: the level table is empty; no home menu to open");
    return;
  }
  SceneManager::LoadScene(game->levels[0].name);
}

Routine GameStartup::coShowWarning() {
  ScreenUi::setActive(Warning, true);
  ScreenUi::setActive(logo, true);
  if (GlobalObject::Instance()->isSimpleChinese()) {
    co_await WaitForSeconds(AGE_PAGE_SECONDS);
    ScreenUi::setActive(logo, false);
    ScreenUi::setActive(Page12plus, true);
    ScreenUi::setActive(Page12plusCanvas, true);
    co_return;  // the page's own control enters the game
  }
  ScreenUi::setActive(Warning, false);
  co_await WaitForSeconds(WARNING_SECONDS);
  EnterGame();
}

}  // namespace tess
