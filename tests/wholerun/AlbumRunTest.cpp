// The album across runs: a first launch finds the first thought (so the first poem is read) and
// the balloon (so the balloon level is won and its achievement completed), then quits in the
// middle of the run. The next launch forgets the saved run and starts a new one, whose first
// level wipes every achievement; the player leaves it, opens the album from the home menu and
// finds the poem (and reads it again) and the achievements of the first run, with their day. A
// third launch opens the album and practises the first level, which in a run wipes every
// achievement: the store comes out of it as it went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/StoreFile.h"

namespace tess::wholerun {
namespace {

bool isDay(const std::optional<StoredValue>& value) {
  static const std::regex day(R"(\d{4}-\d{2}-\d{2})");
  return value && std::holds_alternative<std::string>(*value) &&
         std::regex_match(std::get<std::string>(*value), day);
}

// The last of these "album_page" events for that page.
nlohmann::json lastPage(const std::vector<nlohmann::json>& events, const std::string& page) {
  nlohmann::json shown;
  for (const auto& e : events)
    if (e["page"] == page) shown = e;
  return shown;
}

std::vector<std::string> titles(const nlohmann::json& page) {
  std::vector<std::string> out;
  for (const auto& entry : page.value("entries", nlohmann::json::array()))
    out.push_back(entry.value("title", ""));
  return out;
}

class AlbumRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new GameRun("AlbumRun");
    firstStatus_ = run_->run("album_earned.script");
    for (const auto& e : run_->events("achievement"))
      if (e["value"] == 100) completed_.push_back(e["name"]);
    firstScenes_ = run_->scenesLoaded();
    secondStatus_ = run_->run("album_new_run.script");
    secondScenes_ = run_->scenesLoaded();
    secondWipes_ = run_->eventsInScene("SceneGetUp0", 0, "achievement").size();
    pages_ = run_->events("album_page");
    poemsRead_ = run_->events("album_poem");
    beforePractice_ = test::storeRows(run_->dataDir() / "prefs.sqlite3");
    practiceStatus_ = run_->run("album_practice.script", "AlbumScene");
    afterPractice_ = test::storeRows(run_->dataDir() / "prefs.sqlite3");
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }

  static GameRun* run_;
  static int firstStatus_, secondStatus_, practiceStatus_;
  static std::map<std::string, std::string> beforePractice_, afterPractice_;
  static std::vector<std::string> completed_;
  static std::vector<std::string> firstScenes_;
  // The second launch's.
  static std::vector<std::string> secondScenes_;
  static std::size_t secondWipes_;
  static std::vector<nlohmann::json> pages_, poemsRead_;
};

GameRun* AlbumRun::run_ = nullptr;
int AlbumRun::firstStatus_ = -1;
int AlbumRun::secondStatus_ = -1;
int AlbumRun::practiceStatus_ = -1;
std::map<std::string, std::string> AlbumRun::beforePractice_;
std::map<std::string, std::string> AlbumRun::afterPractice_;
std::vector<std::string> AlbumRun::completed_;
std::vector<std::string> AlbumRun::firstScenes_;
std::vector<std::string> AlbumRun::secondScenes_;
std::size_t AlbumRun::secondWipes_ = 0;
std::vector<nlohmann::json> AlbumRun::pages_;
std::vector<nlohmann::json> AlbumRun::poemsRead_;

TEST_F(AlbumRun, TheFirstRunReadsThePoemAndWinsTheBalloon) {
  ASSERT_EQ(firstStatus_, 0);
  EXPECT_NE(std::find(firstScenes_.begin(), firstScenes_.end(), "Balloon"), firstScenes_.end());
  EXPECT_EQ(completed_, (std::vector<std::string>{"ACH_MONOLOGUE1", "ACH_BALLOON"}));
}

