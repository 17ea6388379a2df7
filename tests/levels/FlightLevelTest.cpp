// The flight into the sun played from its real scene: the bird circles, a tap while its arrow is
// lit sends it towards the sun until it arrives; a tap during a flight or on the empty sky is
// wrong; the arrival wins once, zooms into the sun and moves on; the sky wraps at its edges; the
// bird and the clouds are scaled by depth; the pause holds the bird; the guide shows the heading
// and, while the sun is out of view, a pointer to it.
#include <gtest/gtest.h>

#include <cmath>

#include "MorningSceneTest.h"
#include "levels/Flight.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "play/GameButtons.h"

namespace tess::test {
namespace {

class FlightTest : public MorningSceneTest {
 protected:
  void SetUp() override {
    MorningSceneTest::SetUp();
    open("SceneFly");
  }

  Fly& fly() { return *find("SceneFly")->GetComponent<Fly>(); }
  FlyGuide& guide() { return *find("SceneFly")->GetComponent<FlyGuide>(); }
  Transform& bird() { return find("SceneFly/Bird")->transform(); }
  glm::vec3 sun() { return find("SceneFly/Sun")->transform().position(); }
  bool aimShown() { return find("SceneFly/Bird/Heading/Aim")->activeInHierarchy(); }

  void pressBird() { press("SceneFly/Bird"); }

  // Plays as the guide tells a player: taps the bird whenever its arrow lights up, until the
  // bird is in the sun or the time is up. Returns the taps it took.
  int steerIntoSun(int maxFrames = 60 * 60) {
    int taps = 0;
    for (int f = 0; f < maxFrames && !fly()._gameover; ++f) {
      if (aimShown()) {
        pressBird();
        ++taps;
      } else {
        run(1);
      }
    }
    return taps;
  }

  float distanceToSun() {
    const glm::vec3 b = bird().position();
    return glm::length(glm::vec2(b.x - sun().x, b.y - sun().y));
  }
};

TEST_F(FlightTest, TheBirdStartsAroundTheSunFlyingAcrossTheLineToIt) {
  // The fade-in frames have moved it a little along its circle.
  EXPECT_NEAR(distanceToSun(), Fly::START_RADIUS, 1.0f);
  const glm::vec3 b = bird().position();
  const glm::vec2 toSun = glm::normalize(glm::vec2(sun().x - b.x, sun().y - b.y));
  const glm::vec3 up = bird().up();
  EXPECT_LT(std::abs(glm::dot(glm::vec2(up.x, up.y), toSun)), 0.6f) << "it does not aim at the sun";
  EXPECT_FALSE(fly()._Flying);
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneFly");
}

TEST_F(FlightTest, TheCameraFollowsTheBird) {
  for (int i = 0; i < 3; ++i) {
    run(50);
    const glm::vec3 cam = Camera::main()->transform().position();
    const glm::vec3 b = bird().position();
    // The camera moves in the frame step, the bird afterwards in its routine.
    EXPECT_NEAR(cam.x, b.x, 0.05f);
    EXPECT_NEAR(cam.y, b.y, 0.05f);
    EXPECT_FLOAT_EQ(cam.z, -10.0f);
  }
}

TEST_F(FlightTest, TappingWhileTheArrowIsLitFliesTheBirdIntoTheSun) {
  const int taps = steerIntoSun();
  ASSERT_TRUE(fly()._gameover) << "the bird did not reach the sun";
  EXPECT_LE(taps, 6);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(game().tap, taps);
  EXPECT_TRUE(fly().birdInSun());
  EXPECT_GT(PreferenceStore::instance().GetFloat("SceneFly"), 0.0f)
      << "the win raises the difficulty";
  EXPECT_EQ(events("level_won").size(), 1u);

  // The closing: three seconds zooming into the sun while the bird fades, then the next row.
  run(90);
  EXPECT_GT(find("SceneFly")->transform().localScale().x, 2.0f);
  EXPECT_FALSE(find("SceneFly/Bird/Heading")->activeInHierarchy());
  run(120);
  EXPECT_EQ(events("level_won").size(), 1u) << "frames in the sun do not win again";
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(rowOf("SceneFly"))]);
  EXPECT_NE(SceneManager::activeSceneName(), "SceneFly");
}

TEST_F(FlightTest, ATapDuringAFlightIsWrongAndDoesNotLengthenIt) {
  pressBird();
  ASSERT_TRUE(fly()._Flying);
  EXPECT_EQ(find("SceneFly/Bird")->GetComponent<Animator>()->currentStateName(), "animBirdFly");
  const glm::vec3 start = bird().position();
  run(10);
  pressBird();
  EXPECT_EQ(wrongTaps(), 1);
  run(60);
  EXPECT_FALSE(fly()._Flying) << "the flight lasts its one second";
  // One second of 0.045 steps, then a little circling.
  EXPECT_NEAR(glm::length(glm::vec2(bird().position() - start)), 61 * Fly::FLY_STEP, 0.3f);
  EXPECT_EQ(game().tap, 2);
}

