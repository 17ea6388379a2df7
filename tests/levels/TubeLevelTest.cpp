// "Tube" played from its real scene: the train comes in at one unit a frame, the brake halves
// its speed, and the stop decides. A player who brakes six times and then waits for a carriage
// door to reach a yellow mark wins at the easiest and the hardest difficulty; one who stops it
// anywhere else loses a heart. The lead-in, the taps after the stop, the train coming round again
// and the noise that fades with the speed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MovingLevelTest.h"
#include "levels/Commute.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace tess::test {
namespace {

class TubeTest : public MovingLevelTest {
 protected:
  SceneTube& tube() { return *find("Tube")->GetComponent<SceneTube>(); }

  void brake() { ASSERT_TRUE(pressOn(*find("Tube/Brake"), 1)); }

  // How far the carriage door nearest to a platform door stands from it, as the player sees it.
  float nearestDoorGap() {
    SceneTube& t = tube();
    float best = std::numeric_limits<float>::max();
    for (const Handle<GameObject>& h : t._carriageList) {
      GameObject* c = h.get();
      const float door = c->GetComponent<BoxCollider2D>()->bounds().center.x;
      for (GameObject* gate : {t._gateLeft.get(), t._gateRight.get()}) {
        best = std::min(best, std::abs(door - gate->transform().position().x));
      }
    }
    return best;
  }

  // Brakes six times after the lead-in: the train creeps along at 1/64 unit a frame.
  void slowDown() {
    run(2 * 60 + 5);
    for (int i = 0; i < 6; ++i) {
      brake();
      run(8);
    }
    ASSERT_FLOAT_EQ(tube().speed, 1.0f / 64.0f);
  }
};

class TubeWinTest : public TubeTest, public ::testing::WithParamInterface<float> {};

TEST_P(TubeWinTest, StoppingWithADoorAtAMarkWinsAndTheChainGoesOn) {
  openAt("Tube", GetParam());
  EXPECT_EQ(tube()._carriageList.size(), 40u);
  slowDown();
  // Waits, as a player watches, for a door to come within a finger's width of a mark.
  int frames = 0;
  while (nearestDoorGap() > 0.1f && frames++ < 60 * 20) run(1);
  ASSERT_LE(nearestDoorGap(), 0.1f) << "no door reached a mark";
  brake();
  EXPECT_LE(tube().speed, SceneTube::STOPPED);
  EXPECT_FALSE(tube()._gameover) << "the doors fade in first";
  run(56);
  auto* gate = find("Tube/GateLeft")->GetComponent<SpriteRenderer>();
  EXPECT_GT(gate->color.a, 0.9f) << "the platform doors fade in over a second";
  EXPECT_EQ(wins(), 0);
  run(6);
  EXPECT_EQ(wins(), 1);
  EXPECT_EQ(losses(), 0);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_FALSE(linesWith("OK!!!").empty());
  const int row = rowOf("Tube");
  run(90);
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(row)]);
  EXPECT_GT(game().currentLevelID(), row);
}

INSTANTIATE_TEST_SUITE_P(Tube, TubeWinTest, ::testing::Values(0.0f, 1.0f), [](const auto& info) {
  return info.param > 0.5f ? "Hardest" : "Easiest";
});

