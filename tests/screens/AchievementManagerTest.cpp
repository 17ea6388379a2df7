// The achievements: made with the game at start-up (all zero on a fresh install, kept otherwise),
// graded by overwriting the stored percentage, wiped by a reset, listed in display order, and
// named from the text resource of the language in use.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/AchievementRecorder.h"
#include "core/Album.h"
#include "core/GlobalObject.h"
#include "core/PracticeSession.h"
#include "screens/AchievementManager.h"
#include "support/PlayTestSupport.h"
#include "support/StoreFile.h"
#include "support/TempFolder.h"

namespace tess::test {
namespace {

using T = AchievementType;

// Relies on the enum values running without gaps from 0 to COUNT - 1.
std::vector<AchievementType> allTypes() {
  std::vector<AchievementType> types;
  for (int i = 0; i < AchievementManager::COUNT; ++i) types.push_back(static_cast<T>(i));
  return types;
}

// The line of an identifier in a shipped text resource, as the file holds it.
std::string shippedLine(const std::string& resource, const std::string& id) {
  // Finds the line by prefix. The semicolon belongs to the prefix, so ACH_MILK does not match a
  // line that starts with ACH_MILKY. A file that cannot be opened gives no lines and ends in the
  // same empty result as a missing identifier.
  std::ifstream in(Paths::assetsDir() / "resources" / (resource + ".txt"));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(id + ";", 0) == 0) return line;
  return {};
}

class AchievementManagerTest : public FreshGameTest {
 protected:
  // Start-up makes the manager, so a test calls GlobalObject::Instance() before it comes here.
  AchievementManager& manager() { return AchievementManager::current(); }
};

TEST_F(AchievementManagerTest, AFreshInstallStartsWithEveryValueStoredAsZero) {
  // Shows that the store is empty before the game exists; without this the zeros below could be
  // left from earlier.
  ASSERT_FALSE(prefs().HasKey("ACH_INGOING"));
  GlobalObject::Instance();
  for (T type : allTypes()) {
    const std::string id = achievementIdentifier(type);
    EXPECT_TRUE(prefs().HasKey(id)) << id;
    EXPECT_EQ(prefs().GetInt(id), 0) << id;
  }
}

TEST_F(AchievementManagerTest, StartUpKeepsAndLoadsWhatIsStored) {
  // Stored before Instance(), so that start-up finds them and has to keep them instead of writing
  // its zeros.
  prefs().SetInt("ACH_INGOING", 30);
  prefs().SetInt("ACH_BALLOON", 100);
  GlobalObject::Instance();
  EXPECT_EQ(prefs().GetInt("ACH_BALLOON"), 100);
  EXPECT_EQ(manager().GetAchievement(0).type, T::ACH_BALLOON);
  EXPECT_EQ(manager().GetAchievement(0).achieved, 100);
  EXPECT_EQ(manager().GetAchievement(20).achieved, 30);
}

TEST_F(AchievementManagerTest, SettingOverwritesEvenWithALowerValue) {
  GlobalObject::Instance();
  manager().SetAchievement(T::ACH_THESTORYENDING, 100);
  // The lower value comes second on purpose: a manager that kept the best grade would still read
  // 100.
  manager().SetAchievement(T::ACH_THESTORYENDING, 40);
  EXPECT_EQ(prefs().GetInt("ACH_THESTORYENDING"), 40);
  EXPECT_EQ(manager().GetAchieved(T::ACH_THESTORYENDING), 40);
  // The loaded record changes with the next load only.
  EXPECT_EQ(manager().GetAchievement(19).achieved, 0);
  // Row 19 is the story ending. GetAchieved already gave 40 above, while the record waited for
  // this call.
  manager().LoadData();
  EXPECT_EQ(manager().GetAchievement(19).achieved, 40);

  const auto traced = events("achievement");
  ASSERT_GE(traced.size(), 2u);
  EXPECT_EQ(traced.back()["name"], "ACH_THESTORYENDING");
  EXPECT_EQ(traced.back()["value"], 40);
}

TEST_F(AchievementManagerTest, ATypeWithoutARecordStoresNothingAndReadsAsNone) {
  GlobalObject::Instance();
  const auto none = static_cast<T>(99);
  // Start-up may have traced grades of its own; only what SetAchievement does with the unknown
  // type may count.
  Trace::clearRecorded();
  manager().SetAchievement(none, 100);
  EXPECT_TRUE(events("achievement").empty());
  EXPECT_EQ(manager().GetName(none), "None");
  EXPECT_EQ(manager().GetDesc(none), "None");
  EXPECT_EQ(manager().GetAchieved(none), 0);
}

TEST_F(AchievementManagerTest, ResetStoresZeroForEveryAchievementAndReloads) {
  GlobalObject::Instance();
  for (T type : allTypes()) manager().SetAchievement(type, 100);
  // Brings the hundreds into the loaded records. Without it they would still be the zeros of
  // start-up, and the check below could not tell whether the reset reloads them.
  manager().LoadData();
  manager().ResetAchievements();
  for (int row = 0; row < manager().GetCount(); ++row) {
    const Achievement_t& record = manager().GetAchievement(row);
    EXPECT_EQ(record.achieved, 0) << row;
    EXPECT_EQ(prefs().GetInt(achievementIdentifier(record.type)), 0) << row;
  }
}

TEST_F(AchievementManagerTest, RowsFollowTheDisplayOrderAndHoldEveryAchievementOnce) {
  GlobalObject::Instance();
  struct Row {
    int row;
    T type;
  };
  for (Row r :
       {Row{0, T::ACH_BALLOON}, Row{4, T::ACH_LETTER}, Row{5, T::ACH_CRANE}, Row{6, T::ACH_RUNNING},
        Row{8, T::ACH_PICTURE}, Row{9, T::ACH_UMBRELLA}, Row{10, T::ACH_MONOLOGUE1},
        Row{18, T::ACH_MONOLOGUE9}, Row{19, T::ACH_THESTORYENDING}, Row{20, T::ACH_INGOING},
        Row{28, T::ACH_NOHINT}, Row{29, T::ACH_ORIENTATION}, Row{31, T::ACH_THECREAMOFTHECROP}}) {
    EXPECT_EQ(manager().GetAchievement(r.row).type, r.type) << "row " << r.row;
  }
  // A set drops duplicates, so 32 different types in 32 rows mean that no type is missing and none
  // is listed twice.
  std::set<T> seen;
  for (int row = 0; row < manager().GetCount(); ++row)
    seen.insert(manager().GetAchievement(row).type);
  EXPECT_EQ(seen.size(), 32u);
  EXPECT_EQ(manager().GetCount(), 32);
}

// One language with the resource it should use. The resource has no file ending, as shippedLine()
// adds ".txt"; the name only labels the test.
struct LanguageCase {
  const char* name;
  SystemLanguage language;
  const char* resource;
};

class AchievementLanguageTest : public AchievementManagerTest,
                                public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(AchievementLanguageTest, NamesComeFromTheTextsOfTheLanguageInUse) {
  const LanguageCase& c = GetParam();
  // The resource name follows the language at once, but the names and descriptions are read by
  // LoadData, so the language must be set before that call.
  GlobalObject::Instance()->debugLanguage = c.language;
  EXPECT_EQ(manager().textResourceName(), c.resource);
  manager().LoadData();
  for (T type : {T::ACH_BALLOON, T::ACH_INGOING, T::ACH_NOHINT, T::ACH_MONOLOGUE5}) {
    const std::string id = achievementIdentifier(type);
    const std::string line = shippedLine(c.resource, id);
    ASSERT_FALSE(line.empty()) << id;
    // Putting the line together again from identifier, name and description compares every
    // character of it with the shipped file.
    EXPECT_EQ(id + ";" + manager().GetName(type) + ";" + manager().GetDesc(type), line);
  }
}

// Chinese and Simplified Chinese share one resource; Traditional Chinese and German have none of
// their own here and use the English one.
INSTANTIATE_TEST_SUITE_P(
    Languages, AchievementLanguageTest,
    ::testing::Values(
        LanguageCase{"English", SystemLanguage::English, "achievement_en"},
        LanguageCase{"Chinese", SystemLanguage::Chinese, "achievement_cn"},
        LanguageCase{"Simplified", SystemLanguage::ChineseSimplified, "achievement_cn"},
        LanguageCase{"Traditional", SystemLanguage::ChineseTraditional, "achievement_en"},
        LanguageCase{"German", SystemLanguage::German, "achievement_en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchievementManagerTest, AMissingOrShortLineLeavesEmptyTextsAndIsLogged) {
  GlobalObject::Instance()->debugLanguage = SystemLanguage::English;
  const auto shippedAssets = Paths::assetsDir();
  Paths::setAssetsDir(TESS_TEST_DATA_DIR);
  // Texts already read from the shipped folder could be served again, so the cache is emptied
  // after each change of folder.
  Resources::clearCache();
  manager().LoadData();
  // The folder is shared by the whole test program, so it is put back before the checks.
  Paths::setAssetsDir(shippedAssets);
  Resources::clearCache();

  EXPECT_EQ(manager().GetName(T::ACH_MILK), "");
  EXPECT_EQ(manager().GetDesc(T::ACH_MILK), "");
  // The test data has a crane line with a name but no description: the name is kept and only the
  // missing part stays empty.
  EXPECT_EQ(manager().GetName(T::ACH_CRANE), "Crane only");
  EXPECT_EQ(manager().GetDesc(T::ACH_CRANE), "");
  EXPECT_EQ(manager().GetName(T::ACH_BALLOON), "Balloons");
  EXPECT_EQ(linesWith("ACH_MILK").size(), 1u);
  EXPECT_EQ(linesWith("ACH_CRANE").size(), 1u);
}

// Random bytes in place of the texts: the names stay empty and one line says so, not one a name.
TEST_F(AchievementManagerTest, ADamagedTextFileIsOneLine) {
  GlobalObject::Instance()->debugLanguage = SystemLanguage::English;
  const auto shippedAssets = Paths::assetsDir();
  const TempFolder assets("achievement-texts");
  std::filesystem::create_directories(assets / "resources");
  std::string noise(2048, '\0');
  // A fixed start value makes the same noise in every run. Unsigned arithmetic wraps at 32 bits
  // and the top byte is taken: 11 leads to 3548745448, whose top byte is 211.
  uint32_t state = 11;
  for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  // The unnamed stream is closed at the end of this statement, so the file is complete before
  // LoadData reads it.
  std::ofstream(assets / "resources" / "achievement_en.txt", std::ios::binary) << noise;
  Paths::setAssetsDir(assets.path());
  Resources::clearCache();
  // Start-up may have logged such a line already, so only the increase is checked.
  const std::size_t earlier = linesWith("Achievement texts:").size();
  manager().LoadData();
  Paths::setAssetsDir(shippedAssets);
  Resources::clearCache();

  EXPECT_EQ(manager().GetName(T::ACH_MILK), "");
  const auto lines = linesWith("Achievement texts:");
  ASSERT_EQ(lines.size(), earlier + 1);
  // All 32 names are missing. The line names four of them and counts the other 28.
  EXPECT_NE(lines.back().find("ACH_BALLOON (no line)"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find(" and 28 more"), std::string::npos) << lines.back();
}

TEST_F(AchievementManagerTest, LevelsGradeThroughTheRecorderTheStartUpAdded) {
  GlobalObject::Instance();
  AchievementRecorder* recorder = AchievementRecorder::current();
  ASSERT_NE(recorder, nullptr);
  // Both pointers must lead to one object, so a grade given by a level lands in the records the
  // list screen shows.
  EXPECT_EQ(recorder, static_cast<AchievementRecorder*>(&manager()));
  recorder->SetAchievement(T::ACH_RUNNING, 100);
  EXPECT_EQ(prefs().GetInt("ACH_RUNNING"), 100);
  EXPECT_EQ(recorder->GetAchieved(T::ACH_RUNNING), 100);
  recorder->ResetAchievements();
  EXPECT_EQ(prefs().GetInt("ACH_RUNNING"), 0);
}

TEST_F(AchievementManagerTest, ARowOutsideTheTableReadsAsNone) {
  GlobalObject::Instance();
  // The last row is 31, so 32 and -1 are the nearest values outside. Each gives a "None" record
  // and logs one line.
  EXPECT_EQ(manager().GetAchievement(32).name, "None");
  EXPECT_EQ(manager().GetAchievement(-1).name, "None");
  EXPECT_EQ(linesWith("no row").size(), 2u);
}

TEST(AchievementFindLineTest, TheFirstLineWhoseFirstFieldIsTheIdentifier) {
  // ACH_MILKY stands first to catch a mere prefix match, and the second ACH_MILK shows that the
  // earlier line wins. ACH_CRANE has no semicolon, so the whole line is its first field.
  const std::vector<std::string> lines{"ACH_MILKY;Not it;x", "ACH_MILK;Milk;Drink it",
                                       "ACH_MILK;Second;y", "ACH_CRANE"};
  EXPECT_EQ(AchievementManager::FindLine(T::ACH_MILK, lines), "ACH_MILK;Milk;Drink it");
  EXPECT_EQ(AchievementManager::FindLine(T::ACH_CRANE, lines), "ACH_CRANE");
  EXPECT_EQ(AchievementManager::FindLine(T::ACH_BALLOON, lines), "");
  EXPECT_EQ(AchievementManager::FindLine(T::ACH_BALLOON, {}), "");
}

// A completed achievement enters the album with its value, in one commit; a grade below 100
// does not, and the reset every run starts with leaves the album as it is.
TEST_F(AchievementManagerTest, ACompletionEntersTheAlbumWithItsValueAndOutlivesTheReset) {
  GlobalObject::Instance();
  // A fixed day makes the album entry predictable. It is taken out again below so that later tests
  // do not inherit it.
  Album::setToday([] { return std::string("2025-06-01"); });
  const long before = prefs().diskCommits();
  manager().SetAchievement(T::ACH_BALLOON, 100);
  // Grade and album entry go to disk together; two commits could leave one without the other.
  EXPECT_EQ(prefs().diskCommits() - before, 1);
  manager().SetAchievement(T::ACH_MILK, 60);
  manager().ResetAchievements();
  Album::setToday({});

  // Read from the file itself, where each row carries its type, so this checks what was really
  // saved.
  const auto rows = storeRows(prefs().file());
  EXPECT_EQ(rows.at("ACH_BALLOON"), "int 0");
  EXPECT_EQ(rows.at("Album Achievement ACH_BALLOON"), "string 2025-06-01");
  EXPECT_EQ(rows.count("Album Achievement ACH_MILK"), 0u);
}

TEST_F(AchievementManagerTest, ALevelPlayedAloneEarnsAndWipesNothing) {
  GlobalObject& g = *GlobalObject::Instance();
  // Earned before the practice run starts, so there is something that the reset below could wipe.
  manager().SetAchievement(T::ACH_RUNNING, 100);
  PracticeSession::Setup setup;
  setup.row = g.levelIndexOf("Kitchen");
  ASSERT_TRUE(PracticeSession::current().start(g, setup, "AlbumScene"));
  const auto before = storeRows(prefs().file());
  manager().SetAchievement(T::ACH_BALLOON, 100);
  manager().ResetAchievements();
  // Comparing the complete store catches any write at all: a grade, an album entry or a zero from
  // the reset.
  EXPECT_EQ(storeRows(prefs().file()), before);
  EXPECT_EQ(manager().GetAchieved(T::ACH_RUNNING), 100);
}

}  // namespace
}  // namespace tess::test
