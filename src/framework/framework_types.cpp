// The scene framework's types for the scene and controller files: the fader with its fields and
// the methods data may call, the empty scene's controller, the four state hooks, the action
// runner, the reveal, glow and random-pick components and the camera components.
#include "framework/framework_types.h"

#include "core/GlobalObject.h"
#include "framework/DefaultState.h"
#include "framework/EmptyScene.h"
#include "framework/FadeToSprite.h"
#include "framework/GameObjectAction.h"
#include "framework/GameObjectHelper.h"
#include "framework/GameObjectHightLight.h"
#include "framework/GameState.h"
#include "framework/GotoNextScene.h"
#include "framework/Logger.h"
#include "framework/MainCamera.h"
#include "framework/PlatformUI.h"
#include "framework/RandomActive.h"
#include "framework/Scale2dCamera.h"
#include "framework/SceneFadeInOut.h"
#include "framework/SceneSwitcher.h"
#include "framework/Test.h"
#include "framework/UIAinamtionState.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

// Each add ties a string name to a C++ type, and each field or method call ties a string to a
// member pointer. The compiler checks the pointer but not the string, so renaming a member in C++
// leaves its registered name as it was, and whatever looks the member up by name must use that
// same spelling. The function also points GlobalObject's loadRowAfterCurrent hook at the fader, so
// a row load that goes through the hook relies on this having run first.
void registerFrameworkTypes() {
  TypeRegistry& r = TypeRegistry::global();
  // A row whose scene cannot be loaded is passed over as the chain passes over a missing one.
  GlobalObject::loadRowAfterCurrent = [] { SceneFadeInOut::loadRowAfterCurrent(); };
  // Progress values such as _timeElapsed and _hasEnded are registered beside the settings. Of the
  // fader's public methods just these two can be reached by name; the ramp steps and the walk
  // through the level table stay reachable from C++ alone.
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
  // The four state hooks name StateMachineBehaviour as their base; the component entries in this
  // function give no base.
  r.add<GotoNextScene>("GotoNextScene").base<StateMachineBehaviour>();
  r.add<GameState>("GameState").base<StateMachineBehaviour>();
  r.add<DefaultState>("DefaultState").base<StateMachineBehaviour>();
  // The string repeats the class name letter for letter, so a lookup needs exactly this spelling.
  r.add<UIAinamtionState>("UIAinamtionState").base<StateMachineBehaviour>();

  // The callbacks OnActionBegan and OnActionStop are registered as fields, next to the action
  // list, while the calls that start and stop actions are methods.
  r.add<GameObjectAction>("GameObjectAction")
      .field("actionId", &GameObjectAction::actionId)
      .field("_stopId", &GameObjectAction::_stopId)
      .field("_loopCount", &GameObjectAction::_loopCount)
      .field("playOnAwake", &GameObjectAction::playOnAwake)
      .field("play", &GameObjectAction::play)
      .field("OnActionBegan", &GameObjectAction::OnActionBegan)
      .field("OnActionStop", &GameObjectAction::OnActionStop)
      .field("actionList", &GameObjectAction::actionList)
      .field("_enableEvent", &GameObjectAction::_enableEvent)
      .field("paused", &GameObjectAction::paused)
      .method("RunAction", &GameObjectAction::RunAction)
      .method("RunAndStop", &GameObjectAction::RunAndStop)
      .method("StopAction", &GameObjectAction::StopAction)
      .method("DestoryGameObject", &GameObjectAction::DestoryGameObject);
  r.add<FadeToSprite>("FadeToSprite")
      .field("duration", &FadeToSprite::duration)
      .field("OnFadeOutEnd", &FadeToSprite::OnFadeOutEnd)
      .method("FadeOut", &FadeToSprite::FadeOut);
  r.add<GameObjectHightLight>("GameObjectHightLight")
      .field("duration", &GameObjectHightLight::duration)
      .field("delayTime", &GameObjectHightLight::delayTime);
  r.add<RandomActive>("RandomActive");

  r.add<Scale2dCamera>("Scale2dCamera")
      .field("targetWidth", &Scale2dCamera::targetWidth)
      .field("pixelsToUnits", &Scale2dCamera::pixelsToUnits)
      .field("targetCamera", &Scale2dCamera::targetCamera);
  // Registered with methods alone, so no camera value of this class can be set by field name.
  r.add<MainCamera>("MainCamera")
      .method("configBloom", &MainCamera::configBloom)
      .method("configBlur", &MainCamera::configBlur)
      .method("TestScene", &MainCamera::TestScene)
      .method("getLocalString", &MainCamera::getLocalString)
      .method("gotoHomePage", &MainCamera::gotoHomePage)
      .method("AndroidKeyBack", &MainCamera::AndroidKeyBack);
  // These five have a name and no members. SceneSwitcher has no behaviour either, but scenes carry
  // it as a marker, so its name is registered too.
  r.add<GameObjectHelper>("GameObjectHelper");
  r.add<Logger>("Logger");
  r.add<SceneSwitcher>("SceneSwitcher");
  r.add<PlatformUI>("PlatformUI");
  r.add<Test>("Test");
}

}  // namespace tess
