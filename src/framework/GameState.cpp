#include "framework/GameState.h"

#include "core/GlobalObject.h"
#include "framework/GotoNextScene.h"
#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace tess {

void GameState::OnStateEnter(Animator& animator, const std::string& state) {
  if (state == "ReplayCurrentLevel") {
    if (SceneFadeInOut* fader = GotoNextScene::faderOf(animator, state))
      fader->sceneStarting = true;
    // By the row's scene name: the build list starts with the start-up scene and holds the
    // screens too, so a row is not a build index.
    GlobalObject* g = GlobalObject::Instance();
    const int row = g->currentLevelID();
    if (row < 0 || row >= static_cast<int>(g->levels.size())) {
      log("ReplayCurrentLevel: the level table has no row ", row, "; nothing is replayed");
      return;
    }
    SceneManager::LoadScene(g->levels[static_cast<std::size_t>(row)].name);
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
