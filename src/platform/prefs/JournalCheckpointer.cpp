#include "platform/prefs/JournalCheckpointer.h"
#include "platform/engine/Threads.h"

#include <sqlite3.h>

#include <utility>

namespace tess {
namespace {

bool threadsAvailable() {
  return kHasThreads && sqlite3_threadsafe() != 0;
}

}  // namespace

JournalCheckpointer::JournalCheckpointer(std::filesystem::path storeFile)
    : file_(std::move(storeFile)) {
  if (threadsAvailable()) thread_ = std::thread([this] { loop(); });
}

JournalCheckpointer::~JournalCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (db_ != nullptr) sqlite3_close(db_);
}

void JournalCheckpointer::request() {
  if (!thread_.joinable()) {
    const int rc = checkpoint();
    std::lock_guard<std::mutex> lock(mutex_);
    if (rc != SQLITE_OK) failure_ = rc;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++requested_;
  }
  wake_.notify_one();
}

void JournalCheckpointer::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return folded_ >= requested_; });
}

int JournalCheckpointer::takeFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(failure_, 0);
}

void JournalCheckpointer::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || requested_ > folded_; });
    // What was asked for before the store closed is still folded in.
    if (requested_ == folded_) return;
    const long target = requested_;
    lock.unlock();
    const int rc = checkpoint();
    lock.lock();
    if (rc != SQLITE_OK) failure_ = rc;
    folded_ = target;
    done_.notify_all();
  }
}

// Copies the journal into the file (PASSIVE: never holds up the game's writes; it syncs the
// journal, then the file), then empties the journal when every frame is in the file, so that a
// journal found at the next start holds only commits the file lacks.
int JournalCheckpointer::checkpoint() {
  if (db_ == nullptr) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
      return rc;
    }
    // Emptying waits for a write of the game to end; a long one makes it give up until the
    // next commit asks again.
    sqlite3_busy_timeout(db_, 200);
    // A connection learns that the store keeps a journal when it first reads the file.
    rc = sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
      return rc;
    }
  }
  int frames = 0;
  int folded = 0;
  // Busy: another program (the sqlite3 tool) is folding the journal in, or a write of the game
  // is in the way of emptying it; the next commit asks again.
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &folded);
  if ((rc & 0xff) == SQLITE_BUSY) return SQLITE_OK;
  if (rc != SQLITE_OK || frames <= 0 || folded != frames) return rc;
  rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return (rc & 0xff) == SQLITE_BUSY ? SQLITE_OK : rc;
}

}  // namespace tess