TEST_F(FlightTest, ATapOnTheEmptySkyIsAWrongTap) {
  pressAt(40.0f, 400.0f);
  run(30);  // a wrong tap's shake takes the taps of the next 0.45 s
  pressAt(Screen::width() - 40.0f, 500.0f);
  EXPECT_EQ(wrongTaps(), 2);
  EXPECT_EQ(game().tap, 2);
  EXPECT_FALSE(fly()._Flying);
  EXPECT_FALSE(fly()._gameover);
}

TEST_F(FlightTest, AFlightClimbsIntoTheSkyAndTheCirclingSinksBack) {
  const float z0 = bird().position().z;
  pressBird();
  run(62);
  const float high = bird().position().z;
  EXPECT_NEAR(high, std::min(z0 + 61 * Fly::FLY_CLIMB, Fly::MAX_HEIGHT), 0.2f);
  run(100);
  // The slide state sinks the bird 0.005 every frame.
  EXPECT_NEAR(bird().position().z, high - 100 * 0.005f, 0.02f);
}

struct DepthCase {
  float z;
  float scale;
};

class FlightDepthTest : public FlightTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(FlightDepthTest, TheBirdIsScaledByItsDepth) {
  const DepthCase c = GetParam();
  glm::vec3 p = bird().position();
  bird().setPosition({p.x, p.y, c.z});
  run(1);
  EXPECT_NEAR(bird().localScale().x, c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Depths, FlightDepthTest,
                         ::testing::Values(DepthCase{20.0f, 0.2f}, DepthCase{-10.0f, 1.0f},
                                           DepthCase{0.0f, 0.6f}, DepthCase{40.0f, 0.2f}));

TEST_F(FlightTest, CloudsAreScaledByTheirDepthOnce) {
  for (const auto& cloud : find("SceneFly/Clouds")->children()) {
    const float z = cloud->transform().position().z;
    EXPECT_NEAR(cloud->transform().localScale().x, GlobalObject::p2s(z, -10.0f, 1, 3, 20), 1e-4f)
        << cloud->name();
  }
  EXPECT_NEAR(find("SceneFly/Clouds/Cloud0")->transform().localScale().x, 2.6f, 1e-4f);
}

TEST_F(FlightTest, TheBirdLeavingTheRightEdgeComesBackAtTheLeftAtTheSameHeight) {
  // Heading right, at the sky's right edge.
  bird().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
  bird().setPosition({21.98f, 3.0f, 0.0f});
  pressAt(Screen::width() / 2.0f, Screen::height() / 2.0f);
  ASSERT_TRUE(fly()._Flying);
  run(3);
  EXPECT_LT(bird().position().x, -21.0f);
  EXPECT_NEAR(bird().position().y, 3.0f, 0.01f);
}

TEST_F(FlightTest, ThePausedGameHoldsTheBirdEvenInFlight) {
  pressBird();
  ASSERT_TRUE(fly()._Flying);
  GameButtons::self->OnGamePaused();
  run(2);
  const glm::vec3 held = bird().position();
  run(300);
  EXPECT_EQ(bird().position(), held);
  EXPECT_TRUE(fly()._Flying);
  GameButtons::self->OnGameResumed();
  run(70);
  EXPECT_FALSE(fly()._Flying);
  EXPECT_NE(bird().position(), held);
}

TEST_F(FlightTest, TheLitArrowMeansTheBirdHeadsAtTheSun) {
  int lit = 0;
  for (int f = 0; f < 8 * 60; ++f) {
    run(1);
    EXPECT_EQ(aimShown(), guide().aimsAtSun()) << "frame " << f;
    if (aimShown()) ++lit;
  }
  // One turn of the circle passes the sun once, for about twelve degrees of it.
  EXPECT_GT(lit, 10);
  EXPECT_LT(lit, 30);
}

TEST_F(FlightTest, ThePointerShowsTheWayToASunOutOfView) {
  GameObject* pointer = find("SceneFly/SunPointer");
  // Far to the right of the sun: the sun is off the left edge.
  bird().setPosition({18.0f, 0.0f, 0.0f});
  run(1);
  ASSERT_TRUE(pointer->activeInHierarchy());
  const glm::vec3 cam = Camera::main()->transform().position();
  const glm::vec3 at = pointer->transform().position();
  EXPECT_LT(at.x, cam.x - 3.0f) << "it stands at the left edge";
  EXPECT_NEAR(at.y, cam.y, 1.0f);
  const glm::vec3 up = pointer->transform().up();
  EXPECT_NEAR(up.x, -1.0f, 0.05f) << "it points left, towards the sun";

  // Near the sun: no pointer.
  bird().setPosition({2.0f, 2.0f, 0.0f});
  run(1);
  EXPECT_FALSE(pointer->activeInHierarchy());
}

}  // namespace
}  // namespace tess::test
