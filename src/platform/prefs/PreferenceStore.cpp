// The preference store on SQLite: one table "prefs" (key, kind, value), every statement prepared
// once, WAL journal folded into the file after commits by a checkpoint thread, and a full copy
// of the values in memory. Memory is the truth the game reads; the disk follows it, and when the
// disk refuses a write the store notes that the disk is behind and rewrites the whole table with
// the next write that goes through.
#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/engine/FileKind.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/prefs/DataFolderSync.h"
#include "platform/prefs/JournalCheckpointer.h"
#include "platform/prefs/StoreJournal.h"

namespace tess {

namespace fs = std::filesystem;

struct PreferenceStore::Statements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* savepoint = nullptr;
  sqlite3_stmt* release = nullptr;
  sqlite3_stmt* rollbackTo = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s :
         {upsert, remove, removeAll, begin, commit, rollback, savepoint, release, rollbackTo})
      sqlite3_finalize(s);
  }
};

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

std::string errorOf(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    std::string detail = sqlite3_errmsg(db);
    if (!detail.empty() && detail != text) text += ": " + detail;
    // "disk I/O error" says more with what the system said: a full disk, a read-only one.
    const int system = sqlite3_system_errno(db);
    if ((rc & 0xff) == SQLITE_IOERR && system != 0) text += ": " + std::string(strerror(system));
  }
  return text;
}

fs::path withSuffix(const fs::path& file, const char* suffix) {
  return fs::path(file.string() + suffix);
}

