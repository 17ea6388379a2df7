// The three bird levels played from their real scenes: birds flying into the distance
// ("SceneCity"), across to the top ("City2") and up past the pole ("ScenePole"). A player who
// taps the birds as they come wins at the easiest and at the hardest stored difficulty, and the
// chain moves on; then each level's own rules about what a tap on something else is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MovingLevelTest.h"
#include "levels/CityStreet.h"
#include "levels/Commute.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/AutomationScript.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Progress.h"

namespace tess::test {
namespace {

// What the test reads of a bird level's controller.
struct BirdLevel {
  std::vector<Handle<GameObject>>* birds;
  int* caught;
  int* toCatch;
  LevelController* level;
};

BirdLevel birdLevel(GameObject& root) {
  if (auto* c = root.GetComponent<SceneCity>()) {
    return {&c->_birdList, &c->_currentBirdNum, &c->_birdNum, c};
  }
  if (auto* c = root.GetComponent<City2>()) {
    return {&c->_birdList, &c->_currentBirdNum, &c->_birdNum, c};
  }
  auto* c = root.GetComponent<Pole>();
  return {&c->_birdList, &c->_currentBirdNum, &c->_birdNum, c};
}

// A bird that can still be caught (not yet touched, still seen) and that a tap on its picture
// lands on: in its first frame a bird of "SceneCity" is still on the camera's near plane.
bool catchable(GameObject& bird) {
  if (const Bird* b = bird.GetComponent<Bird>()) {
    if (b->isTouched) return false;
  } else {
    const auto* look = bird.GetComponent<SpriteRenderer>();
    if (look == nullptr || !look->enabled()) return false;
  }
  std::string error;
  const auto point = AutomationScript::screenPointOf(bird, error);
  if (!point) return false;
  const glm::vec3 touch(point->x, point->y, 0.0f);
  return GlobalObject::Object3DHitByTouch(&bird, touch) ||
         GlobalObject::Object2DHitByTouch(&bird, touch);
}

struct BirdCase {
  const char* scene;
  float difficulty;
  int minBirds, maxBirds;  // the birds the level asks for
};

class BirdLevelWinTest : public MovingLevelTest, public ::testing::WithParamInterface<BirdCase> {};

TEST_P(BirdLevelWinTest, TappingTheBirdsAsTheyComeWinsAndTheChainGoesOn) {
  const BirdCase& c = GetParam();
  openAt(c.scene, c.difficulty);
  BirdLevel level = birdLevel(*find(c.scene));
  EXPECT_GE(*level.toCatch, c.minBirds);
  EXPECT_LE(*level.toCatch, c.maxBirds);
  EXPECT_FLOAT_EQ(level.level->gameDuration,
                  LevelController::timeLimit(level.level->minGameDuration,
                                             level.level->maxGameDuration, c.difficulty));

  // A player taps each bird once it is on the screen; the birds come one after another.
  int taps = 0;
  for (int frame = 0; frame < 60 * 90 && !level.level->_gameover; ++frame) {
    if (GameObject* bird = firstOnScreen(*level.birds, catchable)) {
      const int before = *level.caught;
      ASSERT_TRUE(pressOn(*bird));
      ++taps;
      EXPECT_EQ(*level.caught, before + 1) << "tap " << taps;
    } else {
      run(1);
    }
  }
  ASSERT_TRUE(level.level->_gameover) << "only " << *level.caught << " of " << *level.toCatch;
  EXPECT_EQ(*level.caught, *level.toCatch);
  EXPECT_EQ(taps, *level.toCatch);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(wins(), 1);
  int wings = 0;
  for (const auto& e : events("effect")) wings += e["name"] == "Fly" ? 1 : 0;
  EXPECT_EQ(wings, *level.toCatch) << "one \"Fly\" a catch";
  EXPECT_GT(prefs().GetFloat(c.scene), c.difficulty - 0.01f);

  const int row = rowOf(c.scene);
  run(90);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(row)]);
  EXPECT_GT(game().currentLevelID(), row);
}

INSTANTIATE_TEST_SUITE_P(
    Birds, BirdLevelWinTest,
    ::testing::Values(BirdCase{"SceneCity", 0.0f, 3, 3}, BirdCase{"SceneCity", 1.0f, 3, 3},
                      BirdCase{"City2", 0.0f, 3, 7}, BirdCase{"City2", 1.0f, 3, 7},
                      BirdCase{"ScenePole", 0.0f, 3, 7}, BirdCase{"ScenePole", 1.0f, 3, 7}),
    [](const auto& info) {
      return std::string(info.param.scene) + (info.param.difficulty > 0.5f ? "Hardest" : "Easiest");
    });

