// The calendar and the paper cranes played from their real scenes, and their hint screens: the
// days crossed off in order up to the circled date (a day out of turn, or past the date, wipes the
// marks), the photo shown once at the first touch, the three cranes stopped in their hidden order
// (one out of turn sets them all swinging again), and the two hint screens that go back to the
// continue panel by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "MiddaySceneTest.h"
#include "collectibles/Unlock.h"
#include "levels/CalendarCrane.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace tess::test {
namespace {

// ---- Callendar

class CalendarTest : public MiddaySceneTest {
 protected:
  // Hides the base open, which the qualified call still reaches. The controller returned belongs
  // to the scene just loaded, so take a new pointer after another open.
  Callendar* open() {
    MorningSceneTest::open("Callendar");
    return level<Callendar>("Callendar");
  }
  static GameObject* day(Callendar& c, int i) { return c._dayList[static_cast<size_t>(i)].get(); }
  // A cross is the cell's own sprite renderer being switched on; marks counts these, so it reads
  // what the player sees and not _currentDayID.
  static bool marked(Callendar& c, int i) {
    return day(c, i)->GetComponent<SpriteRenderer>()->enabled();
  }
  static int marks(Callendar& c) {
    int n = 0;
    for (int i = 0; i < static_cast<int>(c._dayList.size()); ++i) n += marked(c, i) ? 1 : 0;
    return n;
  }
};

TEST_F(CalendarTest, TheCircledDateFallsOnTheFifthDayOrLaterAndOnlyTheDaysBeforeItCount) {
  std::set<int> targets;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeded before the scene opens, because the date is drawn as it opens; fixed seeds make the
    // twelve dates the same on each run.
    Random::InitState(seed);
    Callendar* c = open();
    ASSERT_EQ(c->_dayList.size(), 31u);
    targets.insert(c->_targetDayID);
    EXPECT_GE(c->_targetDayID, Callendar::FIRST_TARGET);
    EXPECT_LT(c->_targetDayID, 31);
    // _targetDayID is an index from 0, so it is also the number of days before the circle: target
    // 10 means cells 0 to 9 are in use, their colliders on, and cells 10 to 30 off.
    EXPECT_EQ(static_cast<int>(c->_dayInUseList.size()), c->_targetDayID);
    const glm::vec3 circle = c->_targetDay->transform().position();
    const glm::vec3 cell = day(*c, c->_targetDayID)->transform().position();
    EXPECT_FLOAT_EQ(circle.x, cell.x);
    EXPECT_FLOAT_EQ(circle.y, cell.y);
    for (int i = 0; i < 31; ++i) {
      EXPECT_EQ(day(*c, i)->GetComponent<Collider2D>()->enabled(), i < c->_targetDayID) << i;
    }
    EXPECT_EQ(marks(*c), 0);
  }
  EXPECT_GT(targets.size(), 4u);
}

TEST_F(CalendarTest, CrossingOffEveryDayBeforeTheCircleWins) {
  Callendar* c = open();
  // Target, list length and colliders are changed together, to keep the rule that the list holds
  // the days before the target and that no cell from the target on takes a touch.
  c->_targetDayID = 10;  // the case of the level's rules: ten days to cross off
  c->_dayInUseList.resize(10);
  for (int i = 10; i < 31; ++i) day(*c, i)->GetComponent<Collider2D>()->setEnabled(false);
  auto* sound = find("Callendar")->GetComponent<AudioSource>();
  for (int i = 0; i < 10; ++i) {
    tapObjectOnce(day(*c, i));
    EXPECT_TRUE(marked(*c, i));
    // A crossed day gives up its collider, so the next touch there no longer meets it; a miss has
    // to switch it on again.
    EXPECT_FALSE(day(*c, i)->GetComponent<Collider2D>()->enabled());
    EXPECT_TRUE(sound->isPlaying()) << "each cross is heard";
    EXPECT_GE(sound->volume, 0.2f);
    EXPECT_LT(sound->volume, 1.0f);
    // With ten days the index 9 is the last, so the level must stay open for nine crosses and end
    // on the tenth.
    EXPECT_EQ(c->_gameover, i == 9);
  }
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(achieved("ACH_CELLANDAR"), 100);
  EXPECT_TRUE(animator("Callendar")->GetBool("End"));
  run(2);
  EXPECT_EQ(animator("Callendar")->currentStateName(), "End");
  EXPECT_NE(runUntilSceneLeaves("Callendar", 200), "Callendar");
}

