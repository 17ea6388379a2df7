// The album's data: what a run's save shows enters the album in the save's own commit, an entry
// keeps the day it was first earned, and a damaged entry is left out with one line.
#include "CoreTestSupport.h"
#include "core/Album.h"

namespace tess::test {
namespace {

// Builds a run's state in the global object, saves it and then checks the album either as raw rows
// of the store file or through Album::read. The day comes from a replaceable function that answers
// with day_, so a test moves to another date by assigning that field. Most state starts from
// dealt(), which marks everything as not yet earned; a test then changes just the entries it wants
// to see in the album.
class AlbumData : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    day_ = "2025-06-01";
    Album::setToday([this] { return day_; });
  }
  void TearDown() override {
    // The installed function captures this fixture, so it has to be removed before the fixture is
    // gone; otherwise a later call for the day would read a dead object.
    Album::setToday({});
    CoreTest::TearDown();
  }
  // A dealt run: every keepsake still out there, no picture slot reached, nothing drawn.
  static void dealt(GlobalObject& g) {
    // Each keepsake kind carries a pointer to the member of GlobalObject that holds its spots, so
    // this loop reaches every kind without naming the fields. True means still out there; a spot
    // set to false counts as found.
    for (const Album::Keepsake& kind : Album::keepsakes())
      std::fill((g.*kind.spots).begin(), (g.*kind.spots).end(), true);
    std::fill(g.pictureState.begin(), g.pictureState.end(), false);
    // -1 stands for nothing drawn, because 0 is itself a valid variant.
    std::fill(g.drawState.begin(), g.drawState.end(), -1);
  }

  std::string day_;
};

TEST_F(AlbumData, ASaveEntersWhatItShowsInTheSameCommit) {
  GlobalObject& g = game();
  dealt(g);
  g.setCurrentLevelID(g.levelIndexOf("Kitchen"));
  std::fill(g.coinState.begin(), g.coinState.end(), false);  // the coin was picked up
  g.secretIdList = {2, 0, 3, 1};
  g.pictureState = {true, false, true, false};  // slots 0 and 2 reached: pieces 2 and 3
  g.drawState[0] = 1;
  g.drawState[4] = 5;

  const long before = prefs().diskCommits();
  g.SaveData("SaveTag");
  EXPECT_EQ(prefs().diskCommits() - before, 1) << "the save and its album entries";

  const auto rows = storeRows(prefs().file());
  // A missing key gives a readable text instead of an exception, so a failed comparison shows
  // which row was absent.
  auto at = [&rows](const std::string& key) {
    const auto it = rows.find(key);
    return it != rows.end() ? it->second : "<missing>";
  };
  EXPECT_EQ(at("Album Row7"), "int 1");
  EXPECT_EQ(at("Album Keepsake Coin"), "string 2025-06-01");
  EXPECT_EQ(at("Album Piece2"), "string 2025-06-01");
  EXPECT_EQ(at("Album Piece3"), "string 2025-06-01");
  EXPECT_EQ(at("Album Drawing0"), "int 1");
  EXPECT_EQ(at("Album Drawing4"), "int 5");
  // Pieces 0 and 1 belong to slots 1 and 3 in the order {2, 0, 3, 1}, and those slots were not
  // reached.
  for (const char* absent : {"Album Keepsake Watch", "Album Keepsake Balloon", "Album Piece0",
                             "Album Piece1", "Album Drawing1", "Album Row8"})
    EXPECT_EQ(rows.count(absent), 0u) << absent;
}

TEST_F(AlbumData, AnEntryKeepsTheDayItWasFirstEarned) {
  GlobalObject& g = game();
  dealt(g);
  g.setCurrentLevelID(g.levelIndexOf("Drink"));
  g.ballonState[0] = false;
  g.SaveData("SaveTag");
  Album::recordPoem(prefs(), 2);
  Album::recordAchievement(prefs(), AchievementType::ACH_BALLOON);

  day_ = "2025-06-09";
  // The state still shows the balloon as found, so this save meets an entry that already exists
  // and must leave its first date alone. Poem 5 is the contrast: it is new on the 9th and gets
  // that date.
  g.SaveData("SaveTag");
  Album::recordPoem(prefs(), 2);
  Album::recordAchievement(prefs(), AchievementType::ACH_BALLOON);
  Album::recordPoem(prefs(), 5);

  const Album::Contents c = Album::read(prefs(), static_cast<int>(g.levels.size()));
  EXPECT_EQ(c.keepsakes[3], "2025-06-01");  // the balloon, fourth in the album's order
  EXPECT_EQ(c.poems[2], "2025-06-01");
  EXPECT_EQ(c.poems[5], "2025-06-09");
  EXPECT_EQ(c.achievements[static_cast<int>(AchievementType::ACH_BALLOON)], "2025-06-01");
  EXPECT_TRUE(c.rows[static_cast<std::size_t>(g.levelIndexOf("Drink"))]);
  EXPECT_FALSE(c.rows[static_cast<std::size_t>(g.levelIndexOf("Kitchen"))]);
}

