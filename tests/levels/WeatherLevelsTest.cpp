// The rain and the snow played from their real scenes: the rain's memory pick of the drawing,
// the snowflake blown into the palms by taps (and lost on the ground), the rain drop and the boy
// who gets the umbrella while the umbrellas stream past, and the snow afterwards, which plays by
// itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "MovingLevelTest.h"
#include "collectibles/Unlock.h"
#include "levels/Interludes.h"
#include "levels/Weather.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace tess::test {
namespace {

// ---- "Rain"

struct RainCase {
  // Written into drawState before the scene opens. -1 stands for a state with no drawing kept, and
  // its right answer is the Phone, the same as for variant 2.
  int variant;
  const char* right;
  const char* wrong;
};

class RainTest : public MovingLevelTest, public ::testing::WithParamInterface<RainCase> {};

// The win is played at both ends of the difficulty range and then the loss once, all in one
// fixture. The draw state has to be set before each opening, because the level takes its right
// answer from it.
TEST_P(RainTest, TheDrawnThingWinsAndAnotherLoses) {
  const RainCase& c = GetParam();
  for (float difficulty : {0.0f, 1.0f}) {
    game().drawState[Rain::DRAWING] = c.variant;
    openAt("Rain", difficulty);
    // Taken afresh in each round, so the check asks for one more win whatever the round before
    // left in the count.
    const int won = wins();
    tap(std::string("Rain/Choice/") + c.right);
    EXPECT_EQ(wins(), won + 1) << c.right;
    EXPECT_EQ(wrongTaps(), 0);
    run(120);
    EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(rowOf("Rain"))]);
    // Only asks that the game has moved past the rain's row, not which row comes next.
    EXPECT_GT(game().currentLevelID(), rowOf("Rain"));
  }
  game().drawState[Rain::DRAWING] = c.variant;
  open("Rain");
  const int hearts = game().hp;
  tap(std::string("Rain/Choice/") + c.wrong);
  // Compared with 1 and not with a baseline, since the rounds above only won.
  EXPECT_EQ(losses(), 1);
  EXPECT_EQ(wrongTaps(), 0) << "a wrong pick loses, it is no wrong tap";
  run(150);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(game().hp, hearts - 1);
}

INSTANTIATE_TEST_SUITE_P(Rain, RainTest,
                         ::testing::Values(RainCase{0, "Boy", "Phone"}, RainCase{1, "Trunk", "Boy"},
                                           RainCase{2, "Phone", "Trunk"},
                                           RainCase{-1, "Phone", "Boy"}),
                         [](const auto& info) {
                           // Test names may hold no minus sign, so the variant is shifted by one:
                           // -1 becomes "Variant0" and 2 becomes "Variant3".
                           return "Variant" + std::to_string(info.param.variant + 1);
                         });

using RainCallTest = MovingLevelTest;

TEST_F(RainCallTest, TheBoysCallEndsAsTheSceneOpens) {
  open("Rain");
  auto* call = find("Rain/Choice/Boy")->GetComponent<AudioSource>();
  // The playback position is still 0 on opening, so a position above 0 after sixty frames proves
  // that the sound was started in between.
  EXPECT_FLOAT_EQ(call->time(), 0.0f);
  run(60);
  EXPECT_GT(call->time(), 0.0f) << "the animation's OnHangUp played it";
}

// ---- "RainSnow"

class RainSnowTest : public MovingLevelTest {
 protected:
  RainSnow& level() { return *find("RainSnow")->GetComponent<RainSnow>(); }
  // Looked up again on each call and dereferenced without a check, so call it only while the
  // RainSnow scene is open.
  GameObject& snow() { return *find("RainSnow/Snow"); }
};

class RainSnowWinTest : public RainSnowTest, public ::testing::WithParamInterface<float> {};

TEST_P(RainSnowWinTest, TapsBlowTheSnowflakeIntoThePalms) {
  // A score other than 0 is needed here: the 0 expected after the win would otherwise prove
  // nothing.
  game().score = 42;
  openAt("RainSnow", GetParam());
  const glm::vec3 start = snow().transform().position();
  // Distance from the origin over the ground, with the height left out. The flake must start
  // between 5 and 9 units away; the extra 0.01 on each side takes up float rounding.
  const float r = std::sqrt(start.x * start.x + start.z * start.z);
  EXPECT_GE(r, 4.99f);
  EXPECT_LE(r, 9.01f);
  // A player taps anywhere, again and again, while the flake falls.
  for (int i = 0; i < 40 && wins() == 0 && losses() == 0; ++i) press(540.0f, 700.0f, 6);
  // The loop stops at the first win or loss, so exactly one win and no loss means that the taps
  // got the flake there before it landed.
  EXPECT_EQ(wins(), 1);
  EXPECT_EQ(losses(), 0);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(game().score, 0) << "the running score stays as the level found it, then the end";
  EXPECT_FALSE(linesWith("touchPos").empty());
}

