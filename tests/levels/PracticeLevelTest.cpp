// A level practised from the album, played from its real scene in the middle of a saved run: the
// balloons won (which in a run completes their achievement and raises their difficulty) or the
// level left through its home button (which in a run costs a heart), and either way the album
// opens again with the store's rows, the run's keys and the achievements exactly as they were.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MiddaySceneTest.h"
#include "core/PracticeSession.h"
#include "levels/Keepsake.h"
#include "platform/engine/SceneManager.h"
#include "support/StoreFile.h"

namespace tess::test {
namespace {

class PracticeLevel : public MiddaySceneTest {
 protected:
  void SetUp() override {
    MiddaySceneTest::SetUp();
    GlobalObject& g = game();
    // A run at the kitchen with a heart lost, a poem read and the balloon still out there.
    g.setCurrentLevelID(rowOf("Kitchen"));
    g.hp = 2;
    g.tap = 12;
    g.score = 140;
    setFound(g.ballonState, false);
    g.SaveData("SaveTag");
    prefs().SetInt("ACH_MONOLOGUE1", 100);
    prefs().SetInt("ACH_BALLOON", 0);
    prefs().SetFloat("Balloon", 0.4f);
  }

  Balloon* practise(const std::string& scene) {
    PracticeSession::Setup setup;
    setup.row = rowOf(scene);
    if (!PracticeSession::current().start(game(), setup, "AlbumScene")) return nullptr;
    for (int i = 0; i < 120 && SceneManager::activeSceneName() != scene; ++i) run(1);
    run(60);  // the fade-in
    return level<Balloon>(scene);
  }
};

TEST_F(PracticeLevel, AWonPracticeLeavesTheStoreAsItWas) {
  const auto before = storeRows(prefs().file());
  const int hp = game().hp, tap = game().tap, row = game().currentLevelID();
  Balloon* b = practise("Balloon");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(PracticeSession::practising());
  for (int i = 0; i < 6; ++i)
    if (i != b->_bollon0 && i != b->_bollon1)
      tapObjectOnce(b->_balloonList[static_cast<size_t>(i)].get());
  EXPECT_EQ(runUntilSceneLeaves("Balloon", 300), "AlbumScene");
  ASSERT_EQ(events("practice_end").size(), 1u);
  EXPECT_EQ(events("practice_end")[0]["cleared"], true);

  EXPECT_EQ(storeRows(prefs().file()), before);
  EXPECT_EQ(achieved("ACH_BALLOON"), 0) << "a practice earns nothing";
  EXPECT_EQ(achieved("ACH_MONOLOGUE1"), 100) << "and wipes nothing";
  EXPECT_FLOAT_EQ(prefs().GetFloat("Balloon"), 0.4f) << "its difficulty stays where it was";
  EXPECT_FALSE(prefs().HasKey("Album Achievement ACH_BALLOON"));
  EXPECT_EQ(game().hp, hp);
  EXPECT_EQ(game().tap, tap);
  EXPECT_EQ(game().currentLevelID(), row);
  EXPECT_EQ(events("save").size(), 1u) << "only the run's own save, before the practice";
}

TEST_F(PracticeLevel, APracticeLeftThroughItsHomeButtonCostsNoHeart) {
  const auto before = storeRows(prefs().file());
  ASSERT_NE(practise("Balloon"), nullptr);
  tap("HUD/HomeButton");
  EXPECT_EQ(runUntilSceneLeaves("Balloon", 120), "AlbumScene");
  ASSERT_EQ(events("practice_end").size(), 1u);
  EXPECT_EQ(events("practice_end")[0]["cleared"], false);
  EXPECT_TRUE(events("game_over").empty());
  EXPECT_EQ(game().hp, 2);
  EXPECT_EQ(storeRows(prefs().file()), before);
}

}  // namespace
}  // namespace tess::test
