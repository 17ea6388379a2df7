// The hint scenes reached the way a player reaches them: the hint screen of a failed level shows
// its lines and then opens the drawing that level asks for, with this run's variant on the easel,
// whose animation goes back to the game-over screen; a failed picture level opens one of the
// three places a picture piece was seen, chosen afresh each time, for two seconds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MorningSceneTest.h"
#include "platform/engine/SceneManager.h"

namespace tess::test {
namespace {

class HintScenesTest : public MorningSceneTest {
 protected:
  // Fails nothing itself: the game state points at the failed row, as the game-over screen
  // leaves it, and the hint screen opens.
  void openHintFor(const std::string& failedScene) {
    game().setCurrentLevelID(rowOf(failedScene));
    SceneManager::LoadScene("Hint");
    run(2);
    ASSERT_EQ(SceneManager::activeSceneName(), "Hint");
  }
  // Steps frames until the scene is active; the frames it took, or -1 after the limit.
  int runUntilScene(const std::string& scene, int limit) {
    for (int frames = 0; frames < limit; ++frames) {
      if (SceneManager::activeSceneName() == scene) return frames;
      run(1);
    }
    return -1;
  }
};

struct DrawingHintCase {
  const char* failed;  // the failed level
  const char* hint;    // the drawing-hint scene it leads to
  int slot;
  int variants;
};

void PrintTo(const DrawingHintCase& c, std::ostream* out) {
  *out << c.failed;
}

class DrawingHintTest : public HintScenesTest,
                        public ::testing::WithParamInterface<DrawingHintCase> {};

TEST_P(DrawingHintTest, TheHintOpensTheDrawingOfThisRunAndReturnsToTheGameOverScreen) {
  const DrawingHintCase& c = GetParam();
  for (int v = 0; v < c.variants; ++v) {
    game().drawState[static_cast<std::size_t>(c.slot)] = v;
    openHintFor(c.failed);
    // The lines of the hint first (two seconds each, the bridge has three), then the drawing.
    ASSERT_GE(runUntilScene(c.hint, 12 * 60), 0) << c.failed << " did not lead to " << c.hint;
    run(30);
    GameObject* root = find(c.hint);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(animator(c.hint), nullptr);
    EXPECT_EQ(animator(c.hint)->GetInteger("DrawId"), v);
    for (int k = 0; k < c.variants; ++k) {
      GameObject* drawing = find(std::string(c.hint) + "/Easel/Drawing" + std::to_string(k));
      ASSERT_NE(drawing, nullptr);
      EXPECT_EQ(drawing->activeInHierarchy(), k == v) << c.hint << " drawing " << k;
    }
    // The drawing stays a few seconds, then the game-over screen opens again.
    const int shown = runUntilScene("GameOver", 10 * 60);
    EXPECT_GE(shown, 2 * 60) << "the drawing was hardly shown";
    ASSERT_GE(shown, 0) << c.hint << " did not return to the game-over screen";
    EXPECT_EQ(game().gameOverType, 0);
    EXPECT_TRUE(game().hintHasShown);
  }
}

INSTANTIATE_TEST_SUITE_P(HintScenes, DrawingHintTest,
                         ::testing::Values(DrawingHintCase{"SceneDrag0", "HintSceneDrag0", 0, 2},
                                           DrawingHintCase{"Rain", "HintRain", 1, 3},
                                           DrawingHintCase{"Bicycle2", "HintTunnel", 2, 3},
                                           DrawingHintCase{"Bridge", "HintStars", 3, 3},
                                           DrawingHintCase{"Wash", "HintWash", 4, 6},
                                           DrawingHintCase{"Clothing", "HintClothing", 5, 4},
                                           DrawingHintCase{"SceneHands", "HintHands", 6, 2}),
                         [](const auto& info) { return std::string(info.param.failed); });

// A drawing the run never showed (a level opened on its own) leaves the easel empty and still
// leads back.
TEST_F(HintScenesTest, ADrawingNotSeenInThisRunShowsAnEmptySheet) {
  game().drawState[1] = -1;
  openHintFor("Rain");
  ASSERT_GE(runUntilScene("HintRain", 6 * 60), 0);
  run(30);
  for (int k = 0; k < 3; ++k)
    EXPECT_FALSE(find("HintRain/Easel/Drawing" + std::to_string(k))->activeInHierarchy());
  EXPECT_GE(runUntilScene("GameOver", 10 * 60), 0);
}

// The picture level's hint: one of three places, drawn each time; each is shown two seconds.
TEST_F(HintScenesTest, TheFailedPictureLevelShowsOneOfThreePlacesForTwoSeconds) {
  const std::set<std::string> places = {"HintWork0", "HintLetter", "HintTube"};
  std::set<std::string> seen;
  for (int attempt = 0; attempt < 24 && seen.size() < places.size(); ++attempt) {
    openHintFor("Picture");
    std::string place;
    for (int frames = 0; frames < 6 * 60 && place.empty(); ++frames) {
      run(1);
      if (places.count(SceneManager::activeSceneName())) place = SceneManager::activeSceneName();
    }
    ASSERT_FALSE(place.empty()) << "the picture hint opened no place";
    seen.insert(place);
    const int shown = runUntilScene("GameOver", 6 * 60);
    EXPECT_NEAR(shown, 2 * 60, 3) << place;
  }
  EXPECT_EQ(seen, places);
}

// A level whose answer needs no drawing goes straight back after its lines.
TEST_F(HintScenesTest, AFailedLevelWithoutADrawingGoesStraightBack) {
  openHintFor("Kitchen");
  const int frames = runUntilScene("GameOver", 10 * 60);
  ASSERT_GE(frames, 0);
  for (const auto& e : events("scene_loaded")) EXPECT_NE(e["scene"], "HintSceneDrag0");
}

}  // namespace
}  // namespace tess::test
