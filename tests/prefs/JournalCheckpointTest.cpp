// The journal's checkpoint thread and the game's saves: emptying the journal takes the store's
// write lock, and a save made meanwhile must still reach the disk; the syncs are the thread's,
// never the game's. A slow disk is played by a SQLite file layer whose emptying of the journal
// file waits for the test, and which counts the syncs of each thread.
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "PrefsTestSupport.h"
#include "platform/prefs/JournalCheckpointer.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::testing {
namespace {

// What the checkpoint's thread, in the file layer, and the test tell each other.
struct Handshake {
  std::mutex mutex;
  std::condition_variable changed;
  bool armed = false;
  bool emptying = false;
  bool saveDone = false;
  // Syncs of any file of the store, on the game's thread (the test's) and on any other.
  std::thread::id gameThread;
  std::atomic<int> gameSyncs{0};
  std::atomic<int> otherSyncs{0};
};
Handshake* talk = nullptr;

// A file of the default layer, its methods passed through; cutting the journal file to nothing
// (the end of emptying it, with the write lock held) waits while the test is saving.
struct SlowFile {
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs slowVfs;
sqlite3_io_methods slowMethods;

sqlite3_file* realOf(sqlite3_file* f) {
  return reinterpret_cast<SlowFile*>(f)->real;
}

int slowTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (talk != nullptr && size == 0) {
    std::unique_lock<std::mutex> lock(talk->mutex);
    if (talk->armed) {
      talk->armed = false;
      talk->emptying = true;
      talk->changed.notify_all();
      // Until the save has ended, or waits for the emptying, which says so to no one here: it
      // is looked at now and then (the bound only keeps a broken store from hanging the test).
      for (int i = 0; i < 3000 && !talk->saveDone && !JournalCheckpointer::aWriterWaits(); ++i)
        talk->changed.wait_for(lock, std::chrono::milliseconds(10));
    }
  }
  return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

// The methods of every file: the default layer's unix files have methods of version 3.
void fillSlowMethods() {
  slowMethods.iVersion = 3;
  slowMethods.xClose = [](sqlite3_file* x) { return realOf(x)->pMethods->xClose(realOf(x)); };
  slowMethods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
    return realOf(x)->pMethods->xRead(realOf(x), b, n, o);
  };
  slowMethods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
    return realOf(x)->pMethods->xWrite(realOf(x), b, n, o);
  };
  slowMethods.xTruncate = slowTruncate;
  slowMethods.xSync = [](sqlite3_file* x, int fl) {
    if (talk != nullptr)
      ++(std::this_thread::get_id() == talk->gameThread ? talk->gameSyncs : talk->otherSyncs);
    return realOf(x)->pMethods->xSync(realOf(x), fl);
  };
  slowMethods.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) {
    return realOf(x)->pMethods->xFileSize(realOf(x), s);
  };
  slowMethods.xLock = [](sqlite3_file* x, int l) {
    return realOf(x)->pMethods->xLock(realOf(x), l);
  };
  slowMethods.xUnlock = [](sqlite3_file* x, int l) {
    return realOf(x)->pMethods->xUnlock(realOf(x), l);
  };
  slowMethods.xCheckReservedLock = [](sqlite3_file* x, int* o) {
    return realOf(x)->pMethods->xCheckReservedLock(realOf(x), o);
  };
  slowMethods.xFileControl = [](sqlite3_file* x, int op, void* a) {
    return realOf(x)->pMethods->xFileControl(realOf(x), op, a);
  };
  slowMethods.xSectorSize = [](sqlite3_file* x) {
    return realOf(x)->pMethods->xSectorSize(realOf(x));
  };
  slowMethods.xDeviceCharacteristics = [](sqlite3_file* x) {
    return realOf(x)->pMethods->xDeviceCharacteristics(realOf(x));
  };
  slowMethods.xShmMap = [](sqlite3_file* x, int pg, int sz, int e, void volatile** p) {
    return realOf(x)->pMethods->xShmMap(realOf(x), pg, sz, e, p);
  };
  slowMethods.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
    return realOf(x)->pMethods->xShmLock(realOf(x), o, n, fl);
  };
  slowMethods.xShmBarrier = [](sqlite3_file* x) { realOf(x)->pMethods->xShmBarrier(realOf(x)); };
  slowMethods.xShmUnmap = [](sqlite3_file* x, int d) {
    return realOf(x)->pMethods->xShmUnmap(realOf(x), d);
  };
  slowMethods.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
    return realOf(x)->pMethods->xFetch(realOf(x), o, n, p);
  };
  slowMethods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
    return realOf(x)->pMethods->xUnfetch(realOf(x), o, p);
  };
}

int slowOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<SlowFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
  if (file->real->pMethods == nullptr) {
    f->pMethods = nullptr;
    return rc;
  }
  f->pMethods = &slowMethods;
  return rc;
}

// The fold's delay for one test, given back when the test ends however it ends.
class FoldDelay {
 public:
  explicit FoldDelay(std::chrono::milliseconds delay) : before_(JournalCheckpointer::foldDelay()) {
    JournalCheckpointer::setFoldDelay(delay);
  }
  ~FoldDelay() { JournalCheckpointer::setFoldDelay(before_); }
  FoldDelay(const FoldDelay&) = delete;
  FoldDelay& operator=(const FoldDelay&) = delete;

