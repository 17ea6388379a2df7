// The scene framework's types for the scene and controller files: the fader with its fields and
// the methods data may call, the empty scene's controller and the four state hooks.
#include "framework/framework_types.h"

#include "framework/DefaultState.h"
#include "framework/EmptyScene.h"
#include "framework/GameState.h"
#include "framework/GotoNextScene.h"
#include "framework/SceneFadeInOut.h"
#include "framework/UIAinamtionState.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

void registerFrameworkTypes() {
  TypeRegistry& r = TypeRegistry::global();
  r.add<SceneFadeInOut>("SceneFadeInOut")
      .field("fadeDuration", &SceneFadeInOut::fadeDuration)
      .field("sceneStarting", &SceneFadeInOut::sceneStarting)
      .field("sceneEnding", &SceneFadeInOut::sceneEnding)
      .field("_timeElapsed", &SceneFadeInOut::_timeElapsed)
      .field("_whiteScreen", &SceneFadeInOut::_whiteScreen)
      .field("go", &SceneFadeInOut::go)
      .field("_hasStarted", &SceneFadeInOut::_hasStarted)
      .field("_hasEnded", &SceneFadeInOut::_hasEnded)
      .method("flashScreen", &SceneFadeInOut::flashScreen)
      .method("LoadNextLevel", &SceneFadeInOut::LoadNextLevel);
  r.add<EmptyScene>("EmptyScene").field("_canvas", &EmptyScene::_canvas);
  r.add<GotoNextScene>("GotoNextScene").base<StateMachineBehaviour>();
  r.add<GameState>("GameState").base<StateMachineBehaviour>();
  r.add<DefaultState>("DefaultState").base<StateMachineBehaviour>();
  r.add<UIAinamtionState>("UIAinamtionState").base<StateMachineBehaviour>();
}

}  // namespace tess
