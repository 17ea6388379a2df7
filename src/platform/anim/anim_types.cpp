// Registration of the animation folder: its components and the loaders of its resources.
#include "platform/anim/anim_types.h"

#include "platform/anim/AnimData.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

namespace {

// A LoadError from reading or parsing ends here as one log line and a null result, so the caller
// gets no exception for a broken clip; other exception types pass through.
std::shared_ptr<Resource> loadClipFile(const std::filesystem::path& file) {
  try {
    LoadContext ctx(file.string());
    // Named by its resource path, as a controller names it.
    std::string name = animdata::shortFileName(file.string());
    // The suffix is cut by length alone, ten characters, with no check that it is there. That
    // holds because this loader is registered for ".anim.json" only: "Hero/Run.anim.json" has 18
    // characters and keeps the first 8, "Hero/Run".
    name = name.substr(0, name.size() - std::string(".anim.json").size());
    return loadJsonFile(file.string(), [&](const nlohmann::json& doc) {
      return AnimationClip::parse(doc, ctx, FieldSite{}, name);
    });
  } catch (const LoadError& e) {
    log("Animation clip couldn't be loaded: ", e.what());
    return nullptr;
  }
}

}  // namespace

// Each loader is keyed by the C++ type asked for plus a file suffix, and returns its result as a
// plain Resource pointer. A new resource type of this folder needs its own entry here.
void registerAnimTypes() {
  Resources::registerLoader(std::type_index(typeid(AnimatorController)), {".controller.json"},
                            [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                              return AnimatorController::loadFile(file.string());
                            });
  Resources::registerLoader(std::type_index(typeid(AnimationClip)), {".anim.json"}, loadClipFile);
  Resources::registerLoader(std::type_index(typeid(TimelineAsset)), {".timeline.json"},
                            [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                              return TimelineAsset::loadFile(file.string());
                            });

  TypeRegistry& registry = TypeRegistry::global();
  registry.add<StateMachineBehaviour>("StateMachineBehaviour");
  // The strings are the names the registry knows the members by, and they need not match the C++
  // ones: "Play" is bound to PlayState. Renaming a C++ method leaves its string untouched, while
  // changing a string changes the registered name.
  registry.add<Animator>("Animator")
      .field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .method("SetTrigger", &Animator::SetTrigger)
      .method("ResetTrigger", &Animator::ResetTrigger)
      .method("SetBoolTrue", &Animator::SetBoolTrue)
      .method("SetBoolFalse", &Animator::SetBoolFalse)
      .method("SetParameter", &Animator::SetParameter)
      .method("Play", &Animator::PlayState)
      .method("SetSpeed", &Animator::SetSpeed);
  registry.add<PlayableDirector>("PlayableDirector")
      .field("playableAsset", &PlayableDirector::playableAsset)
      .field("bindings", &PlayableDirector::bindings)
      .field("playOnAwake", &PlayableDirector::playOnAwake)
      .field("wrapMode", &PlayableDirector::wrapMode)
      .field("stopped", &PlayableDirector::stopped)
      .method("Play", &PlayableDirector::Play)
      .method("Pause", &PlayableDirector::Pause)
      .method("Stop", &PlayableDirector::Stop);
}

}  // namespace tess
