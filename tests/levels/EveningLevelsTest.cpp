// The evening levels played from their real scenes: the window's five lights in a row (a miss
// starts over and gives her picture back), the phone found among fourteen places with the ringing
// side as its clue, the blinking sun touched once, three and five times at its three rows, going
// to bed, and the run to the flag with its stops and starts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MiddaySceneTest.h"
#include "framework/SceneFadeInOut.h"
#include "levels/Evening.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "play/Progress.h"

namespace tess::test {
namespace {

float alphaOf(const Handle<GameObject>& object) {
  return object->GetComponent<SpriteRenderer>()->color.a;
}

// ---- Window

class WindowTest : public MiddaySceneTest {
 protected:
  // The no-argument open() hides the inherited open(name), so the base version has to be called
  // with its class name in front. The other fixtures here do the same.
  SceneWindow* open() {
    MorningSceneTest::open("Window");
    return level<SceneWindow>("Window");
  }
  void hitLight(SceneWindow& w, int i) { tapObject(w._hitArea[static_cast<size_t>(i)].get()); }
  static Progress* bar(SceneWindow& w) { return w._progress->GetComponent<Progress>(); }
};

TEST_F(WindowTest, StartsWithTheGirlsPictureAndAFiveStepBar) {
  SceneWindow* w = open();
  ASSERT_NE(w, nullptr);
  // One hit moves the pictures by 0.2, a fifth of full alpha, which matches the bar's five steps.
  EXPECT_FLOAT_EQ(w->_deltaAlpha, 0.2f);
  const float speed = animator("Window")->speed;
  EXPECT_GE(speed, 0.8f);
  EXPECT_LE(speed, 1.0f);
  EXPECT_FLOAT_EQ(w->_girlColor.a, alphaOf(w->_girl));
  EXPECT_FLOAT_EQ(w->_boyColor.a, 0.0f);
  EXPECT_EQ(bar(*w)->_maxProgress, 5);
  EXPECT_EQ(bar(*w)->_progressValue, 0);
  EXPECT_TRUE(bar(*w)->gameObject().GetComponent<Image>()->enabled())
      << "the bar's animation shows what the bar hid";
}

TEST_F(WindowTest, FourHitsAndAMissGiveHerPictureBackAndEmptyTheBar) {
  SceneWindow* w = open();
  // The girl's starting alpha is read from the scene, not taken to be 1, so the checks below hold
  // for whatever alpha she was drawn with.
  const float girl = alphaOf(w->_girl);
  for (int i = 0; i < 4; ++i) hitLight(*w, i);
  EXPECT_EQ(w->rightCount, 4);
  EXPECT_EQ(bar(*w)->_progressValue, 4);
  // Four steps of 0.2 take 0.8 from the girl and give 0.8 to the boy. Repeated float additions
  // drift a little, hence the tolerance of 1e-4.
  EXPECT_NEAR(alphaOf(w->_girl), girl - 0.8f, 1e-4f);
  EXPECT_NEAR(alphaOf(w->_boy), 0.8f, 1e-4f);
  EXPECT_EQ(wrongTaps(), 0);

  tapAt(540.0f, 200.0f);  // the floor
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_EQ(w->rightCount, 0);
  EXPECT_EQ(bar(*w)->_progressValue, 0);
  // After the miss the match is held tighter than 1e-4: the girl must be back at her starting
  // alpha and the boy at 0, with no rounding left over from the four steps.
  EXPECT_FLOAT_EQ(alphaOf(w->_girl), girl);
  EXPECT_FLOAT_EQ(alphaOf(w->_boy), 0.0f);
  EXPECT_FALSE(w->_gameover);
}

TEST_F(WindowTest, TheFifthHitInARowWinsWithoutChangingThePicturesAgain) {
  SceneWindow* w = open();
  // Lights 0 to 3 are hit here and the winning touch goes back to light 0, so the win depends on
  // five hits in a row and not on five different lights.
  for (int i = 0; i < 4; ++i) hitLight(*w, i % 4);
  // Both alphas are read after the fourth hit. If the fifth hit also moved the pictures, the boy
  // would go from 0.8 to 1.0 and the comparison in the winning frame would fail.
  const float girl = alphaOf(w->_girl);
  const float boy = alphaOf(w->_boy);
  // The win ends the scene at once: what it leaves is seen in the frame of the touch.
  press(w->_hitArea[0].get());
  ASSERT_TRUE(w->_gameover);
  EXPECT_FLOAT_EQ(alphaOf(w->_girl), girl);
  EXPECT_FLOAT_EQ(alphaOf(w->_boy), boy);
  EXPECT_EQ(bar(*w)->_progressValue, 5);
  EXPECT_GT(prefs().GetFloat("Window"), 0.0f);
  // press() left the touch down, so it is lifted before the frames run on. runUntilSceneLeaves()
  // gives the scene reached, and getting "Window" back would mean that 60 frames were not enough.
  release();
  EXPECT_NE(runUntilSceneLeaves("Window", 60), "Window");
}

TEST_F(WindowTest, EachHitFlashesTheScreen) {
  SceneWindow* w = open();
  auto* fader = find("Window")->GetComponent<SceneFadeInOut>();
  tapObjectOnce(w->_hitArea[1].get());
  ASSERT_NE(fader->_whiteScreen.get(), nullptr);
  // The flash holds the overlay white for a moment.
  EXPECT_GT(fader->_whiteScreen->color.r, 0.5f);
}

// ---- PhoneCall

class PhoneCallTest : public MiddaySceneTest {
 protected:
  ScenePhoneCall* open() {
    MorningSceneTest::open("PhoneCall");
    return level<ScenePhoneCall>("PhoneCall");
  }
};

TEST_F(PhoneCallTest, TheRingingSideFollowsWhereThePhoneIs) {
  std::set<int> ids;
  // For each place that rang, this collects the values of Type seen with it over all seeds, so the
  // rule for the sides can be checked after the loop.
  std::map<int, std::set<int>> types;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // The seed has to be set before the scene opens, because the place is drawn during the
    // opening. Fixed seeds give the same 40 draws on every run.
    Random::InitState(seed);
    ScenePhoneCall* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->_objList.size(), 14u);
    ASSERT_EQ(p->_phoneList.size(), 14u);
    ids.insert(p->_currentId);
    types[p->_currentId].insert(animator("PhoneCall")->GetInteger("Type"));
    const std::string state = animator("PhoneCall")->currentStateName();
    // Type 0 goes with RingLeft and 1 with RingRight. The state's name is also the name of the
    // child object holding the waves, so it serves below as the path to find them.
    EXPECT_EQ(state, animator("PhoneCall")->GetInteger("Type") == 0 ? "RingLeft" : "RingRight");
    // The waves that blink stand at the ringing place's height, on the side the level names
    // (the place's own side, or either for a place in the middle).
    GameObject* ring = find("PhoneCall/" + state);
    ASSERT_NE(ring, nullptr);
    const glm::vec3 place = p->_objList[static_cast<size_t>(p->_currentId)]->transform().position();
    EXPECT_FLOAT_EQ(ring->transform().position().y, place.y) << "place " << p->_currentId;
    const bool leftWaves = ring->transform().position().x < 0.0f;
    if (place.x < -1.0f) {
      EXPECT_TRUE(leftWaves) << "place " << p->_currentId;
    }
    if (place.x > 1.0f) {
      EXPECT_FALSE(leftWaves) << "place " << p->_currentId;
    }
  }
  // Places 5 to 8 may have shown only type 0 and places from 9 on only type 1. Places 0 to 4 may
  // show either, so they meet just the last check. A place that no seed drew is not in the map.
  for (const auto& [id, seen] : types) {
    if (id >= 5 && id <= 8) {
      EXPECT_EQ(seen, std::set<int>({0})) << id;
    }
    if (id >= 9) {
      EXPECT_EQ(seen, std::set<int>({1})) << id;
    }
    for (int t : seen) EXPECT_TRUE(t == 0 || t == 1);
  }
  // Forty draws must reach at least nine of the fourteen places. The set is ordered, so its last
  // element is the highest place drawn, and 13 is the last valid index.
  EXPECT_GT(ids.size(), 8u) << "the ringing place is drawn from all fourteen";
  EXPECT_LE(*ids.rbegin(), 13);
}