struct CalendarMiss {
  const char* name;
  int crossed;  // days crossed off before the miss
  int tapped;   // the cell tapped out of turn (-1: the wall)
};

class CalendarMissTest : public CalendarTest, public ::testing::WithParamInterface<CalendarMiss> {};

TEST_P(CalendarMissTest, ADayOutOfTurnWipesEveryMark) {
  const CalendarMiss& m = GetParam();
  Callendar* c = open();
  c->_targetDayID = 10;
  c->_dayInUseList.resize(10);
  for (int i = 10; i < 31; ++i) day(*c, i)->GetComponent<Collider2D>()->setEnabled(false);
  // The cases at work: after crossing 0, 1 and 2 the tap on 5 skips day 3; after 0 to 3 the tap on
  // 20 lands on a cell whose collider is off; the wall meets no cell. All three must end alike.
  for (int i = 0; i < m.crossed; ++i) tapObject(day(*c, i));
  ASSERT_EQ(marks(*c), m.crossed);
  if (m.tapped >= 0) {
    tapObject(day(*c, m.tapped));
  } else {
    tapAt(100.0f, 400.0f);
  }
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_EQ(marks(*c), 0);
  EXPECT_EQ(c->_currentDayID, 0);
  // The crossed cells must take touches again, or the order could not be restarted from day 0.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(day(*c, i)->GetComponent<Collider2D>()->enabled());
  EXPECT_FALSE(c->_gameover);
  // It starts again from the first day.
  tapObject(day(*c, 0));
  EXPECT_EQ(c->_currentDayID, 1);
}

