// The preference store when things go wrong: a damaged file is moved aside and the game starts
// fresh; a folder or file that refuses writes, or a disk that fills up, keeps the game running on
// memory with one log line, and nothing already saved is lost.
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>

#include "PrefsTestSupport.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::testing {
namespace {

// Replaces the file with these bytes.
void writeBytes(const fs::path& path, const std::string& bytes) {
  // Truncating matters when the new bytes are shorter than the old file, which would otherwise
  // keep its tail.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites part of the file, keeping the rest.
void overwriteBytes(const fs::path& path, const std::string& bytes, std::streamoff at) {
  // Opening for reading as well as writing is what keeps the existing content; a plain output
  // stream would empty the file. The file must already exist.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(size_t size) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. A longer
  // result begins with the same bytes as a shorter one.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A store with many long entries, closed, so that it spans many pages of the file.
void fillStore(const fs::path& file, int entries) {
  PreferenceStore prefs(file);
  // One transaction for all entries, so the file is written in one commit. It is declared after
  // the store and therefore ends before the store closes.
  auto tx = prefs.transaction();
  for (int i = 0; i < entries; ++i)
    prefs.SetString("GD monologState" + std::to_string(i), std::string(300, 'm'));
  tx.commit();
}

class DamagedPreferenceFile : public PrefsTest {};

TEST_F(DamagedPreferenceFile, IsMovedAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* problem;  // what the log line names as wrong
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& f) { writeBytes(f, randomBytes(8192)); },
       "not a database"},
      {"a short text file", [](const fs::path& f) { writeBytes(f, "Best=10\n"); },
       "not a database"},
      {"a damaged page",
       [](const fs::path& f) {
         fillStore(f, 400);
         overwriteBytes(f, randomBytes(4096), 3 * 4096);
       },
       "damaged ("},
      {"another program's database",
       [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, number INTEGER)", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
       },
       "no usable prefs table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    logLines_.clear();
    c.damage(file());
    writeBytes(fs::path(file().string() + "-wal"), "journal of the damaged file");
    std::string damagedBytes = readBytes(file());

    {
      PreferenceStore prefs(file());
      EXPECT_TRUE(prefs.onDisk());
      EXPECT_FALSE(prefs.HasKey("GD monologState0"));
      prefs.SetInt("Best", 12);
    }
    ASSERT_EQ(logLines_.size(), 1u);
    const std::string& line = logLines_[0];
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    // One line, with the first fault found (SQLite's check lists up to a hundred).
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    // The file and its journal go aside together, as they were.
    fs::path moved;
    for (const auto& path : filesStartingWith("prefs.sqlite3.damaged-")) {
      std::string name = path.filename().string();
      std::string tail = name.substr(name.size() - 4);
      if (tail != "-wal" && tail != "-shm") moved = path;
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(readBytes(moved), damagedBytes);
    EXPECT_EQ(readBytes(moved.string() + "-wal"), "journal of the damaged file");
    EXPECT_NE(line.find(moved.string()), std::string::npos) << line;
    EXPECT_EQ(moved.filename().string().size(),
              std::string("prefs.sqlite3.damaged-20261223-101500").size());

    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.GetInt("Best"), 12);
    EXPECT_EQ(logLines_.size(), 1u);
  }
}

// A folder, a named pipe or a socket where the store or its journal belongs: one line, the game
// plays on memory at once (a pipe opened as the store would wait for a writer for ever), and the
// thing is left where it is.
TEST_F(DamagedPreferenceFile, SomethingThatIsNotAFileIsLeftAloneWithOneLine) {
  struct Case {
    const char* name;
    const char* suffix;  // which of the store's files it stands for
    std::function<void(const fs::path&)> make;
    const char* kind;
  };
  const Case cases[] = {
      {"a named pipe as the store", "", [](const fs::path& p) { mkfifo(p.c_str(), 0600); },
       "is a named pipe"},
      {"a folder as the store", "", [](const fs::path& p) { fs::create_directory(p); },
       "is a folder"},
      {"a named pipe as its journal", "-wal", [](const fs::path& p) { mkfifo(p.c_str(), 0600); },
       "is a named pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    logLines_.clear();
    const fs::path odd = file().string() + c.suffix;
    c.make(odd);
    {
      PreferenceStore prefs(file());
      prefs.SetInt("Best", 12);
      EXPECT_EQ(prefs.GetInt("Best"), 12);
      EXPECT_FALSE(prefs.onDisk());
    }
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(odd.string() + " " + c.kind), std::string::npos) << logLines_[0];
    EXPECT_NE(logLines_[0].find("kept in memory"), std::string::npos) << logLines_[0];
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::is_regular_file(odd));
    EXPECT_TRUE(filesStartingWith("prefs.sqlite3.damaged-").empty());
  }
}

