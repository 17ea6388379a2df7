// The save of a run and its resume: every field and list entry comes back, under the exact keys
// the game has always used, and one save reaches the store file in one commit.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "CoreTestSupport.h"

namespace tess::test {
namespace {

// Fills a run with recognisable values, saves it, and reads it back through a new launch, through
// the raw preference keys or from a store with gaps. The filling goes by the current size of each
// list, so the lists must have their start-up sizes before it runs; an empty list would stay
// empty. Because the same filling gives the same values, a second object filled this way serves as
// the expected result.
class SaveData : public CoreTest {
 protected:
  // Gives every saved field and list entry a value of its own.
  static void fillRun(GlobalObject& g) {
    for (std::size_t i = 0; i < g.drawState.size(); ++i) g.drawState[i] = static_cast<int>(i) + 1;
    // The values cycle through -1, 0 and 1, so negative entries are saved too. Entry 26 gets 26 %
    // 3 - 1 = 1.
    for (std::size_t i = 0; i < g.monologState.size(); ++i)
      g.monologState[i] = static_cast<int>(i % 3) - 1;
    // Out of order, so entries that came back in the wrong places would show.
    g.secretIdList = {3, 1, 0, 2};
    for (std::vector<bool>* list :
         {&g.hpBonusState, &g.coinState, &g.umbrellaState, &g.markerState, &g.watchState,
          &g.ballonState, &g.flowerState, &g.milkState, &g.craneState, &g.letterState,
          &g.pictureState, &g.levelCompletion}) {
      // Even entries are true and odd ones false, so neighbours differ and a shift by one would be
      // noticed.
      for (std::size_t i = 0; i < list->size(); ++i) (*list)[i] = i % 2 == 0;
    }
    g.rewardCount = 2;
    g.hintCount = 3;
    g.setCurrentLevelID(5);
    g.setCurrentLevelID(30);  // previous is 5
    // The setter has just stored 5 here. A different value proves that the field is saved for
    // itself and not worked out from the row.
    g.previousLevelID = 27;   // and then set on its own
    g.tap = 321;
    g.hp = 1;
    g.deadCount = 4;
    g.score = 1234;
    // Both times are exact in binary floating point, so they lose nothing on the way through the
    // store.
    g.timeSpend = 88.5f;
    g.timeElapsed = 412.25f;
  }
};

TEST_F(SaveData, ResumingGivesBackEveryFieldAndListEntry) {
  GlobalObject& g = game();
  fillRun(g);
  g.SaveData("SaveTag");

  // A new launch keeps the store but not the old run, so what follows reads the resumed object and
  // no longer g.
  relaunch();
  GlobalObject& resumed = game();
  EXPECT_TRUE(resumed.IsSaveDataHasTag());
  resumed.LoadData();

  Handle<GameObject> expectedObject = GameObject::Create("Expected");
  // A bare component that has not been through start-up, which is why its lists are sized by hand
  // below.
  GlobalObject& expected = *expectedObject->AddComponent<GlobalObject>();
  // The lists at their start-up sizes, then the same filling as the saved run.
  expected.drawState.assign(7, 0);
  expected.monologState.assign(27, 0);
  expected.hpBonusState.assign(24, false);
  expected.coinState.assign(4, false);
  expected.umbrellaState.assign(4, false);
  expected.markerState.assign(3, false);
  expected.watchState.assign(3, false);
  expected.ballonState.assign(1, false);
  expected.flowerState.assign(4, false);
  expected.milkState.assign(4, false);
  expected.craneState.assign(5, false);
  expected.letterState.assign(4, false);
  expected.pictureState.assign(4, false);
  expected.levelCompletion.assign(79, false);
  expected.secretIdList.assign(4, 0);
  fillRun(expected);

  EXPECT_EQ(resumed.drawState, expected.drawState);
  EXPECT_EQ(resumed.monologState, expected.monologState);
  EXPECT_EQ(resumed.secretIdList, expected.secretIdList);
  EXPECT_EQ(resumed.hpBonusState, expected.hpBonusState);
  EXPECT_EQ(resumed.coinState, expected.coinState);
  EXPECT_EQ(resumed.umbrellaState, expected.umbrellaState);
  EXPECT_EQ(resumed.markerState, expected.markerState);
  EXPECT_EQ(resumed.watchState, expected.watchState);
  EXPECT_EQ(resumed.ballonState, expected.ballonState);
  EXPECT_EQ(resumed.flowerState, expected.flowerState);
  EXPECT_EQ(resumed.milkState, expected.milkState);
  EXPECT_EQ(resumed.craneState, expected.craneState);
  EXPECT_EQ(resumed.letterState, expected.letterState);
  EXPECT_EQ(resumed.pictureState, expected.pictureState);
  EXPECT_EQ(resumed.levelCompletion, expected.levelCompletion);
  EXPECT_EQ(resumed.rewardCount, 2);
  EXPECT_EQ(resumed.hintCount, 3);
  EXPECT_EQ(resumed.currentLevelID(), 30);
  EXPECT_EQ(resumed.previousLevelID, 27);  // its own key, not the row the property moved
  EXPECT_EQ(resumed.tap, 321);
  EXPECT_EQ(resumed.hp, 1);
  EXPECT_EQ(resumed.deadCount, 4);
  EXPECT_EQ(resumed.score, 1234);
  EXPECT_FLOAT_EQ(resumed.timeSpend, 88.5f);
  EXPECT_FLOAT_EQ(resumed.timeElapsed, 412.25f);
}

TEST_F(SaveData, UsesTheGamesKeysOneEntryPerKey) {
  GlobalObject& g = game();
  fillRun(g);
  // The filling leaves this last entry false and the single entry of the next list true. Both are
  // turned round, so the last index is checked with a 1 and the one-entry list with a 0.
  g.hpBonusState[23] = true;
  g.ballonState[0] = false;
  g.SaveData("SaveTag");
  struct Case {
    const char* key;
    int value;
  };
  // Lists are stored one integer per entry, with the index written straight after the name and
  // flags as 1 or 0. First and last entries are picked to catch a loop that starts late or stops
  // early.
  const Case cases[] = {
      {"GD drawState0", 1},
      {"GD drawState6", 7},
      {"GD monologState26", 1},
      {"GD secretIdList0", 3},
      {"GD hpBonusState23", 1},
      {"GD hpBonusState22", 1},
      {"GD hpBonusState1", 0},
      {"GD ballonState0", 0},
      {"GD craneState4", 1},
      {"GD pictureState3", 0},
      {"GD levelCompletion78", 1},
      {"GD rewardCount", 2},
      {"GD hintCount", 3},
      {"GD currentLevelID", 30},
      {"GD previousLevelID", 27},
      {"GD tap", 321},
      {"GD hp", 1},
      {"GD deadCount", 4},
      {"GD score", 1234},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(prefs().HasKey(c.key)) << c.key;
    EXPECT_EQ(prefs().GetInt(c.key), c.value) << c.key;
  }
  // Nothing is written past the last entry, and indexes have no leading zeros.
  EXPECT_FALSE(prefs().HasKey("GD drawState7"));
  EXPECT_FALSE(prefs().HasKey("GD hpBonusState24"));
  EXPECT_FALSE(prefs().HasKey("GD drawState00"));
  // The key is spelled differently from the field timeSpend. Changing it would make saves already
  // in a store read back as 0, since a missing key gives zero.
  EXPECT_FLOAT_EQ(prefs().GetFloat("GD timeEpend"), 88.5f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("GD timeElapsed"), 412.25f);
  EXPECT_EQ(prefs().GetString("SaveTag"), "SaveTag");
}

TEST_F(SaveData, ListsLongerThanTheSaveAndMissingKeysReadAsZero) {
  GlobalObject& g = game();
  g.SaveData("SaveTag");
  // The added entries hold 5 and true, so the zeros below show that loading goes by the list's
  // present size and overwrites entries the save does not have.
  g.drawState.resize(9, 5);
  g.hpBonusState.resize(26, true);
  g.LoadData();
  EXPECT_EQ(g.drawState, (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, 0, 0}));
  EXPECT_FALSE(g.hpBonusState[24]);
  EXPECT_FALSE(g.hpBonusState[25]);
  EXPECT_TRUE(g.hpBonusState[23]);