TEST_F(PhoneCallTest, ThePhonesAreHiddenAndThePictureMarkIsSetAsItOpens) {
  // The marks are cleared before the scene opens, so a mark found set afterwards can only come
  // from this opening. assign() keeps the number of marks as it was.
  game().pictureState.assign(game().pictureState.size(), false);
  ScenePhoneCall* p = open();
  for (const auto& phone : p->_phoneList) EXPECT_FALSE(phone->activeSelf());
  EXPECT_TRUE(game().pictureState[ScenePhoneCall::PICTURE_MARK]);
  EXPECT_FALSE(game().pictureState[1]);
}

TEST_F(PhoneCallTest, AQuietPlaceIsAWrongTapAndChangesNothingElse) {
  ScenePhoneCall* p = open();
  // Three places further on, wrapping at 14, is a different place whatever was drawn: 12 gives 15
  // % 14 = 1.
  const int quiet = (p->_currentId + 3) % 14;
  tapObject(p->_objList[static_cast<size_t>(quiet)].get());
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_TRUE(p->_objList[static_cast<size_t>(quiet)]->activeSelf());
  for (const auto& phone : p->_phoneList) EXPECT_FALSE(phone->activeSelf());
  EXPECT_FALSE(p->_gameover);
}

TEST_F(PhoneCallTest, ThePlaceWithThePhoneShowsItFreezesASecondThenTakesTheCall) {
  ScenePhoneCall* p = open();
  const auto id = static_cast<size_t>(p->_currentId);
  tapObjectOnce(p->_objList[id].get());
  ASSERT_TRUE(p->_gameover);
  EXPECT_FALSE(p->_objList[id]->activeSelf());
  EXPECT_TRUE(p->_phoneList[id]->activeSelf());
  Animator* anim = animator("PhoneCall");
  EXPECT_FLOAT_EQ(anim->speed, 0.0f);
  const float elapsed = p->_timeElapsed;
  // The freeze is checked from both sides. After 30 frames, about half a second, the call must not
  // have begun; 32 more make 62 frames, just over a second, and by then it must have.
  run(30);
  EXPECT_FLOAT_EQ(p->_timeElapsed, elapsed) << "the clock stops once the phone is found";
  EXPECT_FALSE(anim->GetBool("GotoCall"));
  run(32);
  EXPECT_TRUE(anim->GetBool("GotoCall"));
  EXPECT_FLOAT_EQ(anim->speed, 1.0f);
  tapObjectOnce(p->_phoneList[id].get());
  EXPECT_EQ(wrongTaps(), 1) << "a tap after the win is wrong";
  EXPECT_NE(runUntilSceneLeaves("PhoneCall", 200), "PhoneCall");
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(rowOf("PhoneCall"))]);
}