TEST_F(AlbumData, OnlyTheRunsOwnRowsAreReached) {
  GlobalObject& g = game();
  dealt(g);
  for (const char* scene : {"HomeScene", "GameOver", "Tutorial", "HintRain"}) {
    g.setCurrentLevelID(g.levelIndexOf(scene));
    g.SaveData("SaveTag");
    EXPECT_FALSE(prefs().HasKey(Album::rowKey(g.levelIndexOf(scene)))) << scene;
  }
  for (const char* scene : {"SceneGetUp0", "End"}) {
    g.setCurrentLevelID(g.levelIndexOf(scene));
    g.SaveData("SaveTag");
    EXPECT_EQ(prefs().GetInt(Album::rowKey(g.levelIndexOf(scene))), 1) << scene;
  }
}

TEST_F(AlbumData, ADamagedEntryIsLeftOutWithOneLineAndWrittenAfreshWhenEarned) {
  struct Damage {
    const char* key;
    PreferenceStore::Kind kind;
    const char* value;
  };
  using K = PreferenceStore::Kind;
  // Each row breaks one rule: a text that is no day, a value of the wrong kind, or a number out of
  // range. Row10 holds the text "1", which would be right as an int, so the stored kind counts as
  // well as the value.
  const Damage damages[] = {
      {"Album Poem3", K::String, "yesterday"},
      {"Album Poem4", K::Int, "5"},
      {"Album Piece1", K::String, "2025-13-01"},
      {"Album Achievement ACH_CRANE", K::Float, "1.5"},
      {"Album Keepsake Milk", K::String, ""},
      {"Album Row9", K::Int, "2"},
      {"Album Row10", K::String, "1"},
      {"Album Drawing4", K::Int, "6"},  // slot 4 has variants 0 to 5
      {"Album Drawing0", K::Float, "1"},
  };
  for (const Damage& d : damages) {
    if (d.kind == K::Int) prefs().SetInt(d.key, std::stoi(d.value));
    if (d.kind == K::Float) prefs().SetFloat(d.key, std::stof(d.value));
    if (d.kind == K::String) prefs().SetString(d.key, d.value);
  }
  prefs().SetString("Album Poem0", "2025-05-30");
  prefs().SetInt("Album Row11", 1);
  prefs().SetInt("Album Drawing5", 3);

  const Album::Contents c = Album::read(prefs(), static_cast<int>(game().levels.size()));
  // The search is by substring, so no key in the table may be the beginning of another, or one
  // entry would also count the other's line.
  for (const Damage& d : damages) EXPECT_EQ(linesWith(d.key).size(), 1u) << d.key;
  EXPECT_EQ(c.poems[3], "");
  EXPECT_EQ(c.poems[4], "");
  EXPECT_EQ(c.pieces[1], "");
  EXPECT_EQ(c.achievements[static_cast<int>(AchievementType::ACH_CRANE)], "");
  EXPECT_EQ(c.keepsakes[6], "");
  EXPECT_FALSE(c.rows[9]);
  EXPECT_FALSE(c.rows[10]);
  EXPECT_EQ(c.drawings[4], -1);
  EXPECT_EQ(c.drawings[0], -1);
  // What is sound around them still counts.
  EXPECT_EQ(c.poems[0], "2025-05-30");
  EXPECT_TRUE(c.rows[11]);
  EXPECT_EQ(c.drawings[5], 3);

  // Earned again, the entry is written afresh.
  Album::recordPoem(prefs(), 3);
  EXPECT_EQ(prefs().GetString("Album Poem3"), "2025-06-01");
}

TEST(AlbumDay, IsWrittenYearMonthDay) {
  EXPECT_TRUE(Album::isDay(Album::today()));
  for (const char* good : {"2025-01-31", "1999-12-01"}) EXPECT_TRUE(Album::isDay(good)) << good;
  // The texts cover a month without its zero, month 0, day 32, missing and wrong separators, an
  // empty text and a letter in place of a digit.
  for (const char* bad :
       {"2025-1-31", "2025-00-10", "2025-12-32", "20251231", "2025/12/31", "", "2025-12-3x"})
    EXPECT_FALSE(Album::isDay(bad)) << bad;
}

}  // namespace
}  // namespace tess::test
