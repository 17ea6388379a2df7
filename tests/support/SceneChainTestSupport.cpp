/*
 * Swaps the assets folder for a scratch one while a test runs and puts the earlier one back
 * afterwards. Set-up copies the language tables and resources, then writes the scene files from
 * the level table, which already brings the game state into being. Both the build list and the
 * resource cache outlive a change of folder, so each switch is followed by refreshing them.
 */
#include "support/SceneChainTestSupport.h"

#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"

namespace tess::test {

void SceneChainTest::SetUp() {
  FreshGameTest::SetUp();
  previousAssets_ = Paths::assetsDir();
  assets = scratch_.path();
  ASSERT_FALSE(assets.empty());
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::copy(previousAssets_ / "i18n", assets / "i18n",
                        std::filesystem::copy_options::recursive);
  std::filesystem::copy(previousAssets_ / "resources", assets / "resources",
                        std::filesystem::copy_options::recursive);
  Paths::setAssetsDir(assets);
  Resources::clearCache();
  LocalisationService::instance().ChangeLanguage("en");
  Input::setPlatform(RuntimePlatform::Desktop);
  writeScenes();
}

// The base class goes first so the engine is gone before its assets are switched; the build list
// is reloaded only once the earlier folder is set again.
void SceneChainTest::TearDown() {
  FreshGameTest::TearDown();
  Input::setPlatform(RuntimePlatform::Desktop);
  Paths::setAssetsDir(previousAssets_);
  SceneManager::reloadBuildList();
  Resources::clearCache();
  std::error_code ec;
  std::filesystem::remove_all(assets, ec);
}

void SceneChainTest::writeScenes(const std::set<std::string>& missing,
                                 const std::vector<std::string>& extra) {
  // Clearing old files first keeps a scene written by an earlier call from surviving when this
  // call lists it as missing.
  for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes"))
    std::filesystem::remove(entry.path());
  // The build list in the level table's order (the game's own starts with the start-up scene).
  std::vector<std::string> names;
  for (const auto& row : game().levels) names.push_back(row.name);
  // Copied before the extras join, so extras get a file but no build entry, while missing scenes
  // keep their entry and get no file.
  nlohmann::json build = {{"scenes", names}};
  names.insert(names.end(), extra.begin(), extra.end());
  for (const std::string& name : names) {
    if (missing.count(name) != 0) continue;
    std::ofstream(assets / "scenes" / (name + ".scene.json")) << R"({"objects": []})";
  }
  std::ofstream(assets / "scenes" / "build.json") << build.dump();
  SceneManager::reloadBuildList();
}

GlobalObject& SceneChainTest::game() {
  GlobalObject* g = GlobalObject::Instance();
  // Clears the lists only on the first call in a test, so later calls keep what the test has set.
  if (!gameMade_) {
    gameMade_ = true;
    for (auto* list :
         {&g->coinState, &g->umbrellaState, &g->markerState, &g->watchState, &g->ballonState,
          &g->flowerState, &g->milkState, &g->craneState, &g->letterState, &g->pictureState}) {
      list->assign(list->size(), false);
    }
  }
  return *g;
}

int SceneChainTest::rowOf(const std::string& scene) {
  return game().levelIndexOf(scene);
}

void SceneChainTest::run(int frames, float seconds) {
  for (int i = 0; i < frames; ++i) engine().step(seconds);
}

}  // namespace tess::test