TEST_F(TubeTest, StoppingBetweenTheMarksLosesAHeart) {
  open("Tube");
  slowDown();
  int frames = 0;
  while (nearestDoorGap() < 1.0f && frames++ < 60 * 20) run(1);
  const int hearts = game().hp;
  brake();
  run(62);
  EXPECT_EQ(losses(), 1);
  EXPECT_EQ(wins(), 0);
  EXPECT_FALSE(linesWith("Failed!!!").empty());
  run(10);
  EXPECT_EQ(game().hp, hearts - 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
}

TEST_F(TubeTest, TheBrakeInTheLeadInIsAWrongTapAndTheHeartGoesWhenTheTrainComes) {
  open("Tube");
  EXPECT_TRUE(find("Tube/HeartSpot")->activeSelf() || !game().hpBonusState[16]);
  brake();
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FLOAT_EQ(tube().speed, 1.0f);
  run(2 * 60);
  EXPECT_TRUE(tube()._canStopTube);
  EXPECT_FALSE(find("Tube/HeartSpot")->activeSelf());
  EXPECT_TRUE(game().pictureState[SceneTube::PICTURE_MARK]);
}

TEST_F(TubeTest, SevenBrakesStopTheTrainAndLaterTapsAreNothing) {
  open("Tube");
  run(2 * 60 + 5);
  for (int i = 0; i < 7; ++i) {
    brake();
    run(2);
  }
  EXPECT_LE(tube().speed, SceneTube::STOPPED);
  EXPECT_FLOAT_EQ(tube().speed, 1.0f / 128.0f);
  const float head = find("Tube/Train")->transform().position().x;
  brake();
  press(540.0f, 1500.0f, 2);
  EXPECT_EQ(wrongTaps(), 0) << "taps on a standing train are neither right nor wrong";
  EXPECT_FLOAT_EQ(find("Tube/Train")->transform().position().x, head);
}

TEST_F(TubeTest, ATrainThatRunsThroughComesRoundAgainAtFullSpeed) {
  open("Tube");
  run(2 * 60 + 5);
  brake();
  ASSERT_FLOAT_EQ(tube().speed, 0.5f);
  float last = find("Tube/Train")->transform().localPosition().x;
  bool cameRound = false;
  for (int i = 0; i < 60 * 20 && !cameRound; ++i) {
    run(1);
    const float x = find("Tube/Train")->transform().localPosition().x;
    cameRound = x > last;
    last = x;
  }
  ASSERT_TRUE(cameRound);
  EXPECT_FLOAT_EQ(tube().speed, 1.0f) << "all braking is lost";
  EXPECT_NEAR(last, SceneTube::WRAP_TO - 1.0f, 1e-3f);
}

TEST_F(TubeTest, TheTrainsNoiseFadesWithItsSpeed) {
  open("Tube");
  run(2 * 60 + 5);
  auto* noise = find("Tube")->GetComponent<AudioSource>();
  EXPECT_TRUE(noise->isPlaying());
  EXPECT_FLOAT_EQ(noise->volume, 1.0f);
  brake();
  brake();
  EXPECT_FLOAT_EQ(noise->volume, 0.25f);
}

TEST_F(TubeTest, SilhouettesPassWithoutCatchingATap) {
  open("Tube");
  auto& t = tube();
  GameObject* figure = waitFor(
      [&]() -> GameObject* {
        return t._peopleList.size() > 6 ? t._peopleList.back().get() : nullptr;
      },
      60 * 3);
  ASSERT_NE(figure, nullptr);
  EXPECT_LE(t.count, t.maxCount);
  EXPECT_FLOAT_EQ(figure->transform().localScale().x, SceneTube::SILHOUETTE_SCALE);
  EXPECT_FALSE(figure->GetComponent<PolygonCollider2D>()->enabled());
  const Color tint = figure->GetComponent<SpriteRenderer>()->color;
  EXPECT_FLOAT_EQ(tint.r, SceneTube::SILHOUETTE_COLOR.r);
  EXPECT_GT(tint.r + tint.g + tint.b, 1.5f) << "a soft figure, not a black mark";
  EXPECT_LT(figure->GetComponent<SpriteRenderer>()->sortingOrder,
            find("Tube/Heroine")->GetComponent<SpriteRenderer>()->sortingOrder)
      << "passers-by walk behind the heroine";
  Handle<GameObject> passing = figure->handle();
  run(31);
  EXPECT_FALSE(passing) << "a silhouette is gone after half a second";
}

}  // namespace
}  // namespace tess::test
