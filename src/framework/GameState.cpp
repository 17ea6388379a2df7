#include "framework/GameState.h"

#include "core/GlobalObject.h"
#include "framework/GotoNextScene.h"
#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneManager.h"

namespace tess {

void GameState::OnStateEnter(Animator& animator, const std::string& state) {
  if (state == "ReplayCurrentLevel") {
    if (SceneFadeInOut* fader = GotoNextScene::faderOf(animator, state))
      fader->sceneStarting = true;
    // The build's scene list follows the level table, so the row is the build index.
    SceneManager::LoadScene(GlobalObject::Instance()->currentLevelID());
  } else if (state == "GotoNextLevel") {
    if (SceneFadeInOut* fader = GotoNextScene::faderOf(animator, state)) fader->sceneEnding = true;
  } else if (state == "GameOver") {
    GlobalObject::Instance()->GameOverWithType(0);
  } else if (state == "LoadGameOverSceneWithType0") {
    GlobalObject::Instance()->LoadGameOverSceneWithType(0);
  } else if (state == "Achievement") {
    SceneManager::LoadScene("AchievementScene");
  } else if (state == "Home") {
    SceneManager::LoadScene("HomeScene");
  }
}

}  // namespace tess