  // A run resumed from a store without its "GD" keys comes back as zeros (not -1).
  prefs().DeleteKey("GD monologState4");
  // A fresh run has 3 hearts, but a missing key does not fall back to that: it reads as 0.
  prefs().DeleteKey("GD hp");
  g.LoadData();
  EXPECT_EQ(g.monologState[4], 0);
  EXPECT_EQ(g.monologState[5], -1);
  EXPECT_EQ(g.hp, 0);
}

TEST_F(SaveData, ASaveReachesTheStoreFileInOneCommit) {
  GlobalObject& g = game();
  fillRun(g);
  const long before = prefs().diskCommits();
  g.SaveData("SaveTag");
  EXPECT_EQ(prefs().diskCommits() - before, 1);
  // And it is all there for the next launch.
  PreferenceStore::resetInstance();
  EXPECT_EQ(prefs().GetInt("GD levelCompletion78"), 1);
  EXPECT_EQ(prefs().GetString("SaveTag"), "SaveTag");
}

// The disk fills up during a save (file growth refused, in a child process so that the limit
// stays there): the save is kept in memory, logged, and traced as a failed save, not as a save.
TEST_F(SaveData, ASaveTheDiskRefusesIsTracedAsAFailedSave) {
  GlobalObject& g = game();
  fillRun(g);
  g.SaveData("SaveTag");
  ASSERT_EQ(events("save").size(), 1u);
  // The journal is folded into the file and emptied (and the store's checkpoint thread idle,
  // since only this thread goes on in the child); from now on no file may grow.
  prefs().waitForCheckpoint();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit full{};
    getrlimit(RLIMIT_FSIZE, &full);
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
    g.tap = 999;
    g.hp = 2;
    g.SaveData("SaveTag");
    const auto failed = events("save_failed");
    const bool traced = events("save").size() == 1 && failed.size() == 1 &&
                        failed[0]["tag"] == "SaveTag" && failed[0]["row"] == 30;
    const bool logged = linesWith("the save could not reach the disk").size() == 1;
    const bool inMemory = prefs().GetInt("GD tap") == 999;
    _exit((traced ? 0 : 1) | (logged ? 0 : 2) | (inMemory ? 0 : 4));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "traced as a save";
  EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "not logged once";
  EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "lost from memory";
}

TEST_F(SaveData, TheThinAccessorsStoreBoolsAsOneAndZero) {
  GlobalObject& g = game();
  g.SetBool("flag", true);
  EXPECT_EQ(prefs().GetInt("flag"), 1);
  g.SetBool("flag", false);
  EXPECT_EQ(prefs().GetInt("flag"), 0);
  EXPECT_FALSE(g.GetBool("flag"));
  // Reading a flag tests for non-zero, so -3 counts as true although SetBool itself writes 1 or 0.
  g.SetInt("flag", -3);
  EXPECT_TRUE(g.GetBool("flag"));
  g.SetFloat("ratio", 0.25f);
  EXPECT_FLOAT_EQ(g.GetFloat("ratio"), 0.25f);
  EXPECT_EQ(g.GetInt("missing"), 0);
  EXPECT_FLOAT_EQ(g.GetFloat("missing"), 0.0f);
  EXPECT_FALSE(g.GetBool("missing"));
}

TEST_F(SaveData, ResetPreferencesWritesTheDefaultsAndLeavesTheRest) {
  prefs().SetInt("Best", 99);
  prefs().SetString("More Hollin", "yes");
  prefs().SetString("SaveTag", "SaveTag");
  prefs().SetInt("ACH_INGOING", 50);
  // Static, so it works on the store without a started game. Best and More Hollin are overwritten,
  // keys not yet present are created, and the save tag and ACH_INGOING keep their values.
  GlobalObject::ResetPreferences();
  EXPECT_EQ(prefs().GetInt("Best"), 0);
  EXPECT_EQ(prefs().GetString("Version"), "0.0.0");
  EXPECT_EQ(prefs().GetString("FirstLaunch"), "yes");
  EXPECT_EQ(prefs().GetInt("ApplicationId"), 0);
  EXPECT_EQ(prefs().GetString("More Hollin"), "no");
  EXPECT_EQ(prefs().GetString("SaveTag"), "SaveTag");
  EXPECT_EQ(prefs().GetInt("ACH_INGOING"), 50);
}

}  // namespace
}  // namespace tess::test
