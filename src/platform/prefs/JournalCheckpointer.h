// Folds the preference store's WAL journal into the store file after commits, on a thread and a
// connection of its own: within a second of a save the file alone holds it (a copy of the file is
// a whole copy of the player's progress), synced to the disk, and the journal is emptied, while
// neither the frame nor the commit waits for the checkpoint's syncs. The fold waits a moment after
// the first commit it has not folded in, so that the saves of a busy stretch (a level's end, a
// run played at many times real time) share one fold and its syncs; closing the store and
// wait() fold at once. Without threads it folds in at once.
//
// Emptying the journal takes the store's write lock, and a write of the game meanwhile would wait
// on SQLite's busy timeout and, past it, give up: the save would not reach the disk. So the game's
// writes and the emptying take turns: a write waits for an emptying under way (it yields as soon
// as a write waits), and the journal is not emptied while the game writes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace tess {

class JournalCheckpointer {
 public:
  explicit JournalCheckpointer(std::filesystem::path storeFile);
  // Finishes the checkpoint asked for, then closes its connection.
  ~JournalCheckpointer();
  JournalCheckpointer(const JournalCheckpointer&) = delete;
  JournalCheckpointer& operator=(const JournalCheckpointer&) = delete;

  // A commit reached the journal: fold it into the file within foldDelay().
  void request();
  // Folds in at once and waits until every commit asked for so far has been folded in (or its
  // checkpoint failed).
  void wait();
  // How long a fold waits after the first commit it has not folded in. Tests that need the
  // journal unfolded for a while (a game killed between a save and its fold) lengthen it.
  static std::chrono::milliseconds foldDelay();
  static void setFoldDelay(std::chrono::milliseconds delay);
  // The SQLite result code of a checkpoint that failed since the last call; 0 when none did.
  int takeFailure();

  // The game's turn to write, from before its BEGIN to after its COMMIT or ROLLBACK: the
  // beginning waits while the journal is being emptied.
  void beginWrite();
  void endWrite();
  // Whether a write of the game waits for an emptying under way, in any store of the process.
  static bool aWriterWaits();

 private:
  void loop();
  int checkpoint();
  int emptyJournal();
  bool writerWaiting();
  static int busy(void* self, int count);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;  // used by the checkpoint's thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  long requested_ = 0;
  long folded_ = 0;
  std::chrono::steady_clock::time_point due_;  // when the oldest unfolded commit is folded
  bool hurry_ = false;                         // wait() asks for the fold now
  int failure_ = 0;
  bool stopping_ = false;
  std::thread thread_;

  std::mutex turnMutex_;
  std::condition_variable turnChanged_;
  bool emptying_ = false;
  bool writing_ = false;
  int writersWaiting_ = 0;
};

}  // namespace tess