TEST_F(DamagedPreferenceFile, ASecondDamageTheSameSecondKeepsTheFirstOneAside) {
  for (int round = 0; round < 2; ++round) {
    // Sizes 4096 and 4097 tell the two files apart later. The second round overwrites the fresh
    // store left by the first, which closed at the end of its pass.
    writeBytes(file(), randomBytes(4096 + static_cast<size_t>(round)));
    PreferenceStore prefs(file());
  }
  auto aside = filesStartingWith("prefs.sqlite3.damaged-");
  ASSERT_EQ(aside.size(), 2u);
  // Sorted by size, because the names need not come in the order of the rounds.
  std::sort(aside.begin(), aside.end(),
            [](auto& a, auto& b) { return fs::file_size(a) < fs::file_size(b); });
  EXPECT_EQ(fs::file_size(aside[0]), 4096u);
  EXPECT_EQ(fs::file_size(aside[1]), 4097u);
}

TEST_F(DamagedPreferenceFile, AnUnreadableRowIsIgnoredWithOneLineAndKeptInTheFile) {
  {
    PreferenceStore prefs(file());
    prefs.SetInt("Best", 5);
  }
  sqlite3* db = nullptr;
  sqlite3_open(file().c_str(), &db);
  // Two different faults: a type the store does not know, and an int whose value is text. Each
  // makes its own row unreadable while the table stays usable.
  sqlite3_exec(db, "INSERT INTO prefs VALUES ('hand edited', 'bool', 1), ('GD hp', 'int', 'three')",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);

  PreferenceStore prefs(file());
  EXPECT_EQ(prefs.GetInt("Best"), 5);
  EXPECT_FALSE(prefs.HasKey("hand edited"));
  // The unreadable row reads like a missing key and gives the default 0.
  EXPECT_EQ(prefs.GetInt("GD hp"), 0);
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("ignored 2 entries"), std::string::npos) << logLines_[0];
  EXPECT_TRUE(filesStartingWith("prefs.sqlite3.damaged-").empty());
  // Best and the two inserted rows: ignoring a row must not delete it.
  EXPECT_EQ(rawQuery(file(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"3"});
}

// Permission bits do not hold back root, which is why these tests need a child with fewer rights.
// A failed EXPECT in the child would not reach the parent's results, so the child reports text and
// the parent does the checking.
class RefusedPreferenceWrites : public PrefsTest {
 protected:
  // Runs the game's side in a child that the folder's permissions apply to (root drops to
  // "nobody"); returns the child's report.
  std::vector<std::string> asPlayer(const std::function<void(Child&)>& body) {
    Child child(body, true);
    EXPECT_TRUE(child.started());
    auto report = child.rest();
    int status = child.wait();
    // Returned before the exit status is looked at, so that the caller can skip the test instead
    // of failing it.
    if (!report.empty() && report[0] == "cannot drop privileges") return report;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return report;
  }

  // The player's run in a store that refuses writes: every write must read back from memory.
  static void playOnMemory(Child& me, PreferenceStore& prefs, const std::vector<std::string>& log) {
    auto tx = prefs.transaction();
    // Values start at 1, so a lost entry, which would read as 0, cannot pass for a stored one.
    for (int i = 0; i < 50; ++i) prefs.SetInt("GD drawState" + std::to_string(i), i + 1);
    me.say(tx.commit() ? "commit reported on disk" : "commit reported memory only");
    // Fifty writes outside a transaction, each a commit of its own and each refused. They make the
    // log count below meaningful: the store must not log once per write.
    for (int i = 0; i < 50; ++i) prefs.SetFloat("SceneSubway", 0.02f * static_cast<float>(i));
    // Exact comparison is intended: the last write, i = 49, computes the same float product.
    bool all = prefs.GetFloat("SceneSubway") == 0.02f * 49.0f;
    for (int i = 0; i < 50; ++i)
      all = all && prefs.GetInt("GD drawState" + std::to_string(i)) == i + 1;
    me.say(all ? "memory holds every write" : "memory lost writes");
    me.say(prefs.onDisk() ? "on disk" : "not on disk");
    // The count goes ahead of the lines, so with one log line this method sends five: three
    // states, the count and the line.
    me.say("log lines " + std::to_string(log.size()));
    for (const auto& line : log) me.say(line);
  }
};

