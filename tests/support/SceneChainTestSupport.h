// The fixture of the scene-framework and level-rule tests: a fresh data folder and engine (from
// FreshGameTest), and a scratch assets folder in which every scene of the level table exists as
// an empty scene file (except those a test leaves out), with the build list in table order, the
// game's resources and its language tables. The game state is made on demand with
// its collectible lists all cleared, so each test sets only the entries it is about.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "support/PlayTestSupport.h"
#include "support/TempFolder.h"

namespace tess::test {

class SceneChainTest : public FreshGameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the scratch assets: an empty scene for every table row and every extra name, except
  // the missing ones. Call again to change the set; the game state is not touched.
  void writeScenes(const std::set<std::string>& missing = {},
                   const std::vector<std::string>& extra = {"AchievementScene"});
  // The game state with every secret-item list and the picture marks set to false.
  GlobalObject& game();
  // The row of a scene name in the level table.
  int rowOf(const std::string& scene);
  // Steps frames of the given game seconds.
  void run(int frames, float seconds = 1.0f / 60.0f);

  TempFolder scratch_{"assets"};
  std::filesystem::path assets;

 private:
  std::filesystem::path previousAssets_;
  bool gameMade_ = false;
};

}  // namespace tess::test
