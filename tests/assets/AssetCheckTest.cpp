// Every scene and prefab of the game loads, with every reference resolved, every event of the
// animations its objects play reaches one of their components, and every scene of the build list
// exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// The directory walk gives files in no fixed order, so the sort keeps failure lines in the same
// order from run to run. The suffix is matched against the end of the file name alone, at any
// depth below the assets directory, which must be set before the call.
std::vector<fs::path> assetFiles(const std::string& suffix) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(Paths::assetsDir())) {
    if (entry.path().filename().string().ends_with(suffix)) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

class AssetCheckTest : public ::testing::Test {
 protected:
  // The assets directory, the resource cache and the build list are reached through static calls,
  // so a change made by one test outlives it. Each test therefore starts by pointing at the real
  // assets, and the directory is set before the cache is cleared and the list reloaded.
  void SetUp() override {
    Paths::setAssetsDir(TESS_ASSETS_DIR);
    Resources::clearCache();
    SceneManager::reloadBuildList();
  }
  Engine engine_;
};

// The built objects are dropped at once: a file passes when building it throws no LoadError. The
// catch sits inside the loop, so one broken scene is reported and the remaining ones are still
// tried.
TEST_F(AssetCheckTest, EverySceneFileLoads) {
  auto files = assetFiles(".scene.json");
  // Without this an empty or wrong directory would pass, since the loop would have nothing to
  // check.
  EXPECT_FALSE(files.empty());
  for (const auto& file : files) {
    try {
      SceneLoader::buildScene(SceneLoader::readJson(file.string()), file.string());
    } catch (const LoadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(AssetCheckTest, EveryPrefabFileLoads) {
  for (const auto& file : assetFiles(".prefab.json")) {
    try {
      SceneLoader::buildPrefab(SceneLoader::readJson(file.string()), file.string());
    } catch (const LoadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// What an event's argument is, for the failure line.
std::string describeArgument(const Value& arg) {
  // The tests run through the alternatives one by one and the last return takes whatever is left,
  // so a new alternative of Value needs its own line here or it is reported as a string.
  if (std::holds_alternative<std::monostate>(arg)) return "no argument";
  if (std::holds_alternative<bool>(arg)) return "a bool";
  if (std::holds_alternative<int>(arg)) return "an int";
  if (std::holds_alternative<float>(arg)) return "a float";
  return "a string";
}

// The events of the animator controllers a file's objects play, each one against the components
// of the object that plays it: an event that none of them can take would do nothing in the game.
std::vector<std::string> eventsWithoutReceiver(GameObject& root, const std::string& file) {
  std::vector<std::string> faults;
  root.visit([&](GameObject& o) {
    auto* animator = o.GetComponent<Animator>();
    if (animator == nullptr || !animator->controller) return true;
    for (const AnimatorState& state : animator->controller->states) {
      if (!state.clip) continue;
      for (const AnimationEvent& event : state.clip->events) {
        bool received = false;
        // One component that takes the event is enough. Its method must match by name and also fit
        // the argument, and a component without type information counts as having no methods.
        for (const auto& c : o.components()) {
          const MethodInfo* m =
              c->typeInfo() != nullptr ? c->typeInfo()->findMethod(event.method) : nullptr;
          received = received || (m != nullptr && m->fits(event.arg));
        }
        // The fixture test cuts each line at " of the state" and compares what stands before it,
        // so a change to the first half of this wording must be made there too.
        if (!received)
          faults.push_back(file + ": " + o.path() + ": the event \"" + event.method + "\" (with " +
                           describeArgument(event.arg) + ") of the state \"" + state.name +
                           "\" in " + animator->controller->file +
                           " reaches no component of the object");
      }
    }
    return true;
  });
  return faults;
}

// Scenes and prefabs go through the same lambda, which counts animators while it collects faults.
// The final count must be above zero, because a run that met no animator would otherwise pass
// without having checked a single event.
TEST_F(AssetCheckTest, EveryAnimationEventReachesAComponentOfItsObject) {
  int animators = 0;
  auto check = [&](const std::vector<std::shared_ptr<GameObject>>& roots, const fs::path& file) {
    for (const auto& root : roots) {
      root->visit([&](GameObject& o) {
        animators += o.GetComponent<Animator>() != nullptr ? 1 : 0;
        return true;
      });
      for (const std::string& fault : eventsWithoutReceiver(*root, file.filename().string()))
        ADD_FAILURE() << fault;
    }
  };
  for (const auto& file : assetFiles(".scene.json")) {
    try {
      check(SceneLoader::buildScene(SceneLoader::readJson(file.string()), file.string()), file);
    } catch (const LoadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  for (const auto& file : assetFiles(".prefab.json")) {
    try {
      // A prefab has a single root, so the braces wrap it into the one-element list that the
      // lambda takes.
      check({SceneLoader::buildPrefab(SceneLoader::readJson(file.string()), file.string())}, file);
    } catch (const LoadError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  EXPECT_GT(animators, 0);
}

// The check itself, on a fixture: the events that no component of their object takes are named.
TEST_F(AssetCheckTest, AnEventThatNoComponentTakesIsNamed) {
  // The cache is cleared after the switch so that nothing loaded from the real assets stands in
  // for a fixture file of the same name.
  Paths::setAssetsDir(TESS_TEST_DATA_DIR);
  Resources::clearCache();
  const std::string file = std::string(TESS_TEST_DATA_DIR) + "/scenes/EventReceivers.scene.json";
  std::vector<std::string> faults;
  for (const auto& root : SceneLoader::buildScene(SceneLoader::readJson(file), file)) {
    for (const std::string& fault : eventsWithoutReceiver(*root, "EventReceivers"))
      faults.push_back(fault.substr(0, fault.find(" of the state")));
  }
  // Vectors compare in order, so the expected lines follow the walk: objects first, then the
  // states of their controller, then the events of each clip. Mute appears twice because two
  // events find no taker there.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "EventReceivers: Door: the event \"OnShake\" (with no argument)",
                        "EventReceivers: Mute: the event \"Play\" (with no argument)",
                        "EventReceivers: Mute: the event \"OnShake\" (with no argument)"}));
  // EXPECT_EQ does not leave the test, so the real directory is put back after a mismatch as well.
  Paths::setAssetsDir(TESS_ASSETS_DIR);
  Resources::clearCache();
}

TEST_F(AssetCheckTest, EveryBuildListSceneExists) {
  EXPECT_FALSE(SceneManager::buildList().empty());
  for (const auto& scene : SceneManager::buildList()) {
    EXPECT_TRUE(SceneManager::sceneExists(scene)) << scene << " is listed but has no file";
  }
}

}  // namespace
}  // namespace tess
