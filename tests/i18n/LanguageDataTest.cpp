// The shipped language data: the three tables agree and are well formed, texts shown line by
// line split the way the scenes expect, each Chinese table keeps to its own script, and the
// achievement lines and the two-column table have the formats their readers expect.
#include <gtest/gtest.h>
#include "core/AchievementType.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "I18nTestSupport.h"
#include "platform/i18n/LocalisationService.h"

namespace tess {
namespace {

using i18n_test::readTableEntries;
using i18n_test::readText;
using i18n_test::shippedAssetsDir;

using Table = std::map<std::string, std::string>;

Table readTable(const std::string& code) {
  auto entries = readTableEntries(code);
  return Table(entries.begin(), entries.end());
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(LanguageTables, HaveTheSameKeys) {
  const Table english = readTable("en");
  ASSERT_FALSE(english.empty());
  for (const char* code : {"zh-CN", "zh-TW"}) {
    const Table other = readTable(code);
    for (const auto& [key, text] : english)
      EXPECT_TRUE(other.count(key)) << code << " lacks " << key;
    for (const auto& [key, text] : other) EXPECT_TRUE(english.count(key)) << "en lacks " << key;
  }
}

TEST(LanguageTables, AreSortedWithoutRepeatsOrEmptyTexts) {
  for (const std::string& code : LocalisationService::supportedCodes()) {
    auto entries = readTableEntries(code);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& [key, text] = entries[i];
      EXPECT_FALSE(key.empty()) << code << " entry " << i;
      EXPECT_FALSE(text.empty()) << code << ": " << key << " has no text";
      EXPECT_EQ(text.find("TODO"), std::string::npos) << code << ": " << key;
      if (i > 0) {
        EXPECT_LT(entries[i - 1].first, key) << code << ": out of order or repeated";
      }
    }
  }
}

// The hint screen shows a level's hint texts joined by commas, one part per line, so a hint text
// with a comma of its own would be cut in two.
TEST(LanguageTables, HintsAreOneLineEach) {
  for (const std::string& code : LocalisationService::supportedCodes()) {
    for (const auto& [key, text] : readTable(code)) {
      if (startsWith(key, "Hint.")) {
        EXPECT_EQ(text.find(','), std::string::npos) << code << ": " << key;
      }
    }
  }
}

// The story texts and the tutorial are cut into lines at commas and shown one by one.
TEST(LanguageTables, LineShownTextsHaveShortNonEmptyLines) {
  std::vector<std::string> keys{"Tutorial.Text"};
  for (int a = 0; a <= 8; ++a) keys.push_back("Text.Text" + std::to_string(a));
  for (const std::string& code : LocalisationService::supportedCodes()) {
    const Table table = readTable(code);
    for (const std::string& key : keys) {
      ASSERT_TRUE(table.count(key)) << code << " lacks " << key;
      auto lines = split(table.at(key), ",");
      EXPECT_GE(lines.size(), 2u) << code << ": " << key;
      EXPECT_LE(lines.size(), 6u) << code << ": " << key;
      for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty()) << code << ": " << key << " has an empty line";
        EXPECT_LE(line.size(), 72u) << code << ": " << key << " line too long: " << line;
      }
    }
  }
}

// Characters that only one of the two Chinese scripts writes this way; a text pasted into the
// wrong table shows up here.
const std::vector<std::string> kSimplifiedOnly{
    "这", "们", "个", "门", "关", "开", "时", "说", "点", "灯", "过", "还",
    "样", "风", "车", "见", "书", "长", "头", "爱", "网", "页", "鸟", "飞",
    "轻", "画", "电", "话", "读", "锁", "终", "击", "戏", "气", "对", "从"};
const std::vector<std::string> kTraditionalOnly{
    "這", "們", "個", "門", "關", "開", "時", "說", "點", "燈", "過", "還",
    "樣", "風", "車", "見", "書", "長", "頭", "愛", "網", "頁", "鳥", "飛",
    "輕", "畫", "電", "話", "讀", "鎖", "終", "擊", "戲", "氣", "對", "從"};

void expectNoneOf(const std::string& code, const std::vector<std::string>& characters) {
  for (const auto& [key, text] : readTable(code)) {
    for (const std::string& c : characters) {
      EXPECT_EQ(text.find(c), std::string::npos) << code << ": " << key << " has " << c;
    }
  }
}

TEST(LanguageTables, EachChineseTableKeepsToItsScript) {
  expectNoneOf("zh-CN", kTraditionalOnly);
  expectNoneOf("zh-TW", kSimplifiedOnly);
}

TEST(LanguageTables, EnglishHasNoChineseText) {
  for (const auto& [key, text] : readTable("en"))
    EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0xE3; }))
        << key << ": " << text;
}

// The identifiers of the achievement lines, in the order the game's achievement table has them.
std::vector<std::string> achievementIds() {
  std::vector<std::string> ids;
  for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    ids.push_back(achievementIdentifier(static_cast<AchievementType>(i)));
  return ids;
}

class AchievementTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AchievementTextTest, HasOneLineOfThreeFieldsPerAchievement) {
  const std::string text = readText(shippedAssetsDir() / "resources" / GetParam());
  ASSERT_FALSE(text.empty()) << GetParam();
  EXPECT_EQ(text.find('\r'), std::string::npos);
  auto lines = split(text, "\n");
  if (lines.back().empty()) lines.pop_back();  // the final newline
  const std::vector<std::string> ids = achievementIds();
  ASSERT_EQ(lines.size(), ids.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto fields = split(lines[i], ";");
    ASSERT_EQ(fields.size(), 3u) << GetParam() << " line " << i + 1 << ": " << lines[i];
    EXPECT_EQ(fields[0], ids[i]) << GetParam() << " line " << i + 1;
    EXPECT_FALSE(fields[1].empty()) << fields[0];
    EXPECT_FALSE(fields[2].empty()) << fields[0];
    EXPECT_TRUE(names.insert(fields[1]).second) << GetParam() << ": name twice: " << fields[1];
  }
}

INSTANTIATE_TEST_SUITE_P(Files, AchievementTextTest,
                         ::testing::Values("achievement_cn.txt", "achievement_en.txt"));

// The two-column table is split at both the ASCII and the full-width comma; only lines of
// exactly three fields count, so every line must give three.
TEST(TwoColumnTable, EveryLineGivesKeyTextAndNote) {
  const std::string text = readText(shippedAssetsDir() / "resources" / "cn.txt");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\r'), std::string::npos);
  auto lines = split(text, "\n");
  if (lines.back().empty()) lines.pop_back();
  ASSERT_FALSE(lines.empty());
  std::set<std::string> keys;
  for (const std::string& line : lines) {
    std::vector<std::string> fields;
    for (const std::string& part : split(line, ","))
      for (const std::string& field : split(part, "\xEF\xBC\x8C")) fields.push_back(field);
    ASSERT_EQ(fields.size(), 3u) << line;
    EXPECT_FALSE(fields[0].empty()) << line;
    EXPECT_FALSE(fields[1].empty()) << line;
    EXPECT_TRUE(keys.insert(fields[0]).second) << "repeated key " << fields[0];
  }
}

}  // namespace
}  // namespace tess
