// The system language: locale strings and codes, the precedence of the locale variables, the
// command-line override and the table code the game picks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/i18n/SystemLanguage.h"

namespace tess {
namespace {

// Four free functions are checked here, mostly with tables of cases: parseLanguage turns a text
// into a language, languageName turns it back, languageFromLocaleVariables picks from three locale
// values, and localisationCode maps a language to a table code. One further test goes through
// systemLanguage(), which reads the real process environment unless an override is set. That test
// changes state shared by the whole process, so ScopedEnv restores the variables and the override
// is cleared by hand.
struct ParseCase {
  const char* text;
  std::optional<SystemLanguage> expected;
};

class ParseLanguageTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLanguageTest, ReadsCodesLocalesAndNames) {
  const ParseCase& c = GetParam();
  std::optional<SystemLanguage> got = parseLanguage(c.text);
  // Both sides must agree on having a value before either is dereferenced. The ASSERT leaves the
  // test when they differ.
  ASSERT_EQ(got.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
  if (got) {
    // Names are compared instead of enum values so that a failure prints readable text.
    EXPECT_EQ(languageName(*got), languageName(*c.expected)) << "\"" << c.text << "\"";
  }
}

// For Chinese a script tag outranks the region: zh-Hans-HK is Simplified and zh-Hant-CN is
// Traditional. Without a script the region decides, and with neither the result is plain Chinese.
// An encoding after the dot or a modifier after the at sign changes nothing, as in de_DE@euro.
// Case and surrounding spaces are ignored, and full language names are read too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLanguageTest,
    ::testing::Values(
        ParseCase{"zh-CN", SystemLanguage::ChineseSimplified},
        ParseCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        ParseCase{"zh_SG", SystemLanguage::ChineseSimplified},
        ParseCase{"zh-Hans", SystemLanguage::ChineseSimplified},
        ParseCase{"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script decides
        ParseCase{"zh-TW", SystemLanguage::ChineseTraditional},
        ParseCase{"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        ParseCase{"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        ParseCase{"zh_MO", SystemLanguage::ChineseTraditional},
        ParseCase{"zh_Hant", SystemLanguage::ChineseTraditional},
        ParseCase{"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        ParseCase{"zh", SystemLanguage::Chinese}, ParseCase{"zh.UTF-8", SystemLanguage::Chinese},
        ParseCase{"ZH", SystemLanguage::Chinese}, ParseCase{"en", SystemLanguage::English},
        ParseCase{"en_GB.UTF-8", SystemLanguage::English}, ParseCase{"C", SystemLanguage::English},
        ParseCase{"C.UTF-8", SystemLanguage::English}, ParseCase{"POSIX", SystemLanguage::English},
        ParseCase{"ja", SystemLanguage::Japanese},
        ParseCase{"ja_JP.eucJP", SystemLanguage::Japanese},
        ParseCase{"de_DE@euro", SystemLanguage::German}, ParseCase{"fr-CA", SystemLanguage::French},
        ParseCase{"es_MX", SystemLanguage::Spanish}, ParseCase{"it_IT", SystemLanguage::Italian},
        ParseCase{"ko_KR.UTF-8", SystemLanguage::Korean},
        ParseCase{"ru_RU", SystemLanguage::Russian}, ParseCase{"pt_BR", SystemLanguage::Portuguese},
        ParseCase{"nb_NO", SystemLanguage::Norwegian}, ParseCase{" en ", SystemLanguage::English},
        ParseCase{"ChineseTraditional", SystemLanguage::ChineseTraditional},
        ParseCase{"german", SystemLanguage::German}, ParseCase{"", std::nullopt},
        ParseCase{"xx_YY", std::nullopt}, ParseCase{"klingon", std::nullopt},
        ParseCase{"-", std::nullopt}));

TEST(SystemLanguage, EveryNameReadsBack) {
  // The loop walks the enum by number, so it relies on the values from Unknown to Vietnamese
  // having no gaps. A language added after Vietnamese would not be covered until the bound is
  // moved.
  for (int i = static_cast<int>(SystemLanguage::Unknown);
       i <= static_cast<int>(SystemLanguage::Vietnamese); ++i) {
    auto language = static_cast<SystemLanguage>(i);
    std::string name = languageName(language);
    // Value 0 only needs a name that is not empty. Any other value must not be called "Unknown",
    // which catches a language added to the enum without a name.
    EXPECT_NE(name, i == 0 ? "" : "Unknown") << i;
    EXPECT_EQ(parseLanguage(name), language) << name;
  }
}

// The three strings stand in order of precedence, and an empty one counts as not set.
struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  SystemLanguage expected;
};

class LocaleVariablesTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleVariablesTest, FirstSetVariableDecides) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(languageName(languageFromLocaleVariables(c.lcAll, c.lcMessages, c.lang)),
            languageName(c.expected))
      << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
}

// The first variable that is set wins even when it is only "C": the third case gives English
// despite the German and Chinese values behind it. A value of blanks is passed over like an empty
// one. With nothing set the answer is English, but a set value that cannot be read gives Unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleVariablesTest,
    ::testing::Values(LocaleCase{"", "", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                      LocaleCase{"ja_JP.UTF-8", "", "zh_CN.UTF-8", SystemLanguage::Japanese},
                      LocaleCase{"C", "de_DE.UTF-8", "zh_TW.UTF-8", SystemLanguage::English},
                      LocaleCase{"", "de_DE.UTF-8", "zh_TW.UTF-8", SystemLanguage::German},
                      LocaleCase{"", "", "zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
                      LocaleCase{"", "", "zh", SystemLanguage::Chinese},
                      LocaleCase{"  ", "", "fr_FR", SystemLanguage::French},
                      LocaleCase{"", "", "POSIX", SystemLanguage::English},
                      LocaleCase{"", "", "", SystemLanguage::English},
                      LocaleCase{"", "", "xx_YY.UTF-8", SystemLanguage::Unknown}));

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid once the environment is changed.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again, not left behind as an empty string.
  ~ScopedEnv() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object. The string literals used here
  // do.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(SystemLanguage, ReadsTheEnvironmentUnlessOverridden) {
  // LC_ALL is cleared first, since a value set on the machine running the tests would outrank the
  // two below.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", "ja_JP.UTF-8");
  ScopedEnv lang("LANG", "zh_TW.UTF-8");
  EXPECT_EQ(systemLanguage(), SystemLanguage::Japanese);

  setSystemLanguageOverride(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(systemLanguage(), SystemLanguage::ChineseSimplified);
  // nullopt removes the override. Without this call it would still be in force for the checks
  // below.
  setSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(systemLanguage(), SystemLanguage::Japanese);

  // This second guard on LC_ALL saves the cleared state left by the first. Destruction runs in
  // reverse order, so it clears the variable again before the first guard puts back the original
  // value.
  ScopedEnv allSet("LC_ALL", "de_AT.UTF-8");
  EXPECT_EQ(systemLanguage(), SystemLanguage::German);
}

struct CodeCase {
  SystemLanguage language;
  const char* code;
};

class LocalisationCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LocalisationCodeTest, PicksTheTable) {
  EXPECT_EQ(localisationCode(GetParam().language), GetParam().code)
      << languageName(GetParam().language);
}

// Chinese with no known script uses the Simplified table. Japanese, German and Unknown fall back
// to English.
INSTANTIATE_TEST_SUITE_P(Cases, LocalisationCodeTest,
                         ::testing::Values(CodeCase{SystemLanguage::Chinese, "zh-CN"},
                                           CodeCase{SystemLanguage::ChineseSimplified, "zh-CN"},
                                           CodeCase{SystemLanguage::ChineseTraditional, "zh-TW"},
                                           CodeCase{SystemLanguage::English, "en"},
                                           CodeCase{SystemLanguage::Japanese, "en"},
                                           CodeCase{SystemLanguage::German, "en"},
                                           CodeCase{SystemLanguage::Unknown, "en"}));

}  // namespace
}  // namespace tess
