// Transaction scopes of the preference store: a run save reaches the disk all together or not at
// all, even when the game is killed in the middle of it; a scope that ends without commit
// restores memory too; scopes nest and only the outermost one writes to disk.
#include <thread>

#include "PrefsTestSupport.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::testing {
namespace {

class PreferenceTransaction : public PrefsTest {};

std::string savedKey(int i) {
  return "GD levelCompletion" + std::to_string(i);
}

TEST_F(PreferenceTransaction, ACommittedSaveReachesTheDiskWhole) {
  {
    PreferenceStore prefs(file());
    auto tx = prefs.transaction();
    for (int i = 0; i < 120; ++i) prefs.SetInt(savedKey(i), i);
    // Not on disk before the commit: another reader sees nothing yet.
    EXPECT_EQ(rawQuery(file(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(rawQuery(file(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"120"});
  }
  PreferenceStore prefs(file());
  for (int i = 0; i < 120; ++i) EXPECT_EQ(prefs.GetInt(savedKey(i)), i);
}

TEST_F(PreferenceTransaction, AScopeEndedWithoutCommitRestoresMemoryAndDisk) {
  {
    PreferenceStore prefs(file());
    prefs.SetInt("GD hp", 3);
    prefs.SetString("SaveTag", "SaveTag");
    prefs.SetFloat("SceneRain", 0.25f);
    {
      auto tx = prefs.transaction();
      prefs.SetInt("GD hp", 2);
      prefs.SetInt("GD hp", 1);
      prefs.SetString("GD hp", "changed kind");
      prefs.SetInt("GD tap", 40);
      prefs.DeleteKey("SaveTag");
      prefs.DeleteAll();
      prefs.SetFloat("SceneRain", 0.5f);
      EXPECT_EQ(prefs.GetFloat("SceneRain"), 0.5f);
    }
    EXPECT_EQ(prefs.GetInt("GD hp"), 3);
    EXPECT_FALSE(prefs.HasKey("GD tap"));
    EXPECT_EQ(prefs.GetString("SaveTag"), "SaveTag");
    EXPECT_EQ(prefs.GetFloat("SceneRain"), 0.25f);
    // Writes after the rollback go to disk as usual.
    prefs.SetInt("Best", 7);
  }
  PreferenceStore prefs(file());
  EXPECT_EQ(prefs.GetInt("GD hp"), 3);
  EXPECT_FALSE(prefs.HasKey("GD tap"));
  EXPECT_EQ(prefs.GetString("SaveTag"), "SaveTag");
  EXPECT_EQ(prefs.GetFloat("SceneRain"), 0.25f);
  EXPECT_EQ(prefs.GetInt("Best"), 7);
}

TEST_F(PreferenceTransaction, OnlyTheOutermostScopeWritesToDisk) {
  PreferenceStore prefs(file());
  {
    auto outer = prefs.transaction();
    prefs.SetInt("outer", 1);
    {
      auto inner = prefs.transaction();
      prefs.SetInt("inner", 2);
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(prefs.GetInt("inner"), 2);
    EXPECT_EQ(rawQuery(file(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(rawQuery(file(), "SELECT key FROM prefs ORDER BY key"),
            (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(PreferenceTransaction, NestedScopesUndoWhatTheyDidNotKeep) {
  struct Case {
    const char* name;
    bool innerCommits;
    bool outerCommits;
    std::vector<std::string> kept;  // keys on disk and in memory afterwards, besides "before"
  };
  const Case cases[] = {
      {"both commit", true, true, {"inner", "outer"}},
      {"inner undone, outer commits", false, true, {"outer"}},
      {"inner commits, outer undone", true, false, {}},
      {"both undone", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      PreferenceStore prefs(file());
      prefs.SetInt("before", 1);
      {
        auto outer = prefs.transaction();
        prefs.SetInt("outer", 1);
        prefs.SetInt("before", 2);
        {
          auto inner = prefs.transaction();
          prefs.SetInt("inner", 1);
          prefs.SetInt("before", 3);
          if (c.innerCommits) inner.commit();
        }
        if (c.outerCommits) outer.commit();
      }
      EXPECT_EQ(prefs.HasKey("outer"), c.outerCommits);
      EXPECT_EQ(prefs.HasKey("inner"), c.outerCommits && c.innerCommits);
    }
    PreferenceStore prefs(file());
    std::vector<std::string> expected = c.kept;
    expected.insert(expected.begin(), "before");
    EXPECT_EQ(rawQuery(file(), "SELECT key FROM prefs ORDER BY key"), expected);
    int before = !c.outerCommits ? 1 : c.innerCommits ? 3 : 2;
    EXPECT_EQ(prefs.GetInt("before"), before);
  }
}

TEST_F(PreferenceTransaction, EndingAnOuterScopeFirstUndoesTheScopesStillOpenInside) {
  PreferenceStore prefs(file());
  auto outer = prefs.transaction();
  prefs.SetInt("outer", 1);
  auto inner = prefs.transaction();
  prefs.SetInt("inner", 1);
  EXPECT_TRUE(outer.commit());
  EXPECT_FALSE(inner.commit());  // already ended with its outer scope
  EXPECT_FALSE(prefs.HasKey("inner"));
  EXPECT_EQ(rawQuery(file(), "SELECT key FROM prefs"), std::vector<std::string>{"outer"});
}

// The game killed in the middle of a large save: the reopened store holds all of it or none.
TEST_F(PreferenceTransaction, AKilledSaveLeavesAllOrNothing) {
  constexpr int kEntries = 20000;
  struct Case {
    const char* name;
    int killAfter;  // writes done in the transaction when the game is killed
    bool committed;
  };
  const Case cases[] = {
      {"just begun", 1, false},
      {"a few writes", 200, false},
      {"past the memory cache", 15000, false},
      {"all written, not committed", kEntries, false},
      {"committed", kEntries, true},
  };
  const std::string bulk(200, 'v');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    logLines_.clear();
    Child child([&](Child& me) {
      PreferenceStore prefs(file());
      prefs.SetString("SaveTag", "old");
      auto tx = prefs.transaction();
      prefs.SetString("SaveTag", "new");
      for (int i = 1; i <= kEntries; ++i) {
        prefs.SetString(savedKey(i), bulk + std::to_string(i));
        if (i == c.killAfter && !c.committed) me.say("now");
      }
      if (c.committed) {
        tx.commit();
        me.say("now");
      }
      for (;;) pause();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextLine(), "now");
    child.killHard();
    int status = child.wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    // A save this large spills into the journal before its commit: the reopening must skip it,
    // and says that it did.
    const bool spilled = c.killAfter >= 15000 && !c.committed;
    if (spilled) {
      EXPECT_GT(fs::file_size(fs::path(file().string() + "-wal")), 1u << 20);
    }

    PreferenceStore prefs(file());
    EXPECT_TRUE(linesWith("damaged").empty());
    EXPECT_EQ(linesWith("an unfinished save in its journal").size(), spilled ? 1u : 0u);
    EXPECT_EQ(rawQuery(file(), "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    int found = 0;
    for (int i = 1; i <= kEntries; ++i) found += prefs.HasKey(savedKey(i)) ? 1 : 0;
    if (c.committed) {
      EXPECT_EQ(found, kEntries);
      EXPECT_EQ(prefs.GetString("SaveTag"), "new");
      EXPECT_EQ(prefs.GetString(savedKey(kEntries)), bulk + std::to_string(kEntries));
    } else {
      EXPECT_EQ(found, 0);
      EXPECT_EQ(prefs.GetString("SaveTag"), "old");
    }
  }
}

}  // namespace
}  // namespace tess::testing