TEST_F(RefusedPreferenceWrites, AReadOnlyFolderKeepsTheGameRunningOnMemory) {
  // Without write permission on the folder no file can be created in it, so the store has nothing
  // on disk from the start.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  auto report = asPlayer([&](Child& me) {
    PreferenceStore prefs(file());
    playOnMemory(me, prefs, logLines_);
  });
  ASSERT_FALSE(report.empty());
  if (report[0] == "cannot drop privileges") GTEST_SKIP() << "needs to run as another user";
  ASSERT_GE(report.size(), 5u);
  EXPECT_EQ(report[0], "commit reported memory only");
  EXPECT_EQ(report[1], "memory holds every write");
  EXPECT_EQ(report[2], "not on disk");
  EXPECT_EQ(report[3], "log lines 1");
  EXPECT_NE(report[4].find(file().string()), std::string::npos) << report[4];
  EXPECT_NE(report[4].find("keeping preferences in memory"), std::string::npos) << report[4];
  // The refusal leaves no empty or partial store file behind.
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(RefusedPreferenceWrites, AReadOnlyFolderOrFileStillReadsWhatWasSaved) {
  struct Case {
    const char* name;
    fs::perms folder;
    fs::perms storeFile;
  };
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto open = fs::perms::all;
  // A folder needs the execute bits for the files in it to be reached; with read permission alone
  // the saved store could not be opened at all.
  const auto browse =
      readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Case cases[] = {
      {"read-only folder", browse, open},
      {"read-only file", open, readOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the folder read-only, and its files could not be removed before that
    // is lifted.
    fs::permissions(dir_, fs::perms::all);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      PreferenceStore prefs(file());
      prefs.SetInt("Best", 88);
      prefs.SetString("SaveTag", "SaveTag");
    }
    std::string saved = readBytes(file());
    fs::permissions(file(), c.storeFile);
    fs::permissions(dir_, c.folder);

    auto report = asPlayer([&](Child& me) {
      PreferenceStore prefs(file());
      me.say("Best " + std::to_string(prefs.GetInt("Best")) + ", " + prefs.GetString("SaveTag"));
      prefs.SetInt("Best", 99);
      // The refused write still replaces the loaded value in memory, so the running game sees 99
      // while the file keeps 88.
      me.say("Best now " + std::to_string(prefs.GetInt("Best")));
      playOnMemory(me, prefs, logLines_);
    });
    ASSERT_FALSE(report.empty());
    if (report[0] == "cannot drop privileges") GTEST_SKIP() << "needs to run as another user";
    // Two lines from this body come before the five of playOnMemory, so its results sit two places
    // later than in the previous test: the log count is at 5 and the log line at 6.
    ASSERT_GE(report.size(), 7u);
    EXPECT_EQ(report[0], "Best 88, SaveTag");
    EXPECT_EQ(report[1], "Best now 99");
    EXPECT_EQ(report[3], "memory holds every write");
    EXPECT_EQ(report[5], "log lines 1");
    EXPECT_NE(report[6].find("cannot be written"), std::string::npos) << report[6];

    // Nothing saved was lost or set aside.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(filesStartingWith("prefs.sqlite3.damaged-").empty());
    // Comparing bytes and not just values shows that the refused run did not change the file at
    // all.
    EXPECT_EQ(readBytes(file()), saved);
    PreferenceStore prefs(file());
    EXPECT_EQ(prefs.GetInt("Best"), 88);
  }
}

TEST_F(RefusedPreferenceWrites, AFileThatCannotBeOpenedIsMovedAsideForAFreshStore) {
  {
    PreferenceStore prefs(file());
    prefs.SetInt("Best", 88);
  }
  fs::permissions(file(), fs::perms::none);
  // Moving a file needs write permission on its folder, not on the file, so the store can set
  // aside a file it cannot open.
  fs::permissions(dir_, fs::perms::all);
  auto report = asPlayer([&](Child& me) {
    PreferenceStore prefs(file());
    prefs.SetInt("Best", 1);
    me.say(prefs.onDisk() ? "on disk" : "not on disk");
    for (const auto& line : logLines_) me.say(line);
  });
  ASSERT_FALSE(report.empty());
  if (report[0] == "cannot drop privileges") GTEST_SKIP() << "needs to run as another user";
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0], "on disk");
  EXPECT_NE(report[1].find("cannot be opened"), std::string::npos) << report[1];
  EXPECT_NE(report[1].find("moved it aside"), std::string::npos) << report[1];
  // The parent opens the path anew and finds the child's value, so the fresh store really reached
  // the disk.
  EXPECT_EQ(PreferenceStore(file()).GetInt("Best"), 1);
  auto aside = filesStartingWith("prefs.sqlite3.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  // The file kept its empty permissions when it was moved, so reading is allowed again before its
  // old content is checked.
  fs::permissions(aside[0], fs::perms::owner_read);
  EXPECT_EQ(PreferenceStore(aside[0]).GetInt("Best"), 88);
}