// ---- SceneSpin

class SpinTest : public MiddaySceneTest {
 protected:
  SceneSpin* openRow(int row) {
    // Rows 22, 34 and 55 all load SceneSpin, so the scene name cannot tell them apart. The row has
    // to be set before loading, because the level takes its number of touches from it.
    game().setCurrentLevelID(row);
    SceneManager::LoadScene("SceneSpin");
    run(40);
    return level<SceneSpin>("SceneSpin");
  }
  // Waits until the sun shines big enough to be seen, then touches it.
  void touchSun(SceneSpin& s, bool lift = true) {
    GameObject* sun = s._sun.get();
    // The wait ends when the sun is big enough or after 600 frames, and the assertion tells the
    // two apart. A failed ASSERT leaves only this helper, so the calling test still goes on.
    for (int i = 0; i < 600 && sun->transform().localScale().x < 1.5f; ++i) run(1);
    ASSERT_GE(sun->transform().localScale().x, 1.5f);
    if (lift) {
      tapObjectOnce(sun);
    } else {
      press(sun);
    }
  }
};

struct SpinCase {
  int row;
  int touches;
};

class SpinRowTest : public SpinTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinRowTest, EachVisitAsksForItsTouchesOfTheSun) {
  const SpinCase& c = GetParam();
  // The row numbers are written into the cases, so a change in the order of the chain shows up
  // here first and not as a puzzling failure further down.
  ASSERT_EQ(game().levels[static_cast<size_t>(c.row)].name, "SceneSpin");
  SceneSpin* s = openRow(c.row);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_scoreNum, c.touches);
  EXPECT_EQ(s->_progress->GetComponent<Progress>()->_maxProgress, c.touches);
  // All touches but the last are made here. Row 22 needs one touch, so the loop does not run at
  // all; row 55 needs five, so the count is checked at 1, 2, 3 and 4.
  for (int i = 0; i < c.touches - 1; ++i) {
    touchSun(*s);
    EXPECT_EQ(s->_currentScoreNum, i + 1);
    EXPECT_FALSE(s->_gameover);
  }
  // The last touch is counted in its frame and the level decides in the next.
  touchSun(*s, false);
  EXPECT_EQ(s->_currentScoreNum, c.touches);
  run(1);
  EXPECT_TRUE(s->_gameover);
  EXPECT_EQ(wrongTaps(), 0);
  release();
  runUntilSceneLeaves("SceneSpin", 60);
  // Completion is looked up by the case's own row and not by scene name, since three rows share
  // the name.
  EXPECT_TRUE(game().levelCompletion[static_cast<size_t>(c.row)]);
  EXPECT_GT(game().currentLevelID(), c.row);
}