INSTANTIATE_TEST_SUITE_P(RainSnow, RainSnowWinTest, ::testing::Values(0.0f, 1.0f),
                         [](const auto& info) {
                           // Names must be unique within a suite. A third difficulty would need
                           // its own name here, as 0.3 would be a second "Easiest".
                           return info.param > 0.5f ? "Hardest" : "Easiest";
                         });

TEST_F(RainSnowTest, WithoutATapTheFlakeReachesTheGroundAndALifeIsLost) {
  game().score = 42;
  open("RainSnow");
  EXPECT_EQ(game().score, 42) << "the level never writes the running score";
  const int hearts = game().hp;
  // Steps one frame at a time and stops at the first loss. The limit of 300 frames, five seconds,
  // turns a flake that never lands into a failed check instead of an endless loop.
  for (int i = 0; i < 60 * 5 && losses() == 0; ++i) run(1);
  EXPECT_EQ(losses(), 1);
  run(10);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(game().hp, hearts - 1);
}

TEST_F(RainSnowTest, ThePauseHoldsTheFlakeInTheAir) {
  open("RainSnow");
  tap("HUD/PauseButton");
  // Read after the tap on pause, because the flake may still fall during the frames before the
  // pause takes hold.
  const float height = snow().transform().position().y;
  run(60);
  EXPECT_FLOAT_EQ(snow().transform().position().y, height);
  tap("HUD/ResumeButton");
  // No extra frames are needed: the tap on resume runs frames itself, and the flake falls again in
  // those that follow the release.
  EXPECT_LT(snow().transform().position().y, height);
}

// ---- "RainSnow1"

class RainSnow1Test : public MovingLevelTest {
 protected:
  RainSnow1& level() { return *find("RainSnow1")->GetComponent<RainSnow1>(); }
};

class RainSnow1WinTest : public RainSnow1Test, public ::testing::WithParamInterface<float> {};

TEST_P(RainSnow1WinTest, TheDropThenTheBoyWinsAndGivesHimTheUmbrella) {
  openAt("RainSnow1", GetParam());
  tap("RainSnow1/Drop");
  EXPECT_TRUE(animator("RainSnow1")->GetBool("SwitchToBoy"));
  EXPECT_FALSE(find("RainSnow1/Drop")->activeInHierarchy());
  // Two seconds at 60 frames a second, enough for the first umbrellas to appear.
  run(120);
  // The umbrellas stream past by now, none in the way of the boy.
  int umbrellas = 0;
  for (const auto& root : SceneManager::GetActiveScene()->roots()) {
    // Counts active objects at the top of the scene with exactly this name. Umbrellas placed under
    // a parent would not be found.
    umbrellas += root->name() == "Umbrella" && root->activeInHierarchy() ? 1 : 0;
  }
  EXPECT_GT(umbrellas, 0);
  tap("RainSnow1/Boy");
  EXPECT_EQ(wins(), 1);
  EXPECT_TRUE(find("RainSnow1/Boy/UmbrellaReveal")->GetComponent<Unlock>()->_showOnce);
  const auto grades = events("achievement");
  // Has to stop the test when the list is empty, since back() on an empty list is undefined.
  ASSERT_FALSE(grades.empty());
  EXPECT_EQ(grades.back()["name"], "ACH_UMBRELLA");
  // The tap took two thirds of a second: the scene ends a second after the win.
  EXPECT_FALSE(animator("RainSnow1")->GetBool("GotoNextLevel"));
  // The tap's 40 frames and these 60 make 100, which is past the 60 frames between the win and the
  // next scene.
  run(60);
  EXPECT_EQ(SceneManager::activeSceneName(), "RainSnow2");
}

INSTANTIATE_TEST_SUITE_P(RainSnow1, RainSnow1WinTest, ::testing::Values(0.0f, 1.0f),
                         [](const auto& info) {
                           return info.param > 0.5f ? "Hardest" : "Easiest";
                         });

