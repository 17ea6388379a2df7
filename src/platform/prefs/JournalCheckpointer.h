// Folds the preference store's WAL journal into the store file after each commit, on a thread
// and a connection of its own: moments after a save the file alone holds it (a copy of the file
// is a whole copy of the player's progress) and the journal is emptied, while neither the frame
// nor the commit waits for the checkpoint's syncs. Without threads it folds in at once.
#pragma once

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

  // A commit reached the journal: fold it into the file soon.
  void request();
  // Waits until every commit asked for so far has been folded in (or its checkpoint failed).
  void wait();
  // The SQLite result code of a checkpoint that failed since the last call; 0 when none did.
  int takeFailure();

 private:
  void loop();
  int checkpoint();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;  // used by the checkpoint's thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  long requested_ = 0;
  long folded_ = 0;
  int failure_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tess