 private:
  std::chrono::milliseconds before_;
};

class JournalCheckpoint : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    realVfs = sqlite3_vfs_find(nullptr);
    ASSERT_NE(realVfs, nullptr);
    slowVfs = *realVfs;
    slowVfs.zName = "tess-slow-journal";
    slowVfs.szOsFile = static_cast<int>(sizeof(SlowFile)) + realVfs->szOsFile;
    slowVfs.xOpen = slowOpen;
    fillSlowMethods();
    ASSERT_EQ(sqlite3_vfs_register(&slowVfs, 1), SQLITE_OK);
    talk = &handshake_;
  }
  void TearDown() override {
    sqlite3_vfs_unregister(&slowVfs);
    sqlite3_vfs_register(realVfs, 1);
    talk = nullptr;
    PrefsTest::TearDown();
  }

  Handshake handshake_;
};

TEST_F(JournalCheckpoint, ASaveMadeWhileTheJournalIsBeingEmptiedReachesTheDisk) {
  // The fold comes at once after a save, so that the test need not wait its moment.
  const FoldDelay atOnce(std::chrono::milliseconds(0));
  {
    PreferenceStore store(file());
    store.SetInt("GD hp", 3);
    store.waitForCheckpoint();
    // The next emptying is slow, and a save comes while it is under way.
    {
      std::lock_guard<std::mutex> lock(handshake_.mutex);
      handshake_.armed = true;
    }
    store.SetInt("GD hp", 2);
    {
      std::unique_lock<std::mutex> lock(handshake_.mutex);
      ASSERT_TRUE(handshake_.changed.wait_for(lock, std::chrono::seconds(30),
                                              [&] { return handshake_.emptying; }));
    }
    auto save = store.transaction();
    store.SetInt("GD hp", 1);
    store.SetInt("GD currentLevelID", 42);
    const bool saved = save.commit();
    {
      std::lock_guard<std::mutex> lock(handshake_.mutex);
      handshake_.saveDone = true;
    }
    handshake_.changed.notify_all();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(store.onDisk());
    EXPECT_TRUE(linesWith("cannot write").empty());
  }
  PreferenceStore reopened(file());
  EXPECT_EQ(reopened.GetInt("GD hp"), 1);
  EXPECT_EQ(reopened.GetInt("GD currentLevelID"), 42);
}

// A save waits on no sync of the disk on the game's thread: a commit is in the journal when it
// returns, and the checkpoint thread's fold syncs it. A new store is made without syncs too (it
// holds nothing yet); a store opened again syncs the new journal's header at its first commit.
TEST_F(JournalCheckpoint, SavesWaitOnNoSyncOnTheGamesThreadAndTheFoldSyncsThem) {
  handshake_.gameThread = std::this_thread::get_id();
  // No fold before the test asks for one: a fold lets the next commit start the journal anew.
  const FoldDelay never(std::chrono::hours(1));
  auto save = [](PreferenceStore& store, int hp) {
    auto tx = store.transaction();
    store.SetInt("GD hp", hp);
    store.SetFloat("GD timeElapsed", 10.0f * static_cast<float>(hp));
    return tx.commit();
  };
  {
    PreferenceStore store(file());
    store.SetString("SaveTag", "SaveTag");
    for (int hp = 1; hp <= 5; ++hp) EXPECT_TRUE(save(store, hp));
    EXPECT_EQ(handshake_.gameSyncs.load(), 0) << "making a new store and saving in it";
    EXPECT_EQ(handshake_.otherSyncs.load(), 0) << "a fold before it was due";
    store.waitForCheckpoint();
    EXPECT_GT(handshake_.otherSyncs.load(), 0) << "the fold synced nothing";
    EXPECT_EQ(fs::file_size(file().string() + "-wal"), 0u);
  }
  handshake_.gameSyncs = 0;
  {
    PreferenceStore store(file());
    for (int hp = 6; hp <= 10; ++hp) EXPECT_TRUE(save(store, hp));
    EXPECT_LE(handshake_.gameSyncs.load(), 1) << "five saves in a store opened again";
  }
  PreferenceStore reopened(file());
  EXPECT_EQ(reopened.GetInt("GD hp"), 10);
  EXPECT_EQ(reopened.GetString("SaveTag"), "SaveTag");
}

// Another program (the sqlite3 tool) holding the store's write lock is an outside reason: the save
// says it did not reach the disk, and it is written when the store can write again.
TEST_F(JournalCheckpoint, ASaveRefusedByAnotherProgramIsSaidSoAndWrittenLater) {
  {
    PreferenceStore store(file());
    store.SetInt("GD hp", 3);
    store.waitForCheckpoint();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto save = store.transaction();
    store.SetInt("GD hp", 1);
    EXPECT_FALSE(save.commit());
    EXPECT_FALSE(store.onDisk());
    EXPECT_FALSE(linesWith("cannot write").empty());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  PreferenceStore reopened(file());
  EXPECT_EQ(reopened.GetInt("GD hp"), 1);
}

}  // namespace
}  // namespace tess::testing