// The file as a SQLite URI, every byte outside the plain path characters percent-encoded.
std::string uriOf(const fs::path& file) {
  std::string path = file.string();
  std::string uri = "file:";
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '.' || c == '_' || c == '-' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

// The moment a damaged file was found, for its new name (UTC, so names sort and never repeat
// across a clock change).
std::string stampNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

std::unique_ptr<PreferenceStore>& instanceSlot() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

// The store files this process has open: a journal another store of ours is writing is not a
// journal left behind.
std::multiset<std::string>& openHere() {
  // Never destroyed: the game's store closes while statics go away at exit.
  static auto* files = new std::multiset<std::string>;
  return *files;
}

// Whether another process has the store open: every SQLite connection to a WAL store holds a read
// lock on one byte of the "-shm" file (byte 128, its "dead man switch") while it is open.
bool openElsewhere(const fs::path& file) {
  const int fd = ::open((file.string() + "-shm").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 128;
  lock.l_len = 1;
  const bool held = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

// The first fault SQLite's check names, on one line ("*** in database main ***" and the list of
// further faults left out).
std::string firstFault(std::string verdict) {
  const std::string heading = "*** in database main ***";
  if (verdict.rfind(heading, 0) == 0) verdict.erase(0, heading.size());
  const auto start = verdict.find_first_not_of("\r\n ");
  if (start == std::string::npos) return "no detail";
  verdict.erase(0, start);
  const auto end = verdict.find_first_of("\r\n");
  return end == std::string::npos ? verdict : verdict.substr(0, end);
}

// The game's turn to write, for one write outside a transaction (see JournalCheckpointer).
class WriteTurn {
 public:
  explicit WriteTurn(JournalCheckpointer* checkpointer) : checkpointer_(checkpointer) {
    if (checkpointer_ != nullptr) checkpointer_->beginWrite();
  }
  ~WriteTurn() {
    if (checkpointer_ != nullptr) checkpointer_->endWrite();
  }
  WriteTurn(const WriteTurn&) = delete;
  WriteTurn& operator=(const WriteTurn&) = delete;

 private:
  JournalCheckpointer* checkpointer_;
};

bool nonEmptyFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

}  // namespace

// ---- Opening ------------------------------------------------------------------------------------

// An absolute path: SQLite here reads names starting with "file:" as URIs with options, and a
// data folder given on the command line must not choose how the store is opened.
PreferenceStore::PreferenceStore(fs::path file) {
  std::error_code ec;
  file_ = fs::absolute(file, ec);
  if (ec) file_ = std::move(file);
  open();
  openHere().insert(file_.string());
}

PreferenceStore::~PreferenceStore() {
  if (db_ != nullptr && !scopes_.empty() && !sqlite3_get_autocommit(db_))
    run(stmts_->rollback, "roll back");
  endWriteTurn();
  // Writes the disk refused (another program held the store) get a last try.
  if (db_ != nullptr && scopes_.empty() && diskBehind_) {
    const WriteTurn turn(checkpointer_.get());
    resyncAlone();
  }
  // The last checkpoint finishes first: closing then finds the journal folded in and only
  // deletes it, so the store file is the one file left.
  checkpointer_.reset();
  closeDb();
  openHere().erase(openHere().find(file_.string()));
}

PreferenceStore& PreferenceStore::instance() {
  auto& slot = instanceSlot();
  if (!slot) slot = std::make_unique<PreferenceStore>(Paths::persistentDataDir() / "prefs.sqlite3");
  return *slot;
}

void PreferenceStore::resetInstance() {
  instanceSlot().reset();
}

void PreferenceStore::open() {
  if (refuseOddFiles()) return;
  fs::path journalCopy;
  std::string journalNote;
  if (openHere().count(file_.string()) == 0 && !openElsewhere(file_))
    journalNote = inspectJournal(journalCopy);
  std::error_code ec;
  const bool fileExisted = fs::exists(file_, ec);
  const bool walExisted = fs::exists(withSuffix(file_, "-wal"), ec);
  const bool shmExisted = fs::exists(withSuffix(file_, "-shm"), ec);

  std::string problem;
  OpenResult result = setUp(problem);
  if (result != OpenResult::damaged && !journalNote.empty())
    log("Preference store ", file_.string(), ": ", journalNote);
  // A damaged store goes aside with its journal as it was.
  if (result == OpenResult::damaged && !journalCopy.empty()) fs::remove(journalCopy, ec);
  if (result == OpenResult::ok) return;
  if (result == OpenResult::readOnly || result == OpenResult::busy) {
    // What was loaded stays readable; the file itself is left as it is.
    if (result == OpenResult::readOnly) {
      openedReadOnly_ = true;
      log("Preference store ", file_.string(), " cannot be written now (", problem,
          "); the saved progress is shown, but progress cannot be saved now: this session's "
          "changes stay in memory");
    } else {
      log("Preference store ", file_.string(), " cannot be written (", problem,
          "); keeping preferences in memory");
    }
    closeDb();
    return;
  }
  if (db_ != nullptr && result == OpenResult::damaged) {
    // Closing must not fold the journal into the damaged file or delete it: both go aside as
    // they were found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persist = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  }
  closeDb();
  values_.clear();

  if (result == OpenResult::unopenable || result == OpenResult::unavailable) {
    // A full disk refuses the journal files that SQLite made empty on the way: none is left.
    removeJournalFilesMadeNow(walExisted, shmExisted);
    // An empty store file SQLite made before the disk refused to write it is no saved progress.
    if (!fileExisted && fs::is_regular_file(file_, ec) && fs::file_size(file_, ec) == 0 && !ec)
      fs::remove(file_, ec);
    if (!fs::exists(file_, ec)) {
      log("Preference store ", file_.string(), " cannot be created (", problem,
          "); keeping preferences in memory");
      return;
    }
    // Often a folder that refuses the journal files: the values may still be readable.
    if (readOnlyFallback(problem)) return;
    if (result == OpenResult::unavailable) {
      // A full disk or a failing read says nothing against the file: leave it for next time.
      log("Preference store ", file_.string(), " cannot be read (", problem,
          "); keeping preferences in memory");
      return;
    }
    problem = "cannot be opened: " + problem;
  }

  fs::path target;
  std::string moveError;
  if (!moveAside(target, moveError)) {
    log("Preference store ", file_.string(), " is damaged (", problem,
        ") and cannot be moved aside (", moveError, "); keeping preferences in memory");
    return;
  }
  std::string freshProblem;
  if (setUp(freshProblem) == OpenResult::ok) {
    log("Preference store ", file_.string(), " is damaged (", problem, "); moved it aside to ",
        target.string(), " and started a fresh store");
    return;
  }
  closeDb();
  values_.clear();
  log("Preference store ", file_.string(), " is damaged (", problem, "); moved it aside to ",
      target.string(), " but a fresh store cannot be opened (", freshProblem,
      "); keeping preferences in memory");
}

// A folder, a named pipe or a device where the store or its journal belongs is not the game's to
// move or open (a pipe would hold the game for ever): the game plays on memory.
bool PreferenceStore::refuseOddFiles() {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path path = withSuffix(file_, suffix);
    const std::string kind = nonRegularKind(path);
    if (kind.empty()) continue;
    log("Preference store ", path.string(), " is ", kind,
        ", not a file; it is left as it is and preferences are kept in memory");
    return true;
  }
  return false;
}

// A journal left with frames in it: SQLite replays its whole commits and drops the rest without a
// word, so the store says what was dropped once the file has opened. A damaged journal is copied
// aside first, since the next commit overwrites the frames that could not be read.
std::string PreferenceStore::inspectJournal(fs::path& copy) {
  const StoreJournal journal = StoreJournal::inspect(file_);
  const fs::path wal = withSuffix(file_, "-wal");
  if (journal.state == StoreJournal::State::unfinished)
    return "an unfinished save in its journal " + wal.string() +
           " was rolled back; the store holds the last finished save";
  if (journal.state != StoreJournal::State::damaged) return "";
  std::string base = wal.string() + ".damaged-" + stampNow();
  copy = base;
  std::error_code ec;
  for (int n = 2; fs::exists(copy, ec); ++n) copy = base + "-" + std::to_string(n);
  fs::copy_file(wal, copy, ec);
  std::string kept = "a copy is kept as " + copy.string();
  if (ec) {
    kept = "it could not be copied aside (" + ec.message() + ")";
    copy.clear();
  }
  const std::string lost = journal.lostCommits < 0 ? "the saves in it cannot be read"
                                                   : std::to_string(journal.lostCommits) +
                                                         " later saves in it cannot be read";
  return "its journal " + wal.string() + " is damaged (" + journal.damage +
         "); the store goes on from the last save before the damage, " + lost + "; " + kept;
}

// Tells a file that is not a usable store (moved aside) from a disk, a folder or another program
// refusing access (never a reason to set a saved file aside).
PreferenceStore::OpenResult PreferenceStore::classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
      return OpenResult::damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return OpenResult::unopenable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return OpenResult::busy;
    default:
      return OpenResult::unavailable;
  }
}