// The disk fills up while the game runs (file growth refused), then has room again: one log
// line for the whole flood of refused writes, and afterwards the disk holds every value.
TEST_F(RefusedPreferenceWrites, AFullDiskLogsOnceAndCatchesUpWhenThereIsRoomAgain) {
  Child child([&](Child& me) {
    signal(SIGXFSZ, SIG_IGN);
    PreferenceStore prefs(file());
    prefs.SetInt("ApplicationId", 1);
    // The journal is folded into the file and emptied; from now on no file may grow.
    prefs.waitForCheckpoint();
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit full = old;
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
    playOnMemory(me, prefs, logLines_);

    setrlimit(RLIMIT_FSIZE, &old);
    prefs.SetInt("ApplicationId", 2);
    me.say(prefs.onDisk() ? "on disk again" : "still not on disk");
    me.say(logLines_.back());
  });
  ASSERT_TRUE(child.started());
  auto report = child.rest();
  EXPECT_EQ(child.wait(), 0);
  ASSERT_EQ(report.size(), 7u);
  EXPECT_EQ(report[0], "commit reported memory only");
  EXPECT_EQ(report[1], "memory holds every write");
  EXPECT_EQ(report[2], "not on disk");
  EXPECT_EQ(report[3], "log lines 1");
  EXPECT_NE(report[4].find("cannot write"), std::string::npos) << report[4];
  EXPECT_EQ(report[5], "on disk again");
  EXPECT_NE(report[6].find("written again"), std::string::npos) << report[6];

  PreferenceStore prefs(file());
  EXPECT_EQ(prefs.GetInt("ApplicationId"), 2);
  EXPECT_EQ(prefs.GetFloat("SceneSubway"), 0.02f * 49.0f);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(prefs.GetInt("GD drawState" + std::to_string(i)), i + 1);
}

// The disk is full when the game starts (no file may grow, nor a journal file be made): the
// progress saved in the store is shown, the game says once that it cannot be saved now, and the
// store's folder is left as it was.
TEST_F(RefusedPreferenceWrites, AFullDiskAtStartUpShowsTheSavedProgress) {
  struct Case {
    const char* name;
    bool journalLeft;  // a killed run left commits in the journal
  };
  const Case cases[] = {{"a store closed cleanly", false}, {"commits left in the journal", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Child writer([&](Child& me) {
      PreferenceStore prefs(file());
      prefs.SetInt("Best", 88);
      prefs.SetString("SaveTag", "SaveTag");
      prefs.waitForCheckpoint();
      if (!c.journalLeft) return;
      sqlite3* db = nullptr;
      sqlite3_open(file().c_str(), &db);
      sqlite3_exec(db,
                   "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET value = 90 WHERE key = 'Best'",
                   nullptr, nullptr, nullptr);
      me.say("left");
      _exit(0);
    });
    writer.rest();
    writer.wait();
    // The files of the folder and their sizes; SQLite's shared index ("-shm") is left out, since
    // SQLite may empty it (it is rebuilt from the journal whenever it is needed).
    auto folder = [&] {
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 4 || name.substr(name.size() - 4) != "-shm")
          files.push_back(name + " " + std::to_string(fs::file_size(entry.path())));
      }
      std::sort(files.begin(), files.end());
      return files;
    };
    const std::vector<std::string> before = folder();
    const std::string saved = readBytes(file());

    Child child([&](Child& me) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit full{};
      getrlimit(RLIMIT_FSIZE, &full);
      full.rlim_cur = 0;
      setrlimit(RLIMIT_FSIZE, &full);
      PreferenceStore prefs(file());
      me.say("Best " + std::to_string(prefs.GetInt("Best")) + ", " + prefs.GetString("SaveTag"));
      prefs.SetInt("Best", 99);
      auto tx = prefs.transaction();
      prefs.SetInt("GD hp", 3);
      tx.commit();
      me.say("Best now " + std::to_string(prefs.GetInt("Best")));
      me.say(std::string(prefs.onDisk() ? "on disk" : "not on disk") +
             (prefs.openedReadOnly() ? ", opened read-only" : ""));
      for (const auto& line : logLines_) me.say(line);
    });
    ASSERT_TRUE(child.started());
    auto report = child.rest();
    EXPECT_EQ(child.wait(), 0);
    ASSERT_EQ(report.size(), 4u) << ::testing::PrintToString(report);
    // A journal SQLite cannot read without growing its index file is passed over (and kept for
    // the next start): the file alone holds every save up to the last checkpoint.
    EXPECT_EQ(report[0], "Best 88, SaveTag");
    EXPECT_EQ(report[3].find("newest saves") != std::string::npos, c.journalLeft) << report[3];
    EXPECT_EQ(report[1], "Best now 99");
    EXPECT_EQ(report[2], "not on disk, opened read-only");
    EXPECT_NE(report[3].find("cannot be written now"), std::string::npos) << report[3];
    EXPECT_NE(report[3].find("progress cannot be saved"), std::string::npos) << report[3];

    EXPECT_EQ(folder(), before);
    EXPECT_EQ(readBytes(file()), saved);
  }
}

}  // namespace
}  // namespace tess::testing
