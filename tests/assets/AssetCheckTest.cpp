// Every scene and prefab of the game loads, with every reference resolved, and every scene of the
// build list exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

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
  void SetUp() override {
    Paths::setAssetsDir(TESS_ASSETS_DIR);
    Resources::clearCache();
    SceneManager::reloadBuildList();
  }
  Engine engine_;
};

TEST_F(AssetCheckTest, EverySceneFileLoads) {
  auto files = assetFiles(".scene.json");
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

TEST_F(AssetCheckTest, EveryBuildListSceneExists) {
  EXPECT_FALSE(SceneManager::buildList().empty());
  for (const auto& scene : SceneManager::buildList()) {
    EXPECT_TRUE(SceneManager::sceneExists(scene)) << scene << " is listed but has no file";
  }
}

}  // namespace
}  // namespace tess