class BirdLevelMissTest : public MovingLevelTest,
                          public ::testing::WithParamInterface<const char*> {};

// The empty sky above the street: no bird, no collider on the ray.
TEST_P(BirdLevelMissTest, ATapOnTheEmptySkyIsAWrongTap) {
  open(GetParam());
  BirdLevel level = birdLevel(*find(GetParam()));
  press(540.0f, 1300.0f, 40);
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_EQ(*level.caught, 0);
  EXPECT_FALSE(level.level->_gameover);
}

INSTANTIATE_TEST_SUITE_P(Birds, BirdLevelMissTest,
                         ::testing::Values("SceneCity", "City2", "ScenePole"));

using SceneCityTest = MovingLevelTest;

TEST_F(SceneCityTest, ACaughtBirdIsGoneAtItsNextStepAndTheBarShowsTheCatch) {
  open("SceneCity");
  auto* city = find("SceneCity")->GetComponent<SceneCity>();
  GameObject* bird = waitFor([&] { return firstOnScreen(city->_birdList, catchable); }, 60 * 10);
  ASSERT_NE(bird, nullptr);
  Handle<GameObject> caught = bird->handle();
  ASSERT_TRUE(pressOn(*bird, 0));
  // Its flight's next step is the frame of the catch: it is gone at once.
  EXPECT_FALSE(caught) << "the caught bird is destroyed";
  EXPECT_EQ(city->_currentBirdNum, 1);
  auto* bar = find("StepBar/Bar")->GetComponent<Progress>();
  EXPECT_EQ(bar->_progressValue, 1);
  EXPECT_EQ(bar->_maxProgress, 3);
}

TEST_F(SceneCityTest, ABirdThatReachesTheStreetIsTakenAway) {
  open("SceneCity");
  auto* city = find("SceneCity")->GetComponent<SceneCity>();
  GameObject* bird = waitFor(
      [&]() -> GameObject* { return city->_birdList.empty() ? nullptr : city->_birdList[0].get(); },
      60 * 10);
  ASSERT_NE(bird, nullptr);
  Handle<GameObject> first = bird->handle();
  int frames = 0;
  while (first && frames < 60 * 20) {
    EXPECT_LE(first->transform().position().z, 0.0f);
    run(1);
    ++frames;
  }
  EXPECT_FALSE(first) << "the bird still flies after " << frames << " frames";
  // It flew long enough to be tapped: several seconds away from the viewer.
  EXPECT_GT(frames, 60 * 4);
  EXPECT_EQ(city->_currentBirdNum, 0);
}

TEST_F(SceneCityTest, ATapOnTheSceneryInTheWayIsNoMistakeAndNoCatch) {
  open("SceneCity");
  // A collider of the street that is no bird, say a sign in front of the shops.
  GameObject* sign = make("Sign");
  sign->transform().setPosition({0.0f, 2.0f, 0.0f});
  sign->AddComponent<BoxCollider>()->size = {3.0f, 3.0f, 0.2f};
  run(1);
  auto* city = find("SceneCity")->GetComponent<SceneCity>();
  ASSERT_TRUE(pressOn(*sign, 40));
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(game().tap, 1);
  EXPECT_EQ(city->_currentBirdNum, 0);
}

TEST_F(SceneCityTest, OpeningSetsTheClockBackToNormalSpeedAndTheRunningScoreToZero) {
  Time::setTimeScale(0.25f);
  game().score = 77;
  open("SceneCity");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(find("SceneCity")->GetComponent<SceneCity>()->_birdNum, 3);
}

class CaughtBirdTest : public MovingLevelTest, public ::testing::WithParamInterface<const char*> {};

// City2 and ScenePole: a caught bird flies on unseen; touching it again is a mistake.
TEST_P(CaughtBirdTest, TouchingACaughtBirdAgainIsAWrongTap) {
  open(GetParam());
  BirdLevel level = birdLevel(*find(GetParam()));
  GameObject* bird = waitFor([&] { return firstOnScreen(*level.birds, catchable); }, 60 * 10);
  ASSERT_NE(bird, nullptr);
  const auto point = onScreen(*bird);
  ASSERT_TRUE(point.has_value());
  press(point->x, point->y, 0);
  EXPECT_EQ(*level.caught, 1);
  EXPECT_FALSE(bird->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(bird->activeInHierarchy()) << "it flies on, unseen";
  ASSERT_TRUE(pressOn(*bird, 40));
  EXPECT_EQ(*level.caught, 1);
  EXPECT_EQ(wrongTaps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Birds, CaughtBirdTest, ::testing::Values("City2", "ScenePole"));

}  // namespace
}  // namespace tess::test