PreferenceStore::OpenResult PreferenceStore::setUp(std::string& problem) {
  auto fail = [&](int rc) {
    problem = errorOf(db_, rc);
    return classify(rc);
  };
  std::error_code ec;
  const bool fresh = !fs::exists(file_, ec) ||
                     (fs::is_regular_file(file_, ec) && fs::file_size(file_, ec) == 0 && !ec);
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Another process (the sqlite3 tool) may hold the file for a moment.
  sqlite3_busy_timeout(db_, 2000);

  // A damaged file shows here: "file is not a database", or quick_check listing what is wrong.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string text = verdict != nullptr ? verdict : "";
    sqlite3_finalize(check);
    if (text != "ok") {
      problem = "quick_check: " + firstFault(text);
      return OpenResult::damaged;
    }
  } else {
    sqlite3_finalize(check);
    return fail(rc);
  }

  bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  bool wal = false;
  if (!readOnly) {
    // A new file holds nothing yet: it is made (switched to WAL, given its table) without
    // waiting on the disk, whose first sync can take as long as a busy disk's backlog; the first
    // fold syncs it. A machine that crashes before then leaves an empty or unreadable file,
    // which starts a fresh store.
    if (fresh) {
      rc = sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return fail(rc);
    }
    // WAL: a commit appends to the journal instead of rewriting pages, and readers never block.
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(mode);
    const unsigned char* modeText = rc == SQLITE_ROW ? sqlite3_column_text(mode, 0) : nullptr;
    wal = modeText != nullptr && std::string(reinterpret_cast<const char*>(modeText)) == "wal";
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) return fail(rc);
    // The checkpoint thread folds the journal in; the game's own connection never does (it would
    // sync the file in the middle of a frame).
    rc = sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_READONLY) {
      readOnly = true;
    } else if (rc != SQLITE_OK) {
      return fail(rc);
    }
    // synchronous=NORMAL with WAL: a commit that has returned is in the journal file, which
    // survives a crash of the game, and the checkpoint thread syncs the journal and the file
    // within a second; only a crash of the machine or a power loss in that second can drop the
    // last saves (never half of one). FULL would sync at every commit on the game's thread: over
    // a hundred waits on the disk in a run, each as long as a busy disk makes it. Without WAL
    // nothing syncs behind the game, so every commit syncs.
    rc = sqlite3_exec(db_, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  OpenResult loaded = loadRows(problem);
  if (loaded != OpenResult::ok) return loaded;
  if (readOnly) {
    problem = "the file is read-only";
    return OpenResult::readOnly;
  }

  stmts_ = std::make_unique<Statements>();
  const std::pair<sqlite3_stmt**, const char*> sql[] = {
      {&stmts_->upsert,
       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&stmts_->remove, "DELETE FROM prefs WHERE key = ?1"},
      {&stmts_->removeAll, "DELETE FROM prefs"},
      {&stmts_->begin, "BEGIN IMMEDIATE"},
      {&stmts_->commit, "COMMIT"},
      {&stmts_->rollback, "ROLLBACK"},
      {&stmts_->savepoint, "SAVEPOINT nested"},
      {&stmts_->release, "RELEASE nested"},
      {&stmts_->rollbackTo, "ROLLBACK TO nested"},
  };
  for (auto [slot, text] : sql) {
    rc = sqlite3_prepare_v3(db_, text, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  if (wal) {
    checkpointer_ = std::make_unique<JournalCheckpointer>(file_);
    // Start-up's writes (the first launch's defaults) reach the file too.
    checkpointer_->request();
  }
  return OpenResult::ok;
}

PreferenceStore::OpenResult PreferenceStore::loadRows(std::string& problem) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    bool noTable = sqlite3_db_readonly(db_, "main") == 1 &&
                   std::string(sqlite3_errmsg(db_)).rfind("no such table", 0) == 0;
    if (noTable) return OpenResult::ok;  // a read-only empty file: nothing saved yet
    problem = "no usable prefs table: " + errorOf(db_, rc);
    return classify(rc);
  }
  int ignored = 0;
  std::string firstIgnored;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const unsigned char* kindText = sqlite3_column_text(select, 1);
    std::string kind = kindText != nullptr ? reinterpret_cast<const char*>(kindText) : "";
    int type = sqlite3_column_type(select, 2);
    sqlite3_int64 whole = sqlite3_column_int64(select, 2);
    if (kind == "int" && type == SQLITE_INTEGER && whole >= INT32_MIN && whole <= INT32_MAX) {
      values_[key] = static_cast<int>(whole);
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
    } else if (kind == "string" && type == SQLITE_TEXT) {
      values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                                 static_cast<size_t>(sqlite3_column_bytes(select, 2)));
    } else {
      if (ignored++ == 0) firstIgnored = key;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    values_.clear();
    problem = errorOf(db_, rc);
    return classify(rc);
  }
  // A hand-edited row the game cannot read stays in the file untouched until it is overwritten.
  if (ignored > 0)
    log("Preference store ", file_.string(), ": ignored ", ignored,
        " entries with an unknown kind or value (first: \"", firstIgnored, "\")");
  return OpenResult::ok;
}

