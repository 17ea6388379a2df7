#include "platform/prefs/JournalCheckpointer.h"
#include "platform/engine/Threads.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <utility>

namespace tess {
namespace {

std::atomic<int> writersWaitingAnywhere{0};
// A second: a player's saves are many seconds apart, so each is synced to the disk within a
// second, and a level's end (its difficulty, its achievement, the run save) shares one fold.
std::atomic<long> foldDelayMs{1000};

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
  bool idle = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    idle = requested_ == folded_;
    if (idle) due_ = std::chrono::steady_clock::now() + foldDelay();
    ++requested_;
  }
  // A thread with a fold due already folds this commit in with it.
  if (idle) wake_.notify_one();
}

void JournalCheckpointer::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (folded_ >= requested_) return;
  hurry_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return folded_ >= requested_; });
}

std::chrono::milliseconds JournalCheckpointer::foldDelay() {
  return std::chrono::milliseconds(foldDelayMs.load());
}

void JournalCheckpointer::setFoldDelay(std::chrono::milliseconds delay) {
  foldDelayMs = static_cast<long>(delay.count());
}

int JournalCheckpointer::takeFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(failure_, 0);
}

void JournalCheckpointer::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || requested_ > folded_; });
    // What was asked for before the store closed is still folded in, at once.
    if (requested_ == folded_) return;
    wake_.wait_until(lock, due_, [this] { return stopping_ || hurry_; });
    hurry_ = false;
    const long target = requested_;
    lock.unlock();
    const int rc = checkpoint();
    lock.lock();
    if (rc != SQLITE_OK) failure_ = rc;
    folded_ = target;
    // Commits made during the fold wait their own moment.
    if (requested_ > folded_) due_ = std::chrono::steady_clock::now() + foldDelay();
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
    // Emptying waits a little for a reader of the journal (the sqlite3 tool) to end; a long one
    // makes it give up until the next commit asks again.
    sqlite3_busy_handler(db_, &JournalCheckpointer::busy, this);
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
  return emptyJournal();
}

// The game writes: the journal is emptied after its commit, which asks again.
int JournalCheckpointer::emptyJournal() {
  {
    std::lock_guard<std::mutex> lock(turnMutex_);
    if (writing_ || writersWaiting_ > 0) return SQLITE_OK;
    emptying_ = true;
  }
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(turnMutex_);
    emptying_ = false;
  }
  turnChanged_.notify_all();
  return (rc & 0xff) == SQLITE_BUSY ? SQLITE_OK : rc;
}

// SQLite's wait for a lock of the checkpoint's connection: about 200 ms, and none at all once a
// write of the game waits for the emptying to end.
int JournalCheckpointer::busy(void* self, int count) {
  auto* checkpointer = static_cast<JournalCheckpointer*>(self);
  if (checkpointer->writerWaiting()) return 0;
  constexpr int kSteps = 40;
  if (count >= kSteps) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return 1;
}

bool JournalCheckpointer::writerWaiting() {
  std::lock_guard<std::mutex> lock(turnMutex_);
  return writersWaiting_ > 0;
}

bool JournalCheckpointer::aWriterWaits() {
  return writersWaitingAnywhere.load() > 0;
}

void JournalCheckpointer::beginWrite() {
  std::unique_lock<std::mutex> lock(turnMutex_);
  ++writersWaiting_;
  ++writersWaitingAnywhere;
  turnChanged_.wait(lock, [this] { return !emptying_; });
  --writersWaitingAnywhere;
  --writersWaiting_;
  writing_ = true;
}

void JournalCheckpointer::endWrite() {
  {
    std::lock_guard<std::mutex> lock(turnMutex_);
    writing_ = false;
  }
  turnChanged_.notify_all();
}

}  // namespace tess