TEST_F(RainSnow1Test, TheBoyWinsWithoutTheDropAndEveryLaterTapIsWrong) {
  open("RainSnow1");
  tap("RainSnow1/Boy");
  EXPECT_EQ(wins(), 1);
  // Still false, so the win did not come by way of the drop.
  EXPECT_FALSE(animator("RainSnow1")->GetBool("SwitchToBoy"));
  press(540.0f, 300.0f, 1);
  EXPECT_EQ(wrongTaps(), 1);
}

// The drop's picture faces the camera: one upright picture of one size on the screen as it bobs
// (drawn as a plain copy, not a tilted quad), while its collider bobs straight up and down where
// it always was.
TEST_F(RainSnow1Test, TheDropsPictureFacesTheCameraAndKeepsItsSizeWhileItBobs) {
  open("RainSnow1");
  GameObject* drop = find("RainSnow1/Drop");
  GameObject* look = find("RainSnow1/Drop/Look");
  Camera* camera = Camera::main();
  ASSERT_TRUE(drop != nullptr && look != nullptr && camera != nullptr);
  const auto* picture = look->GetComponent<SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  // Worked out once for all steps, which holds as long as the camera stands still during the test.
  const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
  // Scales -1..1 to pixels counted from the middle of the screen: on a width of 1080, x = 0.5
  // gives 270. No offset is added because only differences between corners matter.
  const glm::vec2 half(static_cast<float>(Screen::width()) * 0.5f,
                       static_cast<float>(Screen::height()) * 0.5f);
  // Empty in the first step, which has nothing to compare with. Later steps are compared with the
  // step just before.
  std::optional<glm::vec2> size;
  float lowest = 100.0f, highest = -100.0f;
  for (int step = 0; step < 20; ++step) {
    // Screen pixels of the corners: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> p;
    const auto corners = picture->worldCorners();
    for (size_t i = 0; i < 4; ++i) {
      const glm::vec4 c = viewProjection * glm::vec4(corners[i], 1.0f);
      // The division by w applies the perspective; without it the corners would not be in screen
      // proportions.
      p[i] = glm::vec2(c.x, c.y) / c.w * half;
    }
    // Level bottom and top edges and plumb sides make an upright rectangle. A tilted quad seen in
    // perspective would break at least one of these four.
    EXPECT_NEAR(p[0].y, p[1].y, 0.01f);
    EXPECT_NEAR(p[3].y, p[2].y, 0.01f);
    EXPECT_NEAR(p[0].x, p[3].x, 0.01f);
    EXPECT_NEAR(p[1].x, p[2].x, 0.01f);
    EXPECT_GT(p[1].x, p[0].x) << "not seen mirrored: the picture's flip mirrors it";
    // One width and one height are enough, as the checks above have shown that opposite edges
    // agree.
    const glm::vec2 shown(p[1].x - p[0].x, p[3].y - p[0].y);
    if (size) {
      EXPECT_NEAR(shown.x, size->x, 0.05f);
      EXPECT_NEAR(shown.y, size->y, 0.05f);
    }
    size = shown;
    const glm::vec3 at = drop->transform().position();
    EXPECT_FLOAT_EQ(at.x, 1.2f);
    EXPECT_FLOAT_EQ(at.z, 10.0f);
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
    run(5);
  }
  // The drop has to cross at least 0.2 units between its lowest and highest point; otherwise a
  // drop that never moved would pass the size checks too.
  EXPECT_LT(lowest, 3.1f);
  EXPECT_GT(highest, 3.3f);
}

TEST_F(RainSnow1Test, ATapOnTheStreetIsAWrongTap) {
  open("RainSnow1");
  press(540.0f, 300.0f, 40);
  // A press that hits nothing counts once, not once for each frame that it lasts.
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_EQ(wins(), 0);
}

// ---- "RainSnow2"

using RainSnow2Test = MovingLevelTest;

TEST_F(RainSnow2Test, TheSnowPlaysByItselfAndAnyTapIsWrong) {
  open("RainSnow2");
  ASSERT_NE(find("RainSnow2")->GetComponent<RainSnow2>(), nullptr);
  press(540.0f, 900.0f, 40);
  EXPECT_EQ(wrongTaps(), 1);
  const int row = rowOf("RainSnow2");
  // Seven seconds without another touch: the wrong tap above neither stops the level nor keeps it
  // from being completed.
  run(60 * 7);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(row)]);
  EXPECT_EQ(game().currentLevelID(), rowOf("SceneHands"));
}

}  // namespace
}  // namespace tess::test