// A store that opens for reading only (a full disk, a read-only folder): the player's progress is
// shown, and the file is left as it is.
bool PreferenceStore::readOnlyFallback(const std::string& problem) {
  // A journal with commits in it is read through SQLite's shared index, which a refusing disk
  // may not allow; the file alone then opens as immutable, and holds every save up to the last
  // checkpoint.
  const bool journal = nonEmptyFile(withSuffix(file_, "-wal"));
  std::string uri = uriOf(file_);
  bool loaded = false;
  bool journalUnread = false;
  for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
    if (!journal && std::string(options) == "?mode=ro") continue;
    const std::string name = uri + options;
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string ignored;
    loaded = rc == SQLITE_OK && loadRows(ignored) == OpenResult::ok;
    closeDb();
    if (loaded) break;
    values_.clear();
    journalUnread = journal;
  }
  if (!loaded) return false;
  openedReadOnly_ = true;
  log("Preference store ", file_.string(), " cannot be written now (", problem,
      "); the saved progress is shown",
      journalUnread ? " (without the newest saves, which stay in its journal)" : "",
      ", but progress cannot be saved now: this session's changes stay in memory");
  return true;
}

void PreferenceStore::removeJournalFilesMadeNow(bool walExisted, bool shmExisted) {
  std::error_code ec;
  const fs::path wal = withSuffix(file_, "-wal");
  if (!walExisted && fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) == 0 && !ec)
    fs::remove(wal, ec);
  if (!shmExisted) fs::remove(withSuffix(file_, "-shm"), ec);
}

