/*
 * Start() launches a coroutine that waits SHOW_SECONDS, then asks GlobalObject for the game-over
 * scene, type 0.
 */
#include "play/PictureHint.h"

#include "core/GlobalObject.h"

namespace tess {

void PictureHintBase::Start() {
  StartCoroutine(coBackToGameOver());
}

Routine PictureHintBase::coBackToGameOver() {
  co_await WaitForSeconds(SHOW_SECONDS);
  GlobalObject::Instance()->LoadGameOverSceneWithType(0);
}

}  // namespace tess
