/*
 * Starts the opening's music and leaves the scene by one of two routes, the Skip button or the
 * animation's end. Both meet in OnClickedSkip unless the tutorial is on when the animation ends.
 */
#include "play/Introduction.h"

#include "core/GlobalObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "play/Tutorial.h"

namespace tess {

void Introduction::Start() {
  if (Text* label = tSkip.get()) label->text = tr("Video.Skip");
  if (GameObject* button = btnSkip.get()) button->SetActive(true);
  PreferenceStore& store = PreferenceStore::instance();
  // Only a stored "yes" is turned into "no"; a missing or different value is left as it is.
  if (store.GetString("FirstLaunch") == "yes") store.SetString("FirstLaunch", "no");
  GlobalObject* g = GlobalObject::Instance();
  if (g->musicOn) {
    g->PlayBGM("Beginning", 0.0f, false);
  } else {
    // With music off, the scene object's own sound source is silenced too, since it does not
    // depend on PlayBGM.
    StopBGM();
  }
}

void Introduction::OnClickedSkip() {
  GlobalObject* g = GlobalObject::Instance();
  // The current row is recorded before the load, so code that reads it while the level starts sees
  // the first level.
  g->setCurrentLevelID(Tutorial::FIRST_LEVEL_ROW);
  g->LoadLevel(Tutorial::FIRST_LEVEL_ROW);
}

void Introduction::OnOpeningEnd() {
  if (GlobalObject::Instance()->tutorialOn) {
    SceneManager::LoadScene("Tutorial");
    return;
  }
  OnClickedSkip();
}

void Introduction::OnShake() {
  GlobalObject::Instance()->shake(&gameObject());
}

void Introduction::StopBGM() {
  if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Stop();
}

}  // namespace tess