bool PreferenceStore::moveAside(fs::path& target, std::string& error) {
  std::string base = file_.string() + ".damaged-" + stampNow();
  target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file_, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // The journal files belong to the damaged file; a fresh store must not pick them up.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = withSuffix(file_, suffix);
    if (fs::exists(from, ec)) fs::rename(from, withSuffix(target, suffix), ec);
    if (ec) fs::remove(from, ec);
  }
  return true;
}

void PreferenceStore::closeDb() {
  stmts_.reset();
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

// ---- Reading ------------------------------------------------------------------------------------

namespace {

template <class T, class Map>
T read(const Map& values, std::string_view key) {
  auto it = values.find(std::string(key));
  if (it == values.end()) return T{};
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : T{};
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key) const {
  return read<int>(values_, key);
}
float PreferenceStore::GetFloat(std::string_view key) const {
  return read<float>(values_, key);
}
float PreferenceStore::GetFloatClamped(std::string_view key, float lo, float hi) const {
  const float value = GetFloat(key);
  return std::clamp(std::isnan(value) ? 0.0f : value, lo, hi);
}
std::string PreferenceStore::GetString(std::string_view key) const {
  return read<std::string>(values_, key);
}
bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.count(std::string(key)) != 0;
}

std::optional<PreferenceStore::Kind> PreferenceStore::kindOf(std::string_view key) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return std::nullopt;
  if (std::holds_alternative<int>(it->second)) return Kind::Int;
  if (std::holds_alternative<float>(it->second)) return Kind::Float;
  return Kind::String;
}

bool PreferenceStore::onDisk() const {
  return db_ != nullptr && !diskBehind_ && !(txDiskFailed_ && !scopes_.empty());
}

void PreferenceStore::waitForCheckpoint() {
  if (checkpointer_) checkpointer_->wait();
}

// ---- Writing ------------------------------------------------------------------------------------

