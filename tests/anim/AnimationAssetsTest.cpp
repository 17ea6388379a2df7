// Every controller, clip and timeline of the game's assets loads, with every state, parameter,
// hook, field and event method it names known.
#include "AnimTestSupport.h"

#include <algorithm>

#include "platform/anim/TimelineAsset.h"

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

using AnimationAssets = AnimTest;

// The resource paths of the files under dir ending in the suffix.
std::vector<std::string> resourcesEndingIn(const fs::path& dir, const std::string& suffix) {
  std::vector<std::string> found;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string rel = fs::relative(entry.path(), dir).generic_string();
    if (entry.is_regular_file() && rel.size() > suffix.size() &&
        rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
      found.push_back(rel.substr(0, rel.size() - suffix.size()));
  }
  return found;
}

template <class R>
void expectAllLoad(const fs::path& resources, const std::string& suffix) {
  for (const auto& path : resourcesEndingIn(resources, suffix)) {
    SCOPED_TRACE(path + suffix);
    EXPECT_TRUE(Resources::Load<R>(path));
  }
}

TEST_F(AnimationAssets, EveryAnimationFileOfTheGameLoads) {
  const fs::path resources = Paths::assetsDir() / "resources";
  expectAllLoad<AnimatorController>(resources, ".controller.json");
  expectAllLoad<AnimationClip>(resources, ".anim.json");
  expectAllLoad<TimelineAsset>(resources, ".timeline.json");
  EXPECT_EQ(linesWith("couldn't be loaded"), 0u);
}

TEST_F(AnimationAssets, TheCheckFindsTheTestFiles) {
  // The same walk over this folder's data finds its good and broken controllers.
  const auto found =
      resourcesEndingIn(fs::path(TESS_TEST_DATA_DIR) / "resources", ".controller.json");
  EXPECT_NE(std::find(found.begin(), found.end(), "Anim/Door"), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), "Anim/BrokenValue"), found.end());
}

}  // namespace
}  // namespace tess::testing
