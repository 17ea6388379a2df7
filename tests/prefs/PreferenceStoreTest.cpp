// The preference store's values: each type reads back as written, now and after reopening; a
// missing or mistyped key reads as zero; any key is stored as it is; keys can be deleted.
#include <cfloat>
#include <climits>
#include <variant>

#include "PrefsTestSupport.h"
#include "platform/engine/Paths.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::testing {
namespace {

using Stored = std::variant<int, float, std::string>;

// get_if gives null for every type the variant does not hold, so exactly one setter runs. The held
// type alone picks the kind: an int 7 goes to SetInt, the text "7" to SetString.
void store(PreferenceStore& prefs, const std::string& key, const Stored& value) {
  if (auto i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
  if (auto f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
  if (auto s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
}

// What the store holds under the key, read as the type of the expected value.
Stored readAs(const PreferenceStore& prefs, const std::string& key, const Stored& like) {
  // Comparing two Stored values compares the held type first, so the result must carry the same
  // type as the expected value. Anything other than int or float falls through to GetString.
  if (std::holds_alternative<int>(like)) return prefs.GetInt(key);
  if (std::holds_alternative<float>(like)) return prefs.GetFloat(key);
  return prefs.GetString(key);
}

// Edge values for each type. "Zero" and "Empty" hold just what a missing key reads as, so only
// HasKey can tell that they were stored. 0.1f has no exact binary form and must still come back
// bit for bit equal. "Nul inside" passes the length 3, because a string built from the bare
// literal would stop after "a".
const std::vector<std::pair<std::string, Stored>> kValues = {
    {"GD hp", 3},
    {"GD score", -1},
    {"Largest", INT_MAX},
    {"Smallest", INT_MIN},
    {"Zero", 0},
    {"GD timeElapsed", 183.25f},
    {"SceneKitchen", 0.1f},
    {"Tiny", 1e-30f},
    {"Huge", FLT_MAX},
    {"Negative", -0.75f},
    {"FirstLaunch", std::string("yes")},
    {"Empty", std::string()},
    {"More Json", std::string("{\"games\": [1, 2, 3]}\nsecond line")},
    {"Long", std::string(10000, 'x')},
    {"Nul inside", std::string("a\0b", 3)},
};

class PreferenceValues : public PrefsTest {};

TEST_F(PreferenceValues, EachTypeReadsBackAsWrittenNowAndAfterReopening) {
  {
    PreferenceStore prefs(file());
    // All keys are written before the first is read, so a write that disturbs another key's value
    // shows up too.
    for (const auto& [key, value] : kValues) store(prefs, key, value);
    for (const auto& [key, value] : kValues) {
      SCOPED_TRACE(key);
      EXPECT_EQ(readAs(prefs, key, value), value);
    }
  }
  // The first store was destroyed at the end of the block above, so these values can only come
  // from the file.
  PreferenceStore reopened(file());
  for (const auto& [key, value] : kValues) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(reopened.HasKey(key));
    EXPECT_EQ(readAs(reopened, key, value), value);
  }
  EXPECT_TRUE(logLines_.empty());
}

TEST_F(PreferenceValues, MissingAndMistypedKeysReadAsZero) {
  struct Case {
    const char* name;
    std::optional<Stored> stored;  // nothing: the key is missing
    int asInt;
    float asFloat;
    std::string asString;
  };
  // No getter converts between kinds: 7 read as a float gives 0.0 rather than 7.0, 3.0f read as an
  // int gives 0 rather than 3, and the text "12" is not parsed as a number.
  const Case cases[] = {
      {"missing", std::nullopt, 0, 0.0f, ""},
      {"int", 7, 7, 0.0f, ""},
      {"float", 2.5f, 0, 2.5f, ""},
      {"whole float", 3.0f, 0, 3.0f, ""},
      {"string", std::string("12"), 0, 0.0f, "12"},
      {"numeric string", std::string("0.5"), 0, 0.0f, "0.5"},
  };
  {
    PreferenceStore prefs(file());
    for (const Case& c : cases)
      if (c.stored) store(prefs, c.name, *c.stored);
  }
  PreferenceStore prefs(file());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A mistyped key still exists: HasKey is true for it although two of its three getters return
    // zero or empty text.
    EXPECT_EQ(prefs.HasKey(c.name), c.stored.has_value());
    EXPECT_EQ(prefs.GetInt(c.name), c.asInt);
    EXPECT_EQ(prefs.GetFloat(c.name), c.asFloat);
    EXPECT_EQ(prefs.GetString(c.name), c.asString);
  }
}

TEST_F(PreferenceValues, WritingAnotherTypeReplacesTheKind) {
  {
    PreferenceStore prefs(file());
    prefs.SetInt("Version", 3);
    prefs.SetString("Version", "0.0.0");
  }
  PreferenceStore prefs(file());
  EXPECT_EQ(prefs.GetInt("Version"), 0);
  EXPECT_EQ(prefs.GetString("Version"), "0.0.0");
  // A single result row shows that the string took the place of the int under the same key,
  // instead of being added beside it.
  EXPECT_EQ(rawQuery(file(), "SELECT kind, value FROM prefs WHERE key = 'Version'"),
            std::vector<std::string>{"string|0.0.0"});
}

// A write of the value a key already holds changes nothing, so it writes nothing: a run save
// rewrites every key of the run, and a transaction of such writes is no commit at all.
TEST_F(PreferenceValues, AValueTheKeyAlreadyHoldsIsNotWrittenAgain) {
  struct Case {
    const char* name;
    Stored first;
    Stored again;
    bool written;
    const char* row;  // the row's kind and value in the file afterwards
  };
  // The key's kind counts as part of its value, so 7 followed by the text "7" is a change. So is
  // 0.0f after -0.0f, although the == operator calls those two equal.
  const Case cases[] = {
      {"the same int", 7, 7, false, "int|7"},
      {"another int", 7, 8, true, "int|8"},
      {"the same float", 0.25f, 0.25f, false, "float|0.25"},
      {"zero after minus zero", -0.0f, 0.0f, true, "float|0.0"},
      {"the same text", std::string("yes"), std::string("yes"), false, "string|yes"},
      {"the same digits as text", 7, std::string("7"), true, "string|7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file());
    PreferenceStore prefs(file());
    store(prefs, "Key", c.first);
    // Taken after the first write, so the differences below count only what follows. For 7 then 8
    // the difference is 1 after the second write and stays 1 after the transaction, which writes 8
    // once more.
    const long commits = prefs.diskCommits();
    store(prefs, "Key", c.again);
    EXPECT_EQ(prefs.diskCommits() - commits, c.written ? 1 : 0);
    {
      // By now the key holds the second value in every case, so this transaction has nothing to
      // change; its commit must still report success.
      auto save = prefs.transaction();
      store(prefs, "Key", c.again);
      EXPECT_TRUE(save.commit());
    }
    EXPECT_EQ(prefs.diskCommits() - commits, c.written ? 1 : 0) << "a save that changed nothing";
    // This cannot tell 0.0f from -0.0f, which compare equal; for that case the commit count above
    // is the real check.
    EXPECT_EQ(readAs(prefs, "Key", c.again), c.again);
    EXPECT_EQ(rawQuery(file(), "SELECT kind, value FROM prefs WHERE key = 'Key'"),
              std::vector<std::string>{c.row});
  }
}

TEST_F(PreferenceValues, KeysWithQuotesAndChineseAreStoredAsTheyAre) {
  const std::vector<std::string> keys = {
      "More O'Brien", "say \"hi\"",       "'); DELETE FROM prefs; --",
      "难度",         "成就 ACH_RUNNING", "back\\slash",
      "semi;colon",   "percent % _"};
  {
    PreferenceStore prefs(file());
    // A bystander entry: if the key containing DELETE were run as SQL, this value and the row
    // count below would reveal it.
    prefs.SetInt("Best", 42);
    for (const auto& key : keys) prefs.SetString(key, key + " value");
  }
  PreferenceStore prefs(file());
  EXPECT_EQ(prefs.GetInt("Best"), 42);
  // Eight keys and "Best" make nine rows, so no two keys were merged.
  EXPECT_EQ(rawQuery(file(), "SELECT count(*) FROM prefs"),
            std::vector<std::string>{std::to_string(keys.size() + 1)});
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(prefs.GetString(key), key + " value");
    // Readable with the sqlite3 tool: the key is the exact text.
    EXPECT_EQ(rawQuery(file(), "SELECT kind, value FROM prefs WHERE key = ?1", {key}),
              std::vector<std::string>{"string|" + key + " value"});
  }
}

TEST_F(PreferenceValues, TheTableShowsKindsAndValuesAsSqliteTypes) {
  {
    PreferenceStore prefs(file());
    prefs.SetInt("GD hp", 3);
    prefs.SetFloat("GD timeEpend", 12.5f);
    prefs.SetString("SaveTag", "SaveTag");
  }
  // ORDER BY fixes the row order for the comparison, and 12.5 is exact in binary, so its text has
  // no rounding digits.
  EXPECT_EQ(rawQuery(file(), "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"GD hp|int|integer|3", "GD timeEpend|float|real|12.5",
                                      "SaveTag|string|text|SaveTag"}));
  // SQLite records WAL mode in the database file itself, so it can still be queried after the
  // store has closed.
  EXPECT_EQ(rawQuery(file(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(PreferenceValues, DeleteKeyRemovesOneKeyAndDeleteAllEveryKey) {
  {
    PreferenceStore prefs(file());
    prefs.SetString("SaveTag", "SaveTag");
    prefs.SetInt("Best", 10);
    prefs.SetFloat("SceneBridge", 0.5f);
    prefs.DeleteKey("SaveTag");
    // Deleting a key that does not exist must leave the other entries alone.
    prefs.DeleteKey("Never written");
    EXPECT_FALSE(prefs.HasKey("SaveTag"));
    EXPECT_EQ(prefs.GetString("SaveTag"), "");
    EXPECT_EQ(prefs.GetInt("Best"), 10);
  }
  {
    PreferenceStore prefs(file());
    EXPECT_FALSE(prefs.HasKey("SaveTag"));
    EXPECT_EQ(prefs.GetInt("Best"), 10);
    EXPECT_EQ(prefs.GetFloat("SceneBridge"), 0.5f);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Best"));
    // Written after DeleteAll in the same session, so clearing must not swallow later writes. It
    // is the one row counted at the end.
    prefs.SetInt("ApplicationId", 1);
  }
  PreferenceStore prefs(file());
  EXPECT_FALSE(prefs.HasKey("Best"));
  EXPECT_FALSE(prefs.HasKey("SceneBridge"));
  EXPECT_EQ(prefs.GetInt("ApplicationId"), 1);
  EXPECT_EQ(rawQuery(file(), "SELECT count(*) FROM prefs"), std::vector<std::string>{"1"});
}

TEST_F(PreferenceValues, AFolderNamedLikeAnSqliteUriIsJustAFolder) {
  fs::path cwd = fs::current_path();
  // The path below must be relative to begin with "file:". Read as an SQLite URI, it would name a
  // database in memory and leave no file in the folder.
  fs::current_path(dir_);
  fs::create_directories("file:x?mode=memory");
  {
    PreferenceStore prefs("file:x?mode=memory/prefs.sqlite3");
    prefs.SetInt("Best", 3);
  }
  // The working directory belongs to the whole process, so it is restored once the store with the
  // relative path has closed.
  fs::current_path(cwd);
  EXPECT_TRUE(fs::exists(dir_ / "file:x?mode=memory" / "prefs.sqlite3"));
  EXPECT_EQ(PreferenceStore(dir_ / "file:x?mode=memory" / "prefs.sqlite3").GetInt("Best"), 3);
}

TEST_F(PreferenceValues, TheGameStoreLivesInTheDataFolderAndReopensAfterAChange) {
  Paths::setPersistentDataDir(dir_ / "first");
  PreferenceStore::resetInstance();
  PreferenceStore::instance().SetInt("ApplicationId", 5);
  EXPECT_EQ(PreferenceStore::instance().file(), dir_ / "first" / "prefs.sqlite3");

  Paths::setPersistentDataDir(dir_ / "second");
  // The new folder is set before the reset, so the next instance() call opens its store there.
  PreferenceStore::resetInstance();
  EXPECT_FALSE(PreferenceStore::instance().HasKey("ApplicationId"));
  EXPECT_EQ(PreferenceStore::instance().file(), dir_ / "second" / "prefs.sqlite3");

  Paths::setPersistentDataDir(dir_ / "first");
  PreferenceStore::resetInstance();
  // The instance that wrote 5 is long gone, so the value was read from the first folder's file.
  EXPECT_EQ(PreferenceStore::instance().GetInt("ApplicationId"), 5);
  // Drops the shared store opened in this test's folder, so that it does not stay behind for later
  // code in the process.
  PreferenceStore::resetInstance();
}

}  // namespace
}  // namespace tess::testing
