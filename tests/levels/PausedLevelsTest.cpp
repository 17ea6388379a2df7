// A paused level holds still: nothing of the levels that move things a step every frame (the
// trees along the road, a balloon in flight, the swinging cranes, the circling bird, the train,
// the girl in the crowd, the falling snow) moves while the game is paused. A level left while it
// is paused, won or lost, leaves the game's time running in the scene that follows: the next
// level fades in, and the game-over screen's Continue leads back to the level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MovingLevelTest.h"
#include "framework/SceneFadeInOut.h"
#include "levels/Keepsake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "play/GameButtons.h"
#include "screens/GameOverScene.h"

namespace tess::test {
namespace {

class PausedLevelTest : public MovingLevelTest {
 public:
  using MovingLevelTest::pressOn;

  struct Pose {
    std::string path;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };

  // Every object of the loaded level as it stands now, by identity (copies share their name).
  static std::map<const GameObject*, Pose> poses() {
    std::map<const GameObject*, Pose> all;
    Scene* scene = SceneManager::GetActiveScene();
    if (scene == nullptr) return all;
    for (const auto& root : scene->roots()) {
      root->visit([&all](GameObject& o) {
        const Transform& t = o.transform();
        all[&o] = {o.path(), t.position(), t.rotation(), t.localScale()};
        return true;
      });
    }
    return all;
  }

  // What moved (or came or went) between two looks, one line each.
  static std::string changes(const std::map<const GameObject*, Pose>& before,
                             const std::map<const GameObject*, Pose>& after) {
    std::ostringstream out;
    const auto near = [](const glm::vec3& a, const glm::vec3& b) {
      return glm::length(a - b) < 1e-5f;
    };
    for (const auto& [object, was] : before) {
      const auto now = after.find(object);
      if (now == after.end()) {
        out << was.path << " went\n";
      } else if (!near(was.position, now->second.position) || !near(was.scale, now->second.scale) ||
                 std::abs(glm::dot(was.rotation, now->second.rotation)) < 1.0f - 1e-6f) {
        out << was.path << " moved (" << was.position.x << ", " << was.position.y << ", "
            << was.position.z << " to " << now->second.position.x << ", " << now->second.position.y
            << ", " << now->second.position.z << ")\n";
      }
    }
    for (const auto& [object, now] : after)
      if (before.count(object) == 0) out << now.path << " came\n";
    return out.str();
  }

  static SceneFadeInOut* fader() {
    Scene* scene = SceneManager::GetActiveScene();
    if (scene == nullptr) return nullptr;
    for (const auto& root : scene->roots())
      if (auto* f = root->GetComponentInChildren<SceneFadeInOut>()) return f;
    return nullptr;
  }

  void pause() {
    ASSERT_NE(GameButtons::self.get(), nullptr);
    GameButtons::self->OnGamePaused();
    ASSERT_TRUE(game().isPaused);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
  }

  // Steps until the loaded scene is another one; its name, or "" when none came.
  std::string runUntilLeft(const std::string& scene, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      run(1);
      if (SceneManager::activeSceneName() != scene) return SceneManager::activeSceneName();
    }
    return "";
  }
};

struct PauseCase {
  const char* scene;
  int framesBefore;  // frames the level runs before the pause, so its motion is under way
  // What the player does first (may be empty).
  std::function<void(PausedLevelTest&)> start;
};

void releaseABalloon(PausedLevelTest& t) {
  GameObject* root = SceneManager::GetActiveScene()->Find("Balloon");
  ASSERT_NE(root, nullptr);
  auto* level = root->GetComponent<Balloon>();
  ASSERT_NE(level, nullptr);
  for (int i = 0; i < static_cast<int>(level->_balloonList.size()); ++i) {
    if (i == level->_bollon0 || i == level->_bollon1) continue;
    ASSERT_TRUE(t.pressOn(*level->_balloonList[static_cast<size_t>(i)].get(), 1));
    return;
  }
}

const std::vector<PauseCase>& pauseCases() {
  static const std::vector<PauseCase> cases = {
      {"Bicycle", 150, {}},  // the trees come down the road from the start
      {"Balloon", 0, releaseABalloon},
      {"Crane", 10, {}},           // the cranes swing from the start
      {"SceneFly", 10, {}},        // the bird circles from the start
      {"Tube", 150, {}},           // the train comes after two seconds
      {"ScenePassenger", 30, {}},  // the girl in the crowd and the passengers
      {"RainSnow", 30, {}},        // the snowflake falls
  };
  return cases;
}

class PausedLevels : public PausedLevelTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedLevels, NothingMovesWhilePausedAndAWinThenLeavesTimeRunning) {
  const PauseCase& c = GetParam();
  open(c.scene);
  if (c.start) c.start(*this);
  run(c.framesBefore);
  pause();
  // What the last running frame set in motion lands in the next (a camera following the bird, a
  // mover's step of the frame time already added); from then on nothing moves.
  run(2);
  const auto before = poses();
  run(120);
  EXPECT_EQ(changes(before, poses()), "") << "moved while paused";
  EXPECT_TRUE(events("game_over").empty());

  // Won while paused: the next scene opens with time running and fades in.
  SceneFadeInOut* ending = fader();
  ASSERT_NE(ending, nullptr);
  // Raised well after the fade-in, as a level's end comes, so the fade-out is done at once.
  ending->_timeElapsed = ending->fadeDuration;
  ending->sceneEnding = true;
  const std::string next = runUntilLeft(c.scene, 120);
  ASSERT_NE(next, "") << "the win leads on";
  EXPECT_FALSE(game().isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(game().isPlayingGame()) << "the run clock goes on";
  run(60);
  if (SceneFadeInOut* opening = fader()) {
    EXPECT_TRUE(opening->_hasStarted) << next;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PausedLevels, ::testing::ValuesIn(pauseCases()),
                         [](const auto& info) { return std::string(info.param.scene); });

// A ride lost while paused (the game-over screen opened as a tree meeting the bicycle opens it):
// the screen's time runs, and its Continue leads back to the ride.
TEST_F(PausedLevelTest, ARideLostWhilePausedCanBeContinued) {
  open("Bicycle");
  run(60);
  pause();
  const int hearts = game().hp;
  game().GameOverWithType(0);
  ASSERT_EQ(runUntilLeft("Bicycle", 10), "GameOver");
  EXPECT_FALSE(game().isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(game().hp, hearts - 1);
  run(30);
  ASSERT_NE(GameOverScene::self.get(), nullptr);
  Button* resume = GameOverScene::self->btnContinue.get();
  ASSERT_NE(resume, nullptr);
  resume->OnPointerClick();
  EXPECT_EQ(runUntilLeft("GameOver", 180), "Bicycle");
}

}  // namespace
}  // namespace tess::test
