// The preference store: everything the game remembers between launches, as ints, floats and
// strings by key, in one SQLite file of the data folder. All values are also kept in memory, so
// reads never touch the disk and the game keeps playing on memory when the disk refuses writes.
// A transaction scope makes a group of writes (a whole run save) reach the disk all together or
// not at all; a write or commit that has returned survives a crash of the game, and within a
// second the store file alone holds it, synced (the journal is folded in behind the game's back). A
// damaged file is moved aside and the game starts with a fresh store; a file that can be read but
// not written shows what it holds.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tess {

class JournalCheckpointer;

class PreferenceStore {
 public:
  // Groups writes so that they reach the disk together or not at all. Scopes nest: an inner
  // commit keeps its writes for the outer scope, and only the outermost commit writes to disk.
  // A scope that ends without commit undoes its writes on disk and in memory. A scope must end
  // before its store is closed.
  class Transaction {
   public:
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // Keeps the writes of this scope. Returns false when the outermost commit could not reach
    // the disk (the values stay in memory and are written again with the next write that can).
    bool commit();
    // Undoes the writes of this scope now (as ending without commit does).
    void rollback();

   private:
    friend class PreferenceStore;
    Transaction(PreferenceStore& store, long serial) : store_(&store), serial_(serial) {}

    PreferenceStore* store_;
    long serial_;  // which open scope of the store this is
  };

  // Opens the store in this file, creating it (and moving a damaged one aside).
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The game's store, "prefs.sqlite3" in the persistent data folder, opened on first use.
  static PreferenceStore& instance();
  // Closes the game's store; the next instance() opens it again (after a change of data folder).
  static void resetInstance();

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // A missing key, or one stored as another type, reads as 0, 0.0f or "".
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  // A float held within lo..hi, for values that feed whole-number arithmetic: NaN reads as 0
  // brought into the range, infinities and values beyond it as the nearer end.
  float GetFloatClamped(std::string_view key, float lo, float hi) const;
  std::string GetString(std::string_view key) const;

  bool HasKey(std::string_view key) const;
  // What a key holds, or nothing for a missing key (a hand-edited store may hold a text where
  // the game wrote a number).
  enum class Kind { Int, Float, String };
  std::optional<Kind> kindOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Starts a transaction scope: auto tx = store.transaction(); ...; tx.commit();
  [[nodiscard]] Transaction transaction();

  // The file this store lives in.
  const std::filesystem::path& file() const { return file_; }
  // True while the disk holds what memory holds (false when running on memory only).
  bool onDisk() const;
  // Folds the journal in now and waits until the store file alone holds every commit made so far
  // (the journal's checkpoint runs behind the game; a store without a journal returns at once).
  void waitForCheckpoint();
  // Commits that reached the disk since the store opened (a run save is one).
  long diskCommits() const { return diskCommits_; }
  // The file opened for reading only (a full disk, a read-only folder): the saved progress is
  // there, but nothing this session changes reaches the disk.
  bool openedReadOnly() const { return openedReadOnly_; }

 private:
  using Value = std::variant<int, float, std::string>;
  // Undo record of one write inside a transaction: the key and what it held before.
  struct Undo {
    std::string key;
    std::optional<Value> before;
  };
  // One open transaction scope.
  struct Scope {
    long serial;
    std::vector<Undo> undo;
    bool savepoint;  // a SQLite savepoint was opened for it
  };
  // Statements prepared once at open and reused with bound values.
  struct Statements;
  enum class OpenResult { ok, readOnly, busy, damaged, unopenable, unavailable };
  static OpenResult classify(int rc);

  void open();
  bool refuseOddFiles();
  std::string inspectJournal(std::filesystem::path& copy);
  OpenResult setUp(std::string& problem);
  OpenResult loadRows(std::string& problem);
  bool readOnlyFallback(const std::string& problem);
  void removeJournalFilesMadeNow(bool walExisted, bool shmExisted);
  bool moveAside(std::filesystem::path& target, std::string& error);
  void closeDb();

  void put(std::string_view key, Value value);
  bool holds(const std::string& key, const Value& value) const;
  void change(const std::string& key, std::optional<Value> value);
  template <class DiskOp>
  void toDisk(DiskOp&& op);
  void resyncAlone();
  void caughtUp();
  void committed();
  bool diskUpsert(const std::string& key, const Value& value);
  bool diskResync();
  bool run(sqlite3_stmt* stmt, const char* what);
  void noteFailure(int rc, const char* what);

  void beginScope(long serial);
  bool endScope(long serial, bool keep);
  bool endTop(bool keep);
  void endWriteTurn();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> stmts_;
  std::unique_ptr<JournalCheckpointer> checkpointer_;  // with a WAL journal only
  long diskCommits_ = 0;
  bool openedReadOnly_ = false;
  bool checkpointFailureLogged_ = false;

  std::unordered_map<std::string, Value> values_;
  // The disk misses writes that memory has; the next write that can rewrites the table whole.
  bool diskBehind_ = false;
  std::set<int> failuresLogged_;  // SQLite result codes already reported once

  std::vector<Scope> scopes_;  // open transaction scopes, outermost first
  long nextSerial_ = 1;
  bool txDiskFailed_ = false;  // a disk step of the open transaction failed
  bool txWrote_ = false;       // the open transaction has a disk step
  bool txTurn_ = false;        // the open transaction holds the checkpointer's write turn
};

}  // namespace tess
