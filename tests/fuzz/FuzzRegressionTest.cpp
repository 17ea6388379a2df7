// Every input a fuzz session found crashing is kept under fuzz/regressions/<target>/ and replayed
// here on every build, so a fixed crash stays fixed; under the asan preset the sanitizers watch
// the replay too. Each target also reads one of the game's own files, which is where its seed
// corpus starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "screens/MoreScene.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

const fs::path REGRESSIONS = TESS_FUZZ_REGRESSIONS_DIR;
const fs::path ASSETS = TESS_ASSETS_DIR;
const fs::path SEEDS = TESS_FUZZ_SEEDS_DIR;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void run(const std::string& target, const std::string& bytes) {
  fuzz::targets().at(target)(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class FuzzRegressions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fuzz::initialise(); }
};

TEST_F(FuzzRegressions, EveryRegressionFolderNamesATarget) {
  ASSERT_TRUE(fs::is_directory(REGRESSIONS));
  for (const auto& dir : fs::directory_iterator(REGRESSIONS)) {
    if (!dir.is_directory()) continue;
    EXPECT_EQ(fuzz::targets().count(dir.path().filename().string()), 1u)
        << dir.path() << " is not the name of a fuzz target";
  }
}

TEST_F(FuzzRegressions, EverySavedCrashInputNowRunsThrough) {
  for (const auto& dir : fs::directory_iterator(REGRESSIONS)) {
    if (!dir.is_directory() || fuzz::targets().count(dir.path().filename().string()) == 0) continue;
    for (const auto& input : fs::directory_iterator(dir.path())) {
      SCOPED_TRACE(input.path().string());
      run(dir.path().filename().string(), readBytes(input.path()));
    }
  }
}

// A selector byte first where the target reads one (see fuzz/targets/).
struct Seed {
  const char* target;
  std::string prefix;
  const char* file;
};

TEST_F(FuzzRegressions, EachTargetReadsAFileOfTheGame) {
  const std::vector<Seed> seeds = {
      {"scene", "", "scenes/SceneGetUp0.scene.json"},
      {"prefab", "", "resources/prefabHUD.prefab.json"},
      {"anim", std::string(1, '\0'), "resources/anim/SceneGetUp0.controller.json"},
      {"buildlist", "", "scenes/build.json"},
      {"texts", std::string(1, '\0'), "i18n/en.json"},
      {"texts", std::string(1, '\2'), "resources/cn.txt"},
      {"texts", std::string(1, '\3'), "resources/achievement_en.txt"},
      {"prefs", "", "scenes/build.json"},
  };
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(std::string(seed.target) + " " + seed.file);
    ASSERT_TRUE(fs::exists(ASSETS / seed.file));
    run(seed.target, seed.prefix + readBytes(ASSETS / seed.file));
  }
  run("script", "{\"wait_frames\": 2}\n{\"tap\": [10, 10]}\n");
  run("hostfiles", std::string(1, '\0') + R"({"keys": {"NUDK_COIN": 3}, "policyAgreed": true})");
  run("hostfiles", std::string(1, '\1') + R"({"features": {"ads": true}})");
  run("answers", std::string(1, '\0') + "\x04kRewardHint;yes\n\x00kRewardHP;no");
  run("more", MoreScene::BUILT_IN_CATALOGUE);
}

// The More page's catalogue lives in the code, so its seed is a copy kept in fuzz/seeds/more/.
TEST_F(FuzzRegressions, TheMoreSeedIsTheBuiltInCatalogue) {
  EXPECT_EQ(readBytes(SEEDS / "more" / "built-in.json"), MoreScene::BUILT_IN_CATALOGUE);
}

}  // namespace
}  // namespace tess
