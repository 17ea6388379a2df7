// The ride home played from its real scenes: the bicycle steered by taps down the road to the
// finish (and lost off the road), the vehicle out of the tunnel picked from the drawing, and the
// bridge, where the boy goes home, the lamp comes on and the drawing's star is picked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MovingLevelTest.h"
#include "levels/BicycleBridge.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"

namespace tess::test {
namespace {

// The helpers look the bicycle up by path at each call and dereference the result unchecked, so
// call them only while the scene "Bicycle" is open.
class BicycleTest : public MovingLevelTest {
 protected:
  Bicycle& ride() { return *find("Bicycle")->GetComponent<Bicycle>(); }
  GameObject& bike() { return *find("Bicycle/Bike"); }
  // A point of the grass beside the road, where a touch meets nothing.
  void tapGrass() { press(150.0f, 1000.0f, 1); }
  // A player turns the bicycle back when it drifts towards the trees; true when it did.
  bool steer() {
    const float x = bike().transform().position().x;
    // Outward means past half a unit on the side the bicycle is already heading for: at x = 0.8 a
    // _rotate of 0.3 is outward, while -0.3 is already bringing it back and a touch would turn it
    // the wrong way.
    const bool outward =
        (x > 0.5f && ride()._rotate > 0.0f) || (x < -0.5f && ride()._rotate < 0.0f);
    if (outward) pressOn(bike(), 1);
    return outward;
  }
};

class BicycleWinTest : public BicycleTest, public ::testing::WithParamInterface<float> {};

TEST_P(BicycleWinTest, SteeringBetweenTheTreesReachesTheFinish) {
  openAt("Bicycle", GetParam());
  int taps = 0;
  int turns = 0;
  // At most 1800 passes, left early by a win or a loss, so a ride that goes wrong fails at the
  // check below instead of hanging.
  for (int frame = 0; frame < 60 * 30 && wins() == 0 && events("game_over").empty(); ++frame) {
    // A touch comes on passes 0, 12, 24 and so on. The one on pass 0 matters because the bicycle
    // does not ride forward before its first touch.
    if (frame % 12 != 0) {
      run(1);
      continue;
    }
    // Turning back when it drifts towards the trees, else just speeding up.
    if (steer()) {
      ++turns;
    } else {
      tapGrass();
    }
    // Both kinds of touch are counted, since _tapCount is expected to rise for the grass as well
    // as for the bicycle.
    ++taps;
  }
  ASSERT_EQ(wins(), 1) << "after " << taps << " taps";
  EXPECT_TRUE(events("game_over").empty());
  EXPECT_GT(turns, 0);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(ride()._tapCount, taps);
  EXPECT_LT(bike().transform().position().z, 0.0f);
  run(90);
  EXPECT_EQ(SceneManager::activeSceneName(), "Bicycle2");
}

INSTANTIATE_TEST_SUITE_P(Bicycle, BicycleWinTest, ::testing::Values(0.0f, 1.0f),
                         [](const auto& info) {
                           return info.param > 0.5f ? "Hardest" : "Easiest";
                         });

TEST_F(BicycleTest, LeftToDriftTheBicycleLeavesTheRoadAndCostsOneHeart) {
  open("Bicycle");
  const int hearts = game().hp;
  for (int i = 0; i < 60 * 15 && events("game_over").empty(); ++i) run(1);
  ASSERT_EQ(events("game_over").size(), 1u);
  // Another 60 frames give a second "game_over" the chance to appear, and the GameOver scene the
  // time to open.
  run(60);
  EXPECT_EQ(events("game_over").size(), 1u) << "one lost ride, one heart";
  EXPECT_EQ(game().hp, hearts - 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(wins(), 0);
}

TEST_F(BicycleTest, EveryTouchSpeedsUpAndTheDriftDoublesAtTheTenth) {
  open("Bicycle");
  auto* body = bike().GetComponent<Rigidbody>();
  // Read before the first touch, as the base for the factors below. The sign is dropped because it
  // only tells the side, and a touch on the bicycle flips it.
  const float drift = std::abs(ride()._rotate);
  EXPECT_FLOAT_EQ(body->velocity.z, 0.0f) << "no touch, no ride";
  tapGrass();
  run(1);
  EXPECT_FLOAT_EQ(body->velocity.z, -1.5f);
  EXPECT_FLOAT_EQ(std::abs(body->velocity.x), drift * 1.1f);
  for (int i = 0; i < 11; ++i) {
    // Turn back and forth to stay on the road.
    ASSERT_TRUE(pressOn(bike(), 1));
  }
  EXPECT_EQ(ride()._tapCount, 12);
  // A touch adds a tenth of the starting drift: one gives 1.1, ten give 2.0, and twelve would give
  // 2.2 but stay at the cap of 2.0. Forward speed meets no such cap here: 12 touches of 1.5 make
  // 18.
  EXPECT_FLOAT_EQ(std::abs(body->velocity.x), drift * 2.0f) << "twice the start, and no more";
  EXPECT_FLOAT_EQ(body->velocity.z, -18.0f);
  EXPECT_EQ(wrongTaps(), 0);
}

// The whole picture of the bicycle takes its taps: the grips of the handlebar lie outside its
// collider, which keeps to the frame, yet a tap there turns the drift; beside the picture a tap
// is a plain speed-up. Points in the picture's own units (its file: 240 x 260 at 100 a unit).
TEST_F(BicycleTest, TheWholePictureOfTheBicycleTakesItsTaps) {
  struct Case {
    const char* name;
    glm::vec2 local;
    bool turns;
  };
  for (const Case& c :
       {Case{"left grip", {-0.84f, -0.2f}, true}, Case{"right grip", {0.84f, -0.2f}, true},
        Case{"left hand", {-0.64f, -0.6f}, true}, Case{"head", {0.0f, 1.1f}, true},
        Case{"front wheel", {0.0f, -1.2f}, true},
        Case{"beside the handlebar", {1.5f, -0.2f}, false},
        Case{"above the head", {0.0f, 1.6f}, false}}) {
    SCOPED_TRACE(c.name);
    open("Bicycle");
    run(2);
    const int wrongBefore = wrongTaps();
    const glm::vec3 world = bike().transform().TransformPoint(glm::vec3(c.local, 0.0f));
    const glm::vec3 at = Camera::main()->WorldToScreenPoint(world);
    const float before = ride()._rotate;
    press(at.x, at.y, 1);
    EXPECT_EQ(ride()._rotate, c.turns ? -before : before);
    EXPECT_EQ(wrongTaps(), wrongBefore);
    EXPECT_EQ(ride()._tapCount, 1) << "every tap speeds the ride up";
  }
}

// The road's drawn kerbs stand where the ride is lost: just inside one the ride goes on, just
// past it the ride is lost.
TEST_F(BicycleTest, TheRideIsLostWhereTheKerbIsDrawn) {
  for (const char* kerb : {"Bicycle/KerbLeft", "Bicycle/KerbRight"}) {
    for (const float past : {-0.3f, 0.3f}) {
      SCOPED_TRACE(std::string(kerb) + (past > 0 ? " crossed" : " inside"));
      open("Bicycle");
      run(1);
      const size_t oversBefore = events("game_over").size();
      const int lossesBefore = losses();
      const float x = find(kerb)->transform().position().x;
      const float outward = x < 0.0f ? -1.0f : 1.0f;
      ride()._rotate = 0.0f;
      glm::vec3 p = bike().transform().position();
      p.x = x + outward * past;
      bike().transform().setPosition(p);
      run(2);
      EXPECT_EQ(events("game_over").size() - oversBefore, past > 0 ? 1u : 0u);
      EXPECT_EQ(losses() - lossesBefore, past > 0 ? 1 : 0);
    }
  }
}

TEST_F(BicycleTest, ATapOnATreeIsAWrongTap) {
  open("Bicycle");
  GameObject* tree = waitFor(
      [&]() -> GameObject* {
        // Steering goes on during the wait, since an untouched bicycle could leave the road and
        // end the level before a tree qualifies. These touches raise _tapCount, which is why it is
        // read afresh below.
        steer();
        for (const auto& root : SceneManager::GetActiveScene()->roots()) {
          if ((root->name() == "TreeLeft" || root->name() == "TreeRight") &&
              root->activeInHierarchy() && onScreen(*root) &&
              root->transform().position().z > 5.0f) {
            return root.get();
          }
        }
        return nullptr;
      },
      60 * 6);
  ASSERT_NE(tree, nullptr);
  const int steered = ride()._tapCount;
  ASSERT_TRUE(pressOn(*tree, 1));
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_EQ(ride()._tapCount, steered + 1) << "it still counts for the ride";
}

// ---- "Bicycle2"

struct PickCase {
  // Stored in drawState before the scene opens; -1 stands for no drawing seen, and then "Car2" is
  // expected to win, as for variant 2.
  int variant;
  const char* right;  // the candidate the drawing showed
  const char* wrong;  // one it did not
};

class Bicycle2Test : public MovingLevelTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Bicycle2Test, TheDrawnVehicleWinsAndAnotherLoses) {
  const PickCase& c = GetParam();
  for (float difficulty : {0.0f, 1.0f}) {
    game().drawState[Bicycle2::DRAWING] = c.variant;
    openAt("Bicycle2", difficulty);
    // The two difficulties share one test, so the win is measured as a rise from here and not as a
    // total.
    const int won = wins();
    tap(std::string("Bicycle2/Choice/") + c.right);
    EXPECT_EQ(wins(), won + 1) << c.right;
    EXPECT_TRUE(animator("Bicycle2")->GetBool("NextLevel"));
    run(120);
    EXPECT_EQ(SceneManager::activeSceneName(), "Text") << "the story text after the ride";
  }

