/*
 * Reveals the close button after CLOSE_DELAY seconds; pressing it opens the game-over scene with
 * type 1.
 */
#include "screens/HintGameOver.h"

#include "core/GlobalObject.h"
#include "screens/ScreenUi.h"

namespace tess {

void HintGameOver::Start() {
  StartCoroutine(coShowClose());
}

Routine HintGameOver::coShowClose() {
  co_await WaitForSeconds(CLOSE_DELAY);
  ScreenUi::setActive(btnClosed, true);
}

void HintGameOver::OnCloseClicked() {
  GlobalObject::Instance()->LoadGameOverSceneWithType(1);
}

}  // namespace tess