TEST_F(AlbumRun, TheNewRunWipesTheAchievementsButNotTheAlbum) {
  ASSERT_EQ(secondStatus_, 0) << describe(*run_, secondStatus_);
  EXPECT_NE(secondWipes_, 0u) << "the new run's first level resets the achievements";
  EXPECT_EQ(run_->storedInt("ACH_BALLOON"), 0);
  EXPECT_EQ(run_->storedInt("ACH_MONOLOGUE1"), 0);
  EXPECT_TRUE(isDay(run_->stored("Album Achievement ACH_BALLOON")));
  EXPECT_TRUE(isDay(run_->stored("Album Achievement ACH_MONOLOGUE1")));
  EXPECT_TRUE(isDay(run_->stored("Album Poem0")));
  EXPECT_TRUE(isDay(run_->stored("Album Keepsake Balloon")));
  EXPECT_FALSE(run_->stored("Album Poem1").has_value());
  EXPECT_FALSE(run_->stored("Album Achievement ACH_FLOWER").has_value());
}

TEST_F(AlbumRun, TheAlbumShowsThePoemAndTheAchievementsOfTheEarlierRun) {
  ASSERT_EQ(secondStatus_, 0) << describe(*run_, secondStatus_);
  ASSERT_FALSE(secondScenes_.empty());
  EXPECT_EQ(secondScenes_.back(), "AlbumScene");

  const nlohmann::json poems = lastPage(pages_, "poems");
  ASSERT_TRUE(poems.contains("entries"));
  ASSERT_EQ(poems["entries"].size(), 9u);
  const auto& first = poems["entries"][0];
  EXPECT_EQ(first["title"], "Poem 1");
  EXPECT_EQ(first["detail"], "The alarm calls the dream away");
  EXPECT_EQ(first["button"], "Read");
  EXPECT_TRUE(
      std::regex_search(first["note"].get<std::string>(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
  for (std::size_t i = 1; i < 9; ++i) EXPECT_EQ(poems["entries"][i]["button"], "") << "poem " << i;
  EXPECT_EQ(poems["summary"], "1 of 9 poems read");

  // Read again: the reader shows the whole poem.
  const auto& read = poemsRead_;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]["poem"], 0);
  const std::string text = read[0]["text"];
  EXPECT_EQ(text.rfind("The alarm calls the dream away", 0), 0u);
  EXPECT_NE(text.find('\n'), std::string::npos) << "the poem's lines, one under the other";

  const nlohmann::json achievements = lastPage(pages_, "achievements");
  const auto names = titles(achievements);
  EXPECT_EQ(names.size(), 2u);
  for (const auto& entry : achievements["entries"])
    EXPECT_TRUE(
        std::regex_search(entry["note"].get<std::string>(), std::regex(R"(\d{4}-\d{2}-\d{2})")))
        << entry["title"];
  EXPECT_EQ(achievements["summary"], "2 of 32 achievements completed");
}

TEST_F(AlbumRun, TheDayShowsTheLevelsOfTheFirstRunReached) {
  ASSERT_EQ(secondStatus_, 0) << describe(*run_, secondStatus_);
  const nlohmann::json day = lastPage(pages_, "day");
  ASSERT_TRUE(day.contains("entries"));
  int practicable = 0;
  for (const auto& entry : day["entries"])
    if (entry["button"] == "Practise") ++practicable;
  // The morning's levels up to the balloon, one practice button each (poem rows have none).
  EXPECT_GE(practicable, 12);
  const auto& alarm = day["entries"][0];
  EXPECT_EQ(alarm["title"], "The alarm clock");
  EXPECT_EQ(alarm["button"], "Practise");
  EXPECT_NE(day["summary"].get<std::string>().find(" of "), std::string::npos);
}

TEST_F(AlbumRun, APracticeFromTheAlbumLeavesTheStoreAsItWas) {
  ASSERT_EQ(practiceStatus_, 0) << describe(*run_, practiceStatus_);
  EXPECT_EQ(run_->scenesLoaded(),
            (std::vector<std::string>{"AlbumScene", "SceneGetUp0", "AlbumScene"}));
  const auto ends = run_->events("practice_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["cleared"], true);
  EXPECT_TRUE(run_->events("save").empty());
  EXPECT_TRUE(run_->events("achievement").empty()) << "no grade and no reset";
  // Every launch counts itself; apart from that count, not one row changed.
  auto before = beforePractice_, after = afterPractice_;
  before.erase("ApplicationId");
  after.erase("ApplicationId");
  ASSERT_GT(before.size(), 50u);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tess::wholerun