  game().drawState[Bicycle2::DRAWING] = c.variant;
  open("Bicycle2");
  const int hearts = game().hp;
  tap(std::string("Bicycle2/Choice/") + c.wrong);
  EXPECT_EQ(losses(), 1);
  EXPECT_TRUE(find(std::string("Bicycle2/Wrong") + c.wrong)->activeSelf())
      << "the wrong pick marked";
  EXPECT_FALSE(find("Main Camera")->GetComponent<LightShafts>()->enabled());
  run(150);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(game().hp, hearts - 1);
}

// The suffix is the variant plus one because a test name cannot hold a minus sign: -1 becomes
// Variant0 and 2 becomes Variant3.
INSTANTIATE_TEST_SUITE_P(
    Bicycle2, Bicycle2Test,
    ::testing::Values(PickCase{0, "Bicycle", "Car"}, PickCase{1, "Car", "Car2"},
                      PickCase{2, "Car2", "Bicycle"}, PickCase{-1, "Car2", "Car"}),
    [](const auto& info) { return "Variant" + std::to_string(info.param.variant + 1); });

// ---- "Bridge"

class BridgeTest : public MovingLevelTest {
 protected:
  Bridge& level() { return *find("Bridge")->GetComponent<Bridge>(); }
  // Sends the boy home, lights the lamp and waits for every star.
  void bringOutTheStars() {
    tap("Bridge/Boy");
    tap("Bridge/Lamp");
    EXPECT_EQ(animator("Bridge")->currentStateName(), "animStars");
    run(60 * 2 + 5 * 15 + 5);
    // An ASSERT leaves just this helper, not the calling test. By now 120 + 75 + 5 = 200 frames
    // have run; after 130 _starShown is still false, as a test below checks.
    ASSERT_TRUE(level()._starShown);
  }
};

TEST_F(BridgeTest, TheDrawnStarWinsAtEitherDifficulty) {
  for (int v : {0, 1, 2}) {
    for (float difficulty : {0.0f, 1.0f}) {
      game().drawState[Bridge::DRAWING] = v;
      openAt("Bridge", difficulty);
      bringOutTheStars();
      const int won = wins();
      tap("Bridge/Star" + std::to_string(Bridge::FIRST_DRAWN_STAR + v));
      EXPECT_EQ(wins(), won + 1) << "variant " << v;
      EXPECT_TRUE(animator("Bridge")->GetBool("NextLevel"));
      const int row = rowOf("Bridge");
      run(150);
      EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(row)]);
      EXPECT_GT(game().currentLevelID(), row);
    }
  }
}

