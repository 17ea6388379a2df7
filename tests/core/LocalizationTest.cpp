// The two-column text table scenes read ("cn"): which lines are entries, both kinds of comma, and
// the key itself for a key the table lacks.
#include "CoreTestSupport.h"
#include "core/Localization.h"

namespace tess::test {
namespace {

// Puts a table in place, lets a Localization component read it during an engine step, then checks
// lookups, the dictionary and the log. The resource must be replaced or removed before made()
// runs, because that is when the table is read. Each call to made() creates a new object, so one
// test can read several tables in turn.
class LocalizationTable : public CoreTest {
 protected:
  Localization& made() {
    auto* table = GameObject::Create("Texts")->AddComponent<Localization>();
    engine().step();  // first active: the table is read
    return *table;
  }
};

TEST_F(LocalizationTable, ReadsTheGamesTable) {
  Localization& table = made();
  EXPECT_FALSE(table.textDict.empty());
  ASSERT_TRUE(table.textDict.count("Title"));
  // A missing key reads as itself, so a different result shows that a text was found.
  EXPECT_NE(table.GetLocalText("Title"), "Title");
  EXPECT_TRUE(linesWith("Localization:").empty());
}

TEST_F(LocalizationTable, OnlyLinesOfThreeFieldsAreEntries) {
  // Two commas of either kind make three fields. "Empty,," therefore counts, with an empty text,
  // and "Last,end," counts without a closing newline.
  replaceResource("cn.txt",
                  "Home,\xE5\xAE\xB6,note\n"
                  "Wide\xEF\xBC\x8C\xE5\xAE\xBD\xEF\xBC\x8Cnote\n"
                  "Mixed,\xE6\xB7\xB7\xEF\xBC\x8Cnote\n"
                  "TwoFields,text\n"
                  "FourFields,a,b,c\n"
                  "Empty,,\n"
                  "Last,end,");
  Localization& table = made();
  EXPECT_EQ(table.GetLocalText("Home"), "\xE5\xAE\xB6");
  EXPECT_EQ(table.GetLocalText("Wide"), "\xE5\xAE\xBD");
  EXPECT_EQ(table.GetLocalText("Mixed"), "\xE6\xB7\xB7");
  // An entry with an empty text gives "", not its key as a missing entry would.
  EXPECT_EQ(table.GetLocalText("Empty"), "");
  EXPECT_EQ(table.GetLocalText("Last"), "end");
  EXPECT_EQ(table.GetLocalText("TwoFields"), "TwoFields");
  EXPECT_EQ(table.GetLocalText("FourFields"), "FourFields");
  // Home, Wide, Mixed, Empty and Last.
  EXPECT_EQ(table.textDict.size(), 5u);
}

// Lines that are not entries are left out with one line for the whole table, whatever it holds;
// blank lines are not faults.
TEST_F(LocalizationTable, LinesThatAreNotEntriesAreNamedOnce) {
  struct Case {
    const char* name;
    std::string text;
    const char* line;  // "" for no line
  };
  std::string noise(4096, '\0');
  uint32_t state = 7;
  // The fixed seed gives the same bytes on every run. Unsigned overflow wraps, and the top byte is
  // kept: 7 becomes 3429651764, which gives 0xCC.
  for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  const Case cases[] = {
      {"blank lines", "Home,a,note\n\n   \r\nLast,b,note\n", ""},
      {"two bad lines", "Home,a,note\nTwoFields,text\nFourFields,a,b,c\n",
       "has 2 lines that are not key,text,note in UTF-8 (first: line 2)"},
      {"broken UTF-8", "Home,\xff\xfe,note\n", "has 1 line that is not key,text,note in UTF-8"},
      {"random bytes", noise, "that are not key,text,note in UTF-8 (first: line 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t earlier = linesWith("Localization:").size();
    replaceResource("cn.txt", c.text);
    Localization& table = made();
    auto lines = linesWith("Localization:");
    // The log carries over from case to case, so the lines counted before this read are dropped.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(earlier));
    if (std::string(c.line).empty()) {
      EXPECT_TRUE(lines.empty()) << lines.front();
      EXPECT_EQ(table.GetLocalText("Last"), "b");
      continue;
    }
    // Stops here on a wrong count, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    EXPECT_FALSE(table.textDict.count("Home") && table.GetLocalText("Home") == "\xff\xfe");
  }
}

TEST_F(LocalizationTable, ARepeatedKeyKeepsTheFirstTextAndIsLogged) {
  replaceResource("cn.txt", "Key,first,x\nKey,second,x\n");
  Localization& table = made();
  EXPECT_EQ(table.GetLocalText("Key"), "first");
  EXPECT_EQ(linesWith("line 2 repeats the key \"Key\"").size(), 1u);
  table.Initialize();  // reading again is not a repeat
  EXPECT_EQ(linesWith("repeats the key").size(), 2u);
}

TEST_F(LocalizationTable, AMissingTableIsLoggedAndEveryKeyReadsAsItself) {
  std::filesystem::remove(root_ / "assets" / "resources" / "cn.txt");
  // Without this, a copy loaded earlier could stand in for the removed file.
  Resources::clearCache();
  Localization& table = made();
  EXPECT_TRUE(table.textDict.empty());
  EXPECT_EQ(table.GetLocalText("Home"), "Home");
  EXPECT_EQ(linesWith("Localization: no text table \"cn\"").size(), 1u);
}

}  // namespace
}  // namespace tess::test