// Brings one change of memory to the disk: inside a transaction as part of it, outside as its
// own commit, or by rewriting the whole table when earlier writes did not reach the disk.
template <class DiskOp>
void PreferenceStore::toDisk(DiskOp&& op) {
  if (db_ == nullptr) return;
  if (!scopes_.empty()) {
    // After a failed step SQLite may have ended the transaction itself; further steps would
    // commit one by one, so the rest of the transaction stays in memory.
    if (!txDiskFailed_ && !op()) txDiskFailed_ = true;
    txWrote_ = true;
    return;
  }
  {
    const WriteTurn turn(checkpointer_.get());
    if (diskBehind_) {
      resyncAlone();
    } else if (!op()) {
      diskBehind_ = true;
    }
  }
  if (!diskBehind_) committed();
}

// A commit reached the disk: whoever keeps the folder hears of it, and the journal is folded in.
void PreferenceStore::committed() {
  ++diskCommits_;
  DataFolderSync::changed();
  if (!checkpointer_) return;
  const int rc = checkpointer_->takeFailure();
  if (rc != 0 && !checkpointFailureLogged_) {
    checkpointFailureLogged_ = true;
    log("Preference store ", file_.string(), ": its journal cannot be folded into the file (",
        sqlite3_errstr(rc), "); the saves stay in the journal next to it");
  }
  checkpointer_->request();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

void PreferenceStore::put(std::string_view key, Value value) {
  std::string k(key);
  // The value it already holds: memory and file have it, so nothing is written (a run save
  // rewrites every key of the run, of which a level changes a few).
  if (!diskBehind_ && holds(k, value)) return;
  change(k, value);
  toDisk([&] { return diskUpsert(k, value); });
}

bool PreferenceStore::holds(const std::string& key, const Value& value) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.index() != value.index()) return false;
  // Floats by their bits: -0.0 is not 0.0, and a NaN is kept as it was written.
  if (const float* f = std::get_if<float>(&value)) {
    uint32_t wanted = 0;
    uint32_t held = 0;
    std::memcpy(&wanted, f, sizeof wanted);
    std::memcpy(&held, &std::get<float>(it->second), sizeof held);
    return wanted == held;
  }
  return it->second == value;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::string k(key);
  change(k, std::nullopt);
  toDisk([&] {
    sqlite3_bind_text(stmts_->remove, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    return run(stmts_->remove, "delete");
  });
}

void PreferenceStore::DeleteAll() {
  if (!scopes_.empty())
    for (auto& [key, value] : values_) scopes_.back().undo.push_back({key, value});
  values_.clear();
  toDisk([&] { return run(stmts_->removeAll, "delete"); });
}

// Sets or (with no value) removes a key in memory, noting the old value for an open scope.
void PreferenceStore::change(const std::string& key, std::optional<Value> value) {
  auto it = values_.find(key);
  if (!scopes_.empty()) {
    std::optional<Value> before;
    if (it != values_.end()) before = it->second;
    scopes_.back().undo.push_back({key, std::move(before)});
  }
  if (value) {
    values_.insert_or_assign(key, std::move(*value));
  } else if (it != values_.end()) {
    values_.erase(it);
  }
}

void PreferenceStore::resyncAlone() {
  if (!run(stmts_->begin, "write")) return;
  if (diskResync() && run(stmts_->commit, "write")) {
    caughtUp();
    return;
  }
  if (!sqlite3_get_autocommit(db_)) run(stmts_->rollback, "roll back");
}

// The disk holds every preference again after refused writes.
void PreferenceStore::caughtUp() {
  diskBehind_ = false;
  if (!failuresLogged_.empty())
    log("Preference store ", file_.string(), " is written again; it holds every preference");
  failuresLogged_.clear();
}

bool PreferenceStore::diskResync() {
  if (!run(stmts_->removeAll, "write")) return false;
  for (const auto& [key, value] : values_)
    if (!diskUpsert(key, value)) return false;
  return true;
}

bool PreferenceStore::diskUpsert(const std::string& key, const Value& value) {
  sqlite3_stmt* s = stmts_->upsert;
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, "string", 6, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return run(s, "write");
}

// Steps a prepared statement to its end and makes it ready for the next use.
bool PreferenceStore::run(sqlite3_stmt* stmt, const char* what) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  noteFailure(rc, what);
  return false;
}