TEST_F(BridgeTest, TheFirstTwoStarsAlwaysLose) {
  for (int star : {0, 1}) {
    game().drawState[Bridge::DRAWING] = 0;
    open("Bridge");
    bringOutTheStars();
    const int lost = losses();
    const int wrong = wrongTaps();
    tap("Bridge/Star" + std::to_string(star));
    EXPECT_EQ(losses(), lost + 1);
    EXPECT_EQ(wrongTaps(), wrong + 1) << "the wrong star is a wrong tap too";
    EXPECT_FALSE(find("Main Camera")->GetComponent<LightShafts>()->enabled());
    run(150);
    EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  }
}

TEST_F(BridgeTest, TheStarsComeOnlyOnceTheBoyIsGoneAndTheLampIsOn) {
  open("Bridge");
  tap("Bridge/Lamp");
  tap("Bridge/Lamp");
  EXPECT_EQ(wrongTaps(), 1) << "the lit lamp takes no touch";
  EXPECT_EQ(animator("Bridge")->currentStateName(), "LampOn");
  // 240 frames is longer than the 200 that bring out the stars once both conditions hold, so a
  // missing star here means the boy is holding them back.
  run(60 * 4);
  EXPECT_FALSE(find("Bridge/Star0")->activeSelf());
  tap("Bridge/Boy");
  EXPECT_EQ(animator("Bridge")->currentStateName(), "animStars");
  // During the reveal a touch is for the boy and the lamp, who are done: a wrong tap.
  run(60 * 2 + 10);
  EXPECT_TRUE(find("Bridge/Star0")->activeSelf());
  EXPECT_FALSE(level()._starShown);
  // Star0 would lose the level if picks were open; before _starShown it costs a wrong tap, the
  // second after the one on the lit lamp.
  tap("Bridge/Star0");
  EXPECT_EQ(losses(), 0);
  EXPECT_EQ(wrongTaps(), 2);
}

TEST_F(BridgeTest, AStarWithItsBoxOffIsPassedOver) {
  game().drawState[Bridge::DRAWING] = 2;
  open("Bridge");
  bringOutTheStars();
  // Star4 loses its box after the reveal, so the touch falls where a star is seen but has nothing
  // to meet: neither a win nor a loss.
  find("Bridge/Star4")->GetComponent<BoxCollider2D>()->setEnabled(false);
  tap("Bridge/Star4");
  EXPECT_EQ(wins(), 0);
  EXPECT_EQ(losses(), 0);
  EXPECT_EQ(wrongTaps(), 1);
}

}  // namespace
}  // namespace tess::test