INSTANTIATE_TEST_SUITE_P(Calendar, CalendarMissTest,
                         ::testing::Values(CalendarMiss{"AheadOfTheNextDay", 3, 5},
                                           CalendarMiss{"PastTheCircledDate", 4, 20},
                                           CalendarMiss{"OffTheCalendar", 2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, ThePhotoShowsOnceAtTheFirstTouchAndThenGoes) {
  Callendar* c = open();
  auto* reveal = c->_unlock->GetComponent<Unlock>();
  auto* photo = c->_unlock->GetComponent<SpriteRenderer>();
  EXPECT_FALSE(reveal->_showOnce);
  EXPECT_FLOAT_EQ(photo->color.a, 0.0f);
  tapAt(100.0f, 400.0f);  // even a wrong touch
  EXPECT_TRUE(reveal->_showOnce);
  EXPECT_GT(photo->color.a, 0.0f);
  run(180);
  // The object is switched off, not destroyed, so _unlock can still be read here and after the
  // next touch.
  EXPECT_FALSE(c->_unlock->activeSelf()) << "the photo has faded away";
  tapObject(day(*c, 0));
  EXPECT_FALSE(c->_unlock->activeSelf()) << "it shows only once";
}

// ---- Crane

class CraneTest : public MiddaySceneTest {
 protected:
  CraneScene* open() {
    MorningSceneTest::open("Crane");
    return level<CraneScene>("Crane");
  }
  static GameObject* ranked(CraneScene& c, int r) {
    return c._rankCraneList[static_cast<size_t>(r)].get();
  }
  static float turn(GameObject* crane) {
    // Brings the angle from 0..360 to a range around zero, so its size is the swing to either
    // side: 350 becomes -10, 20 stays 20.
    float y = crane->transform().localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }
};

// For `frames` frames: the frame at which each of the ranked cranes was brightest, and whether
// two ever shone at once.
struct OrderSeen {
  std::vector<int> brightest;
  bool together = false;
  float lastLight = 0.0f;
};

OrderSeen watchOrder(const std::vector<Handle<GameObject>>& ranked, int frames,
                     const std::function<void()>& step) {
  OrderSeen seen;
  std::vector<float> best(ranked.size(), 0.0f);
  seen.brightest.assign(ranked.size(), -1);
  for (int f = 0; f < frames; ++f) {
    step();
    int lit = 0;
    seen.lastLight = 0.0f;
    for (size_t r = 0; r < ranked.size(); ++r) {
      const float light = CraneSwings::lightOf(ranked[r]);
      seen.lastLight = std::max(seen.lastLight, light);
      if (light > 0.2f) ++lit;
      if (light > best[r]) {
        best[r] = light;
        seen.brightest[r] = f;
      }
    }
    if (lit > 1) seen.together = true;
  }
  for (size_t r = 0; r < ranked.size(); ++r)
    if (best[r] < 0.9f) seen.brightest[r] = -1;  // never fully lit
  return seen;
}

// The order the cranes must be stopped in is shown before any tap: once the level has faded in,
// they light up one at a time, in rank order, and are all dark again within four seconds.
TEST_F(CraneTest, TheOrderLightsUpCraneByCraneBeforeItIsAsked) {
  for (uint64_t seed : {3u, 5u, 9u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    CraneScene* c = open();
    const OrderSeen seen = watchOrder(c->_rankCraneList, 240, [this] { run(1); });
    ASSERT_EQ(seen.brightest.size(), 3u);
    EXPECT_GE(seen.brightest[0], 0) << "the first crane lights up";
    EXPECT_LT(seen.brightest[0], seen.brightest[1]);
    EXPECT_LT(seen.brightest[1], seen.brightest[2]);
    EXPECT_LT(seen.brightest[0], 120) << "at once, within two seconds";
    EXPECT_FALSE(seen.together) << "one crane at a time";
    EXPECT_FLOAT_EQ(seen.lastLight, 0.0f) << "then all are dark again";
    EXPECT_EQ(game().tap, 0) << "shown before she taps";
  }
}

// A second tap on a stopped crane (or any crane out of turn) sets them all swinging again, which
// the player sees: the picture shakes and the order lights up once more.
TEST_F(CraneTest, StartingOverShowsTheOrderAgain) {
  CraneScene* c = open();
  run(240);  // the opening show is over
  tapObjectOnce(ranked(*c, 0));
  ASSERT_TRUE(c->_stop0);
  tapObjectOnce(ranked(*c, 0));
  EXPECT_FALSE(c->_stop0) << "the rule stays: a stopped crane tapped again starts over";
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_TRUE(game().isShaking);
  const OrderSeen seen = watchOrder(c->_rankCraneList, 180, [this] { run(1); });
  EXPECT_GE(seen.brightest[0], 0);
  EXPECT_LT(seen.brightest[0], seen.brightest[1]);
  EXPECT_LT(seen.brightest[1], seen.brightest[2]);
}

TEST_F(CraneTest, TheThreeCranesAreRankedAtRandomAndAllSwing) {
  std::set<std::string> firsts;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Random::InitState(seed);
    CraneScene* c = open();
    ASSERT_EQ(c->_rankCraneList.size(), 3u);
    std::set<GameObject*> cranes;
    for (int r = 0; r < 3; ++r) cranes.insert(ranked(*c, r));
    EXPECT_EQ(cranes.size(), 3u);
    // Names are kept rather than pointers, since the cranes of one opening are gone after the
    // next.
    firsts.insert(ranked(*c, 0)->name());
    std::vector<float> before;
    for (int r = 0; r < 3; ++r) before.push_back(turn(ranked(*c, r)));
    run(5);
    for (int r = 0; r < 3; ++r) {
      EXPECT_NE(turn(ranked(*c, r)), before[static_cast<size_t>(r)]) << "rank " << r;
      // The bound leaves room for one step of _velocity past _maxAngle, plus a little for
      // rounding.
      EXPECT_LE(std::abs(turn(ranked(*c, r))), c->_maxAngle + c->_velocity + 1e-3f);
    }
  }
  EXPECT_GT(firsts.size(), 1u);
}

TEST_F(CraneTest, StoppingTheCranesInTheirOrderWins) {
  CraneScene* c = open();
  for (int r = 0; r < 3; ++r) {
    tapObjectOnce(ranked(*c, r));
    EXPECT_EQ(c->_touchID, r + 1);
    // The third stop wins, so no crane is left swinging to compare with. Until then rank 2 is
    // still moving, which is why it serves as the other crane in both earlier rounds.
    if (r == 2) break;
    const float held = turn(ranked(*c, r));
    const float last = turn(ranked(*c, 2));
    run(10);
    EXPECT_FLOAT_EQ(turn(ranked(*c, r)), held) << "a stopped crane keeps its turn";
    EXPECT_NE(turn(ranked(*c, 2)), last) << "the others swing on";
  }
  EXPECT_TRUE(c->_stop0 && c->_stop1 && c->_stop2);
  EXPECT_TRUE(c->_gameover);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(achieved("ACH_CRANE"), 100);
  EXPECT_NE(runUntilSceneLeaves("Crane", 60), "Crane");
}

TEST_F(CraneTest, ACraneOutOfTurnStopsNothingAndSetsEveryCraneSwingingAgain) {
  CraneScene* c = open();
  tapObject(ranked(*c, 0));
  ASSERT_TRUE(c->_stop0);
  // Rank 1 was due. The mistake also undoes the right first stop, taking _touchID from 1 back to
  // 0.
  tapObject(ranked(*c, 2));
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(c->_stop0 || c->_stop1 || c->_stop2);
  EXPECT_EQ(c->_touchID, 0);
  const float first = turn(ranked(*c, 0));
  run(3);
  EXPECT_NE(turn(ranked(*c, 0)), first) << "the first crane swings again";
  // The second before the first is out of turn too.
  tapObject(ranked(*c, 1));
  EXPECT_EQ(wrongTaps(), 2);
  EXPECT_FALSE(c->_stop1);
}

TEST_F(CraneTest, TheWallIsAWrongTapThatStartsTheOrderOver) {
  CraneScene* c = open();
  tapObject(ranked(*c, 0));
  tapAt(540.0f, 300.0f);
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_EQ(c->_touchID, 0);
  EXPECT_FALSE(c->_stop0);
}

// ---- The hint screens

class HintScreenTest : public MiddaySceneTest {};

TEST_F(HintScreenTest, TheCalendarHintGoesBackToTheContinuePanelAfterFourSeconds) {
  const int hearts = game().hp;
  SceneManager::LoadScene("HintCallendar");
  run(2);
  ASSERT_EQ(SceneManager::activeSceneName(), "HintCallendar");
  // 2 + 230 = 232 frames are still short of four seconds at 60 frames each; 20 more make 252 and
  // pass the 240.
  run(60 * 4 - 10);
  EXPECT_EQ(SceneManager::activeSceneName(), "HintCallendar");
  run(20);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(game().gameOverType, 0);
  EXPECT_EQ(game().hp, hearts) << "the hint takes no heart";
}

TEST_F(HintScreenTest, TheCraneHintFlashesHoldsTheCranesAndGoesBackAfterSixSeconds) {
  SceneManager::LoadScene("HintCrane");
  run(2);
  ASSERT_EQ(SceneManager::activeSceneName(), "HintCrane");
  auto* hint = find("HintCrane")->GetComponent<HintCrane>();
  ASSERT_NE(hint, nullptr);
  auto* white = hint->whitescreen.get();
  ASSERT_NE(white, nullptr);
  EXPECT_FLOAT_EQ(hint->_maxAngle, 20.0f);
  EXPECT_FALSE(hint->_stop0);
  // Before the flash the cranes light up in their order, as in the level.
  const OrderSeen seen = watchOrder(hint->_rankCraneList, 60 * 2 - 4, [this] { run(1); });
  EXPECT_GE(seen.brightest[0], 0);
  EXPECT_LT(seen.brightest[0], seen.brightest[1]);
  EXPECT_LT(seen.brightest[1], seen.brightest[2]);
  EXPECT_FALSE(hint->_stop0) << "shown before they stop";
  run(36);  // halfway into the flash
  EXPECT_GT(white->color.a, 0.3f);
  EXPECT_LT(white->color.a, 0.8f);
  run(40);  // past the peak
  EXPECT_TRUE(hint->_stop0 && hint->_stop1 && hint->_stop2);
  const float turn = hint->_rankCraneList[0]->transform().localEulerAngles().y;
  run(10);
  EXPECT_FLOAT_EQ(hint->_rankCraneList[0]->transform().localEulerAngles().y, turn);
  run(140);  // 5.7 s since it opened
  EXPECT_EQ(SceneManager::activeSceneName(), "HintCrane");
  run(36);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  EXPECT_EQ(game().gameOverType, 0);
}

}  // namespace
}  // namespace tess::test
