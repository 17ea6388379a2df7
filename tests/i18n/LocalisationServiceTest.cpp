// The localisation service against small tables written for each test: switching languages,
// missing keys, unknown codes and tables that cannot be read.
#include <gtest/gtest.h>

#include "I18nTestSupport.h"
#include "platform/i18n/LocalisationService.h"

namespace tess {
namespace {

using i18n_test::LogCapture;
using i18n_test::TempAssets;

// The fixture writes small JSON tables for a test, switches the shared localisation service to
// English, and lets the test check texts, the current code and the captured log lines. The service
// is a single instance, so its language outlives a test and SetUp has to set a known start. A
// table is read when the language is switched, so a test that rewrites a file must switch again to
// see the change. The parameterised suite replaces the zh-TW table with a damaged one, and the
// last test loads the shipped tables without this fixture.
class LocalisationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.write("i18n/en.json", R"({"Greeting": "Hello", "Only.English": "Just here"})");
    assets.write("i18n/zh-CN.json", R"({"Greeting": "你好"})");
    assets.write("i18n/zh-TW.json", R"({"Greeting": "您好"})");
    // The switch has to follow the writes, because it is what reads en.json. It rereads the file
    // even if English is already current.
    service().ChangeLanguage("en");
  }
  static LocalisationService& service() { return LocalisationService::instance(); }

  TempAssets assets;
};

TEST_F(LocalisationServiceTest, SwitchingLanguageChangesTheTexts) {
  EXPECT_EQ(service().Get("Greeting"), "Hello");
  ASSERT_TRUE(service().ChangeLanguage("zh-CN"));
  EXPECT_EQ(service().currentCode(), "zh-CN");
  EXPECT_EQ(service().Get("Greeting"), "你好");
  ASSERT_TRUE(service().ChangeLanguage("zh-TW"));
  // tr() answers from the same service, so it follows the switch without being told the language.
  EXPECT_EQ(tr("Greeting"), "您好");
  ASSERT_TRUE(service().ChangeLanguage("en"));
  EXPECT_EQ(tr("Greeting"), "Hello");
}

TEST_F(LocalisationServiceTest, SwitchingRereadsTheTable) {
  assets.write("i18n/en.json", R"({"Greeting": "Hi there"})");
  EXPECT_EQ(service().Get("Greeting"), "Hello");  // still the table read at the last switch
  service().ChangeLanguage("en");
  EXPECT_EQ(service().Get("Greeting"), "Hi there");
}

