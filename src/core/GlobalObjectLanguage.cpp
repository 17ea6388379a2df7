// The language the game runs in: picked once at start-up from the device's system language.
// debugLanguage is the game's view of the language; the localisation service holds the texts.
#include "core/GlobalObject.h"
#include "platform/i18n/LocalisationService.h"

namespace tess {

void GlobalObject::initGameLanguage() {
  debugLanguage = systemLanguage();
  // The service is one instance for the whole process, so it already outlives every scene load.
  currentLanguageInstance = &LocalisationService::instance();
  currentLanguageInstance->ChangeLanguage(getCurrentLanguage());
}

std::string GlobalObject::getCurrentLanguage() const {
  return localisationCode(debugLanguage);
}

void GlobalObject::ChangeSystemLanguage(SystemLanguage lang) {
  debugLanguage = lang;
}

SystemLanguage GlobalObject::getSystemLangauge() const {
  return debugLanguage;
}

}  // namespace tess
