// The data folder's keeper (IndexedDB in the browser build) hears of every commit of the stores
// that reached the file, once per commit, and of nothing that stayed in memory.
#include "PrefsTestSupport.h"
#include "platform/host/HostStore.h"
#include "platform/prefs/DataFolderSync.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::testing {
namespace {

class DataFolderSyncTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    DataFolderSync::setListener([this] { ++changes_; });
  }
  void TearDown() override {
    DataFolderSync::setListener(nullptr);
    PrefsTest::TearDown();
  }
  int changes_ = 0;
};

TEST_F(DataFolderSyncTest, EachPreferenceCommitIsReportedOnce) {
  PreferenceStore prefs(file());
  changes_ = 0;
  prefs.SetInt("Best", 120);
  EXPECT_EQ(changes_, 1) << "a write outside a transaction is its own commit";

  {
    auto tx = prefs.transaction();
    for (int i = 0; i < 30; ++i) prefs.SetInt("GD drawState" + std::to_string(i), i);
    {
      auto inner = prefs.transaction();
      prefs.SetString("SaveTag", "SaveTag");
      inner.commit();
    }
    EXPECT_EQ(changes_, 1) << "nothing is reported before the outermost commit";
    EXPECT_TRUE(tx.commit());
  }
  EXPECT_EQ(changes_, 2);

  {
    auto tx = prefs.transaction();
    prefs.SetInt("GD hp", 1);
  }  // rolled back: the file is as it was
  EXPECT_EQ(changes_, 2);

  prefs.DeleteKey("Best");
  EXPECT_EQ(changes_, 3);
}

TEST_F(DataFolderSyncTest, EachHostStoreWriteIsReported) {
  HostStore store(dir_ / "host-store.json");
  changes_ = 0;
  store.setInteger("NUDK_COIN", 3);
  store.setPolicyAgreed();
  store.addScore("Catalog", 900);
  EXPECT_EQ(changes_, 3);
}

TEST_F(DataFolderSyncTest, WritesTheDiskRefusedAreNotReported) {
  // A store whose folder has gone runs on memory: there is nothing new to copy.
  PreferenceStore prefs(dir_ / "gone" / "prefs.sqlite3");
  changes_ = 0;
  prefs.SetInt("Best", 5);
  EXPECT_EQ(prefs.GetInt("Best"), 5);
  EXPECT_FALSE(prefs.onDisk());
  EXPECT_EQ(changes_, 0);
}

}  // namespace
}  // namespace tess::testing