// One log line per kind of failure, however many writes it refuses.
void PreferenceStore::noteFailure(int rc, const char* what) {
  if (!failuresLogged_.insert(rc & 0xff).second) return;
  log("Preference store ", file_.string(), " cannot ", what, " (", errorOf(db_, rc),
      "); keeping preferences in memory");
}

// ---- Transactions -------------------------------------------------------------------------------

PreferenceStore::Transaction PreferenceStore::transaction() {
  long serial = nextSerial_++;
  beginScope(serial);
  return Transaction(*this, serial);
}

void PreferenceStore::beginScope(long serial) {
  bool outermost = scopes_.empty();
  scopes_.push_back({serial, {}, false});
  if (db_ == nullptr) return;
  if (outermost) {
    // The turn lasts until the transaction's COMMIT or ROLLBACK.
    if (checkpointer_) {
      checkpointer_->beginWrite();
      txTurn_ = true;
    }
    txDiskFailed_ = !run(stmts_->begin, "write");
    txWrote_ = diskBehind_;
    // The catching up of earlier refused writes becomes part of this transaction.
    if (!txDiskFailed_ && diskBehind_ && !diskResync()) txDiskFailed_ = true;
  } else if (!txDiskFailed_) {
    scopes_.back().savepoint = run(stmts_->savepoint, "write");
    if (!scopes_.back().savepoint) txDiskFailed_ = true;
  }
}

// Ends the scope with this serial, first undoing any scope still open inside it.
bool PreferenceStore::endScope(long serial, bool keep) {
  bool found = false;
  for (const Scope& s : scopes_) found = found || s.serial == serial;
  if (!found) return false;
  while (scopes_.back().serial != serial) endTop(false);
  return endTop(keep);
}

bool PreferenceStore::endTop(bool keep) {
  Scope scope = std::move(scopes_.back());
  scopes_.pop_back();
  bool outermost = scopes_.empty();
  if (!keep) {
    for (auto it = scope.undo.rbegin(); it != scope.undo.rend(); ++it) {
      if (it->before) {
        values_.insert_or_assign(it->key, std::move(*it->before));
      } else {
        values_.erase(it->key);
      }
    }
  } else if (!outermost) {
    auto& parent = scopes_.back().undo;
    parent.insert(parent.end(), std::make_move_iterator(scope.undo.begin()),
                  std::make_move_iterator(scope.undo.end()));
  }
  if (db_ == nullptr) return keep && !outermost;

  if (!outermost) {
    if (scope.savepoint && !txDiskFailed_) {
      bool ok = keep ? run(stmts_->release, "write")
                     : run(stmts_->rollbackTo, "roll back") && run(stmts_->release, "roll back");
      if (!ok) txDiskFailed_ = true;
    }
    return !txDiskFailed_;
  }

  bool failed = txDiskFailed_;
  txDiskFailed_ = false;
  if (keep && !failed && run(stmts_->commit, "write")) {
    endWriteTurn();
    if (diskBehind_) caughtUp();
    // A transaction that changed nothing wrote nothing: no commit reached the disk.
    if (txWrote_) committed();
    return true;
  }
  if (!sqlite3_get_autocommit(db_)) run(stmts_->rollback, "roll back");
  endWriteTurn();
  // Kept in memory but not on disk: the next write that can rewrites the table whole. A
  // rollback leaves the disk as it was before the transaction, like memory.
  if (keep) diskBehind_ = true;
  return false;
}

void PreferenceStore::endWriteTurn() {
  if (!txTurn_) return;
  txTurn_ = false;
  checkpointer_->endWrite();
}

PreferenceStore::Transaction::~Transaction() {
  store_->endScope(serial_, false);
}

bool PreferenceStore::Transaction::commit() {
  return store_->endScope(serial_, true);
}

void PreferenceStore::Transaction::rollback() {
  store_->endScope(serial_, false);
}

}  // namespace tess
