// Fuzz targets of the engine's data files: scene files, prefabs with an instantiate of the
// result, animation controllers and clips with a few animator frames, and the build list.
#include "FuzzTargets.h"
#include "Sandbox.h"
#include "TargetList.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"

namespace tess::fuzz {

void sceneFile(const uint8_t* data, size_t size) {
  const auto file = Sandbox::assets() / "scenes" / "Fuzz.scene.json";
  Sandbox::write(file, bytesOf(data, size));
  World world;
  try {
    SceneLoader::buildScene(SceneLoader::readJson(file.string()), file.string());
  } catch (const LoadError&) {
  }
}

void prefabFile(const uint8_t* data, size_t size) {
  Sandbox::write(Sandbox::assets() / "resources" / "Fuzz.prefab.json", bytesOf(data, size));
  World world;
  if (auto prefab = Resources::Load<Prefab>("Fuzz")) {
    Instantiate(*prefab);
    world.frames(2);
  }
}

// The first byte says whether the rest is a controller or a clip (played by a controller that
// names it).
void animationFile(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const bool clip = (data[0] & 1) != 0;
  const auto bytes = bytesOf(data + 1, size - 1);
  const auto resources = Sandbox::assets() / "resources";
  if (clip) {
    Sandbox::write(resources / "Fuzz.anim.json", bytes);
    Sandbox::write(resources / "Fuzz.controller.json",
                   R"({"parameters": [{"name": "Go", "type": "trigger"}],
                       "states": [{"name": "Play", "clip": "Fuzz"}, {"name": "Again", "clip": "Fuzz"}],
                       "transitions": [{"from": "Play", "to": "Again", "exitTime": 0.5}]})");
  } else {
    Sandbox::write(resources / "Fuzz.controller.json", bytes);
  }
  World world;
  auto controller = Resources::Load<AnimatorController>("Fuzz");
  if (!controller) return;
  GameObject* root = GameObject::Create("Animated").get();
  GameObject::Create("Child", root);
  auto* animator = root->AddComponent<Animator>();
  animator->controller = controller;
  for (const auto& parameter : controller->parameters) animator->SetTrigger(parameter.name);
  world.frames(5);
}

void buildList(const uint8_t* data, size_t size) {
  Sandbox::write(Sandbox::assets() / "scenes" / "build.json", bytesOf(data, size));
  SceneManager::reloadBuildList();
  World world;
  const auto& list = SceneManager::buildList();
  if (!list.empty()) SceneManager::buildIndexOf(list.back());
  Sandbox::restore("scenes/build.json");
  SceneManager::reloadBuildList();
}

}  // namespace tess::fuzz
