/*
 * Fades the music out, stops it and then chooses how the game goes on. Start only launches the
 * coroutine, which holds the whole order of steps. The fade object is looked up at the very end
 * and only for a complete story, so the game-over branch does not depend on it.
 */
#include "screens/BeforeEnd.h"

#include "core/GlobalObject.h"
#include "framework/SceneFadeInOut.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "screens/ScreenUi.h"

namespace tess {

void BeforeEnd::Start() {
  StartCoroutine(coFadeOutMusic());
}

SceneFadeInOut* BeforeEnd::fade() {
  if (SceneFadeInOut* f = sceneFadeInOut.get()) return f;
  if (Scene* scene = gameObject().scene())
    for (const auto& root : scene->roots())
      if (auto* f = root->GetComponentInChildren<SceneFadeInOut>(true)) return f;
  return nullptr;
}

Routine BeforeEnd::coFadeOutMusic() {
  GlobalObject* game = GlobalObject::Instance();
  const ScreenUi::OverStep fadeMusic = [game](float f) {
    game->SetBGMVolume((1.0f - f) * game->bgmVolume);
  };
  co_await ScreenUi::coOver(MUSIC_FADE_SECONDS, fadeMusic);
  game->StopBGM();
  // The fade leaves the volume at or near zero, so the normal level is put back once the music has
  // stopped.
  game->SetBGMVolume(game->bgmVolume);
  if (!game->getIsCompleted()) {
    game->GameOverWithType(1);
    co_return;
  }
  game->isTheEnd = true;
  if (SceneFadeInOut* f = fade()) {
    f->sceneEnding = true;
  } else {
    log("BeforeEnd: the scene has no SceneFadeInOut to lead on to the ending");
  }
}

}  // namespace tess