INSTANTIATE_TEST_SUITE_P(Spin, SpinRowTest,
                         ::testing::Values(SpinCase{22, 1}, SpinCase{34, 3}, SpinCase{55, 5}),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

TEST_F(SpinTest, TheThirdVisitHasNoHint) {
  EXPECT_TRUE(game().levels[22].hint.has_value());
  EXPECT_TRUE(game().levels[34].hint.has_value());
  EXPECT_FALSE(game().levels[55].hint.has_value());
}

TEST_F(SpinTest, TheSunBlinksAtPlacesAroundTheSkyCentre) {
  SceneSpin* s = openRow(22);
  GameObject* sun = s->_sun.get();
  const glm::vec3 centre = s->_sky->transform().position();
  int places = 0;
  glm::vec3 last = sun->transform().position();
  for (int i = 0; i < 1200; ++i) {
    run(1);
    const glm::vec3 at = sun->transform().position();
    // Only frames in which the sun has jumped are checked. While it swells and shrinks at one
    // place its position stays exactly equal, so these frames are skipped.
    if (at == last) continue;
    ++places;
    last = at;
    EXPECT_FLOAT_EQ(at.y, centre.y);
    // The distance is measured in the x-z plane, since the height stays that of the sky. An offset
    // of 0.9 in x and 1.2 in z gives 1.5, inside the allowed ring from 1 to 2.
    const float rho = glm::length(glm::vec2(at.x - centre.x, at.z - centre.z));
    EXPECT_GE(rho, 1.0f - 1e-4f);
    EXPECT_LE(rho, 2.0f + 1e-4f);
    EXPECT_FLOAT_EQ(sun->transform().localScale().x, 0.0f) << "it comes invisible";
  }
  // Without this count the test would pass even if the sun never moved, because the checks in the
  // loop would not run.
  EXPECT_GE(places, 4);
}

TEST_F(SpinTest, ACloudIsNeitherAHitNorAMissAndTheOpenSkyIsWrong) {
  SceneSpin* s = openRow(22);
  tapObject(find("SceneSpin/Cloud2"));
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(s->_currentScoreNum, 0);
  // The touch on the cloud still goes into the tap count; it is just not counted as wrong.
  EXPECT_EQ(game().tap, 1);
  // Open sky, beyond the sun's places.
  tapAt(1000.0f, 1250.0f);
  EXPECT_EQ(wrongTaps(), 1);
}

// ---- Sleep

class SleepTest : public MiddaySceneTest {
 protected:
  SceneSleep* open() {
    MorningSceneTest::open("Sleep");
    return level<SceneSleep>("Sleep");
  }
};

TEST_F(SleepTest, TouchingHerPutsHerToBedAndStopsTheClock) {
  SceneSleep* s = open();
  // The miss comes first because it leaves the level running, so the same scene can still be won
  // afterwards.
  tapObject(find("Sleep/Bed"));
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(s->_gameover);
  tapObjectOnce(s->_girl.get());
  ASSERT_TRUE(s->_gameover);
  EXPECT_TRUE(animator("Sleep")->GetBool("GotoNextLevel"));
  const float elapsed = s->_timeElapsed;
  run(20);
  EXPECT_FLOAT_EQ(s->_timeElapsed, elapsed);
  EXPECT_EQ(animator("Sleep")->currentStateName(), "LightsOut");
  EXPECT_TRUE(find("Sleep/InBed")->activeInHierarchy());
  EXPECT_NE(runUntilSceneLeaves("Sleep", 200), "Sleep");
}

// ---- Run

class RunTest : public MiddaySceneTest {
 protected:
  // The namespace is needed here: testing::Test has a member function called Run, and inside a
  // fixture the bare name would find that instead of the level class.
  tess::Run* open() {
    MorningSceneTest::open("Run");
    return level<tess::Run>("Run");
  }
  static Rigidbody* body(tess::Run& r) { return r._girl->GetComponent<Rigidbody>(); }
};

TEST_F(RunTest, ATouchStartsHerATouchWhileRunningStopsHer) {
  tess::Run* r = open();
  tapObjectOnce(r->_girl.get());
  EXPECT_FLOAT_EQ(body(*r)->velocity.x, tess::Run::SPEED);
  const float x = r->_girl->transform().position().x;
  run(10);
  EXPECT_GT(r->_girl->transform().position().x, x);
  tapObjectOnce(r->_girl.get());
  EXPECT_FLOAT_EQ(body(*r)->velocity.x, 0.0f);
  EXPECT_EQ(wrongTaps(), 0);
}

TEST_F(RunTest, SheStopsByHerselfAndAMissStillRenewsHerTime) {
  tess::Run* r = open();
  tapObjectOnce(r->_girl.get());
  // Her time starts between 1 and 2 seconds. The lower bound allows for two frame steps already
  // taken off by the time the test looks.
  EXPECT_GE(r->_keepTime, 1.0f - 2 * tess::Run::KEEP_STEP);
  EXPECT_LE(r->_keepTime, 2.0f);
  // Two seconds at most: 2 / 0.015 frames.
  run(140);
  // 2 / 0.015 is about 133.3, so the longest time is used up after 134 steps, and 140 frames leave
  // a few to spare.
  EXPECT_FLOAT_EQ(body(*r)->velocity.x, 0.0f);
  EXPECT_LE(r->_keepTime, 0.0f);
  tapAt(540.0f, 1200.0f);  // the sky
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_GT(r->_keepTime, 0.5f) << "the miss renewed her time";
}

TEST_F(RunTest, PastTheFlagSheArrivesOnceWithHerAchievement) {
  tess::Run* r = open();
  int touches = 0;
  // Whenever she stands, a touch sends her on; she arrives while running, between touches.
  for (int frame = 0; frame < 2000 && !r->_gameover; ++frame) {
    if (body(*r)->velocity.x == 0.0f) {
      tapObjectOnce(r->_girl.get());
      ++touches;
    } else {
      run(1);
    }
  }
  ASSERT_TRUE(r->_gameover);
  EXPECT_GT(r->_girl->transform().position().x, tess::Run::GOAL_X);
  EXPECT_EQ(achieved("ACH_RUNNING"), 100);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Run"), 0.2f) << "Succeed once";
  // She is still moving as she passes the flag, so the single event shows that the frames beyond
  // it did not win again.
  EXPECT_EQ(events("level_won").size(), 1u);
}

}  // namespace
}  // namespace tess::test
