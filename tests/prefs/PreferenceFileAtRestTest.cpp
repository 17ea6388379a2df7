// The store file alone holds the player's progress: within a second of a commit the journal is
// folded into it, so a game killed after a save leaves a file that a copy takes whole; a journal
// left behind is read before SQLite replays it, and what it drops is said in one line.
#include <fstream>

#include "PrefsTestSupport.h"
#include "platform/prefs/JournalCheckpointer.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/StoreFile.h"

namespace tess::testing {
namespace {

class PreferenceFileAtRest : public PrefsTest {
 protected:
  fs::path wal() const { return file().string() + "-wal"; }
  // The store file copied alone into a folder of its own, as a player's backup would take it.
  fs::path copyOfTheFileAlone() const {
    const fs::path copy = dir_ / "backup";
    fs::create_directories(copy);
    fs::copy_file(file(), copy / "prefs.sqlite3");
    return copy / "prefs.sqlite3";
  }
};

TEST_F(PreferenceFileAtRest, AGameKilledAfterASaveLeavesEveryRowInTheFileAlone) {
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> play;
    std::map<std::string, std::string> rows;  // what the file alone holds afterwards
  };
  const Case cases[] = {
      {"a first launch's writes one by one",
       [](PreferenceStore& p) {
         p.SetString("Version", "0.0.0");
         p.SetInt("Best", 0);
         p.SetString("FirstLaunch", "yes");
         p.SetInt("ApplicationId", 1);
       },
       {{"ApplicationId", "int 1"},
        {"Best", "int 0"},
        {"FirstLaunch", "string yes"},
        {"Version", "string 0.0.0"}}},
      {"a run save in one transaction",
       [](PreferenceStore& p) {
         auto tx = p.transaction();
         p.SetString("SaveTag", "SaveTag");
         for (int i = 0; i < 3; ++i) p.SetInt("GD levelCompletion" + std::to_string(i), 1);
         p.SetFloat("GD timeElapsed", 12.5f);
         tx.commit();
       },
       {{"GD levelCompletion0", "int 1"},
        {"GD levelCompletion1", "int 1"},
        {"GD levelCompletion2", "int 1"},
        {"GD timeElapsed", "float 12.5"},
        {"SaveTag", "string SaveTag"}}},
      {"a save then the run's end deleting it",
       [](PreferenceStore& p) {
         p.SetString("SaveTag", "SaveTag");
         p.SetInt("GD hp", 3);
         auto tx = p.transaction();
         p.DeleteKey("SaveTag");
         p.SetInt("Best", 9000);
         tx.commit();
       },
       {{"Best", "int 9000"}, {"GD hp", "int 3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Child child([&](Child& me) {
      PreferenceStore prefs(file());
      c.play(prefs);
      prefs.waitForCheckpoint();
      me.say("saved");
      for (;;) pause();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextLine(), "saved");
    child.killHard();
    ASSERT_TRUE(WIFSIGNALED(child.wait()));

    // The journal was emptied into the file, which a copy takes whole.
    EXPECT_EQ(fs::file_size(wal()), 0u);
    EXPECT_EQ(test::storeRows(copyOfTheFileAlone()), c.rows);
    PreferenceStore reopened(file());
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
  }
}

// A save the store has reported is in the journal when the write returns: a game killed before
// the journal is folded into the file finds it at the next start, whole.
TEST_F(PreferenceFileAtRest, WhatASaveReportedIsThereAfterAKillBeforeTheFold) {
  struct Case {
    const char* name;
    std::function<bool(PreferenceStore&)> save;  // returns what the store reported
  };
  const Case cases[] = {
      {"writes one by one",
       [](PreferenceStore& p) {
         p.SetInt("GD hp", 2);
         p.SetFloat("GD timeElapsed", 61.5f);
         p.SetString("SaveTag", "SaveTag");
         return p.onDisk();
       }},
      {"a run save in one transaction",
       [](PreferenceStore& p) {
         auto tx = p.transaction();
         p.SetInt("GD hp", 2);
         p.SetFloat("GD timeElapsed", 61.5f);
         p.SetString("SaveTag", "SaveTag");
         return tx.commit();
       }},
      {"a save after one that was folded in",
       [](PreferenceStore& p) {
         p.SetInt("GD hp", 5);
         p.waitForCheckpoint();
         auto tx = p.transaction();
         p.SetInt("GD hp", 2);
         p.SetFloat("GD timeElapsed", 61.5f);
         p.SetString("SaveTag", "SaveTag");
         return tx.commit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Child child([&](Child& me) {
      // The fold waits longer than the test: the kill finds the saves in the journal only.
      JournalCheckpointer::setFoldDelay(std::chrono::hours(1));
      PreferenceStore prefs(file());
      me.say(c.save(prefs) ? "saved" : "not saved");
      for (;;) pause();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.nextLine(), "saved");
    child.killHard();
    ASSERT_TRUE(WIFSIGNALED(child.wait()));
    ASSERT_GT(fs::file_size(wal()), 0u) << "the saves were folded in before the kill";

    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.GetInt("GD hp"), 2);
    EXPECT_FLOAT_EQ(reopened.GetFloat("GD timeElapsed"), 61.5f);
    EXPECT_EQ(reopened.GetString("SaveTag"), "SaveTag");
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
  }
}

TEST_F(PreferenceFileAtRest, ACleanCloseLeavesTheStoreFileAlone) {
  {
    PreferenceStore prefs(file());
    for (int i = 0; i < 40; ++i) prefs.SetInt("GD drawState" + std::to_string(i), i);
  }
  EXPECT_FALSE(fs::exists(wal()));
  EXPECT_FALSE(fs::exists(file().string() + "-shm"));
  EXPECT_EQ(test::storeRows(copyOfTheFileAlone()).size(), 40u);
}

// A journal that a killed game left with commits the file lacks, written straight through SQLite
// (no checkpoint), one commit per key.
void leaveJournalWithCommits(const fs::path& file, int commits) {
  Child child([&](Child& me) {
    {
      PreferenceStore prefs(file);
      prefs.SetInt("Best", 1);
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    for (int i = 0; i < commits; ++i) {
      const std::string sql = "INSERT INTO prefs VALUES ('GD tap" + std::to_string(i) +
                              "', 'int', " + std::to_string(i) + ")";
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    me.say("written");
    _exit(0);  // no close: the commits stay in the journal
  });
  EXPECT_EQ(child.nextLine(), "written");
  child.wait();
}

// Where the first frame of commit n (1-based) of a journal starts, in bytes.
std::streamoff firstFrameOfCommit(const fs::path& wal, int n) {
  const std::string bytes = readBytes(wal);
  auto u32 = [&](std::size_t at) {
    auto b = [&](std::size_t i) {
      return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    return (b(at) << 24) | (b(at + 1) << 16) | (b(at + 2) << 8) | b(at + 3);
  };
  const std::size_t frame = 24 + u32(8);
  int commits = 0;
  for (std::size_t at = 32; at + frame <= bytes.size(); at += frame) {
    if (commits == n - 1) return static_cast<std::streamoff>(at);
    if (u32(at + 4) != 0) ++commits;
  }
  return -1;
}

TEST_F(PreferenceFileAtRest, AJournalLeftBehindIsReplayedAndADamagedOneIsNamed) {
  constexpr int kCommits = 20;
  struct Case {
    const char* name;
    int damagedCommit;  // 1-based commit of the journal made unreadable; 0: none; -1: the header
    int keysFound;      // "GD tap" keys the reopened store holds
    const char* line;   // what the one log line says; "" for no line
  };
  const Case cases[] = {
      {"an intact journal", 0, kCommits, ""},
      {"a commit in the middle damaged", 11, 10, "10 later saves in it cannot be read"},
      {"the last commit damaged", kCommits, kCommits - 1, "1 later saves in it cannot be read"},
      {"the header damaged", -1, 0, "its header does not check out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    logLines_.clear();
    leaveJournalWithCommits(file(), kCommits);
    ASSERT_EQ(test::walCommits(file()), kCommits);
    if (c.damagedCommit != 0) {
      // Into the page of the frame, past its header.
      const std::streamoff at =
          c.damagedCommit < 0 ? 12 : firstFrameOfCommit(wal(), c.damagedCommit) + 124;
      ASSERT_GT(at, 0);
      std::fstream journal(wal(), std::ios::binary | std::ios::in | std::ios::out);
      journal.seekp(at);
      journal.write("damage", 6);
    }
    const std::string damagedBytes = readBytes(wal());

    PreferenceStore prefs(file());
    int found = 0;
    for (int i = 0; i < kCommits; ++i) found += prefs.HasKey("GD tap" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(found, c.keysFound);
    EXPECT_EQ(prefs.GetInt("Best"), 1);
    if (std::string(c.line).empty()) {
      EXPECT_TRUE(logLines_.empty()) << logLines_.front();
      continue;
    }
    ASSERT_EQ(logLines_.size(), 1u);
    const std::string& line = logLines_[0];
    EXPECT_NE(line.find(wal().string() + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
    // The frames SQLite could not read are kept for whoever can mend them.
    const auto copies = filesStartingWith("prefs.sqlite3-wal.damaged-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0]), damagedBytes);
    EXPECT_NE(line.find(copies[0].string()), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tess::testing