TEST_F(LocalisationServiceTest, MissingKeyReadsAsItselfAndIsLoggedOnce) {
  LogCapture log;
  EXPECT_EQ(service().Get("Home.Nowhere"), "Home.Nowhere");
  EXPECT_EQ(service().Get("Home.Nowhere"), "Home.Nowhere");
  EXPECT_EQ(tr("Home.Nowhere"), "Home.Nowhere");
  EXPECT_EQ(service().Get("Home.Elsewhere"), "Home.Elsewhere");
  // Three reads of the same key, two through Get and one through tr, leave one line. With the one
  // for Home.Elsewhere the total is 2.
  EXPECT_EQ(log.count("\"Home.Nowhere\""), 1);
  EXPECT_EQ(log.count("\"Home.Elsewhere\""), 1);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(LocalisationServiceTest, KeyMissingOnlyInOneLanguageIsLoggedForThatLanguage) {
  LogCapture log;
  EXPECT_EQ(service().Get("Only.English"), "Just here");
  service().ChangeLanguage("zh-CN");
  EXPECT_EQ(service().Get("Only.English"), "Only.English");
  // The English read found its key and logged nothing, so the one line comes from the Chinese
  // read. The ASSERT also guards the [0] below.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("zh-CN"), std::string::npos);
}

TEST_F(LocalisationServiceTest, EmptyKeyIsEmptyTextWithoutALogLine) {
  LogCapture log;
  EXPECT_EQ(service().Get(""), "");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalisationServiceTest, UnknownCodeKeepsTheCurrentLanguage) {
  service().ChangeLanguage("zh-CN");
  // "EN" is refused although "en" is supported, so codes are matched with their case. The empty
  // code is refused as well.
  for (const char* code : {"ja", "zh-CHT", "EN", ""}) {
    // A new capture for every code keeps the count of one line separate for each refusal.
    LogCapture log;
    EXPECT_FALSE(service().ChangeLanguage(code)) << code;
    EXPECT_EQ(service().currentCode(), "zh-CN") << code;
    EXPECT_EQ(service().Get("Greeting"), "你好") << code;
    ASSERT_EQ(log.lines().size(), 1u) << code;
    EXPECT_NE(log.lines()[0].find(std::string("\"") + code + "\""), std::string::npos);
  }
}

struct BrokenTable {
  const char* name;
  // An empty string is not the same as nullptr: it writes a file of zero length, which opens but
  // does not parse.
  const char* content;  // nullptr: no file at all
  const char* reason;   // part of the one log line
};

class BrokenTableTest : public LocalisationServiceTest,
                        public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(BrokenTableTest, OneLineNamesTheFileAndKeysReadAsThemselves) {
  const BrokenTable& c = GetParam();
  // SetUp has already written a good zh-TW table, which the "Missing" case would otherwise load.
  std::filesystem::remove(assets.dir() / "i18n" / "zh-TW.json");
  if (c.content) assets.write("i18n/zh-TW.json", c.content);

  LogCapture log;
  // The result tells whether the code is supported, not whether its table could be read, so it is
  // true even here.
  EXPECT_TRUE(service().ChangeLanguage("zh-TW"));
  EXPECT_EQ(service().currentCode(), "zh-TW");
  EXPECT_EQ(service().Get("Greeting"), "Greeting");
  EXPECT_EQ(service().Get("Home.Play"), "Home.Play");
  // The two lookups above add no lines of their own: after a failed load only the failure itself
  // is reported.
  ASSERT_EQ(log.lines().size(), 1u) << log.joined();
  EXPECT_NE(log.lines()[0].find("zh-TW.json"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];

  // The other languages are not affected.
  service().ChangeLanguage("en");
  EXPECT_EQ(service().Get("Greeting"), "Hello");
}

// The first three cases fail on opening or parsing. The last two are valid JSON whose top level is
// not an object, and the reason names the type found instead.
INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTableTest,
    ::testing::Values(BrokenTable{"Missing", nullptr, "cannot be opened"},
                      BrokenTable{"Truncated", R"({"Greeting": "您)", "not valid JSON"},
                      BrokenTable{"Empty", "", "not valid JSON"},
                      BrokenTable{"Array", R"(["Greeting", "您好"])", "not array"},
                      BrokenTable{"Text", R"("您好")", "not string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalisationServiceTest, ValueThatIsNotATextIsReportedAndTheRestIsKept) {
  assets.write("i18n/zh-TW.json", R"({"Greeting": "您好", "Count": 3, "Nested": {"a": "b"}})");
  LogCapture log;
  service().ChangeLanguage("zh-TW");
  EXPECT_EQ(service().Get("Greeting"), "您好");
  EXPECT_EQ(service().Get("Count"), "Count");
  EXPECT_EQ(service().Get("Nested"), "Nested");
  EXPECT_EQ(log.count("\"Count\""), 1);
  EXPECT_EQ(log.count("\"Nested\""), 1);
  // A value of the wrong type is named once in all, although its key is also looked up after the
  // switch.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(LocalisationServiceTest, RepeatedKeyIsReported) {
  assets.write("i18n/zh-TW.json", R"({"Greeting": "您好", "Greeting": "哈囉"})");
  LogCapture log;
  service().ChangeLanguage("zh-TW");
  EXPECT_EQ(log.count("\"Greeting\" more than once"), 1);
  // Only the presence of the key is checked, so this test does not fix which of the two texts
  // wins.
  EXPECT_TRUE(service().has("Greeting"));
}

// The shipped tables load without a single complaint.
TEST(ShippedTables, LoadCleanly) {
  for (const std::string& code : LocalisationService::supportedCodes()) {
    LogCapture log;
    ASSERT_TRUE(LocalisationService::instance().ChangeLanguage(code));
    EXPECT_TRUE(LocalisationService::instance().has("Home.Play")) << code;
    EXPECT_TRUE(log.lines().empty()) << code << ": " << log.joined();
  }
  // The service outlives this test, so it is put back to English for whatever runs next.
  LocalisationService::instance().ChangeLanguage("en");
}

}  // namespace
}  // namespace tess
