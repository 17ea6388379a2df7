// Every key that the game's code or data names has a text in all three languages. The scanner
// is checked first on small samples, then run over the whole source and asset tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "I18nTestSupport.h"
#include "KeyScan.h"
#include "platform/i18n/LocalisationService.h"

namespace tess {
namespace {

using i18n_test::KeyUse;
using i18n_test::scanJson;
using i18n_test::scanSource;
using i18n_test::scanTree;

// Flattens scan results to plain strings in the order found, marking a family with "…" so that one
// comparison checks both the key and its flag.
std::vector<std::string> keysOf(const std::vector<KeyUse>& uses) {
  std::vector<std::string> keys;
  for (const KeyUse& use : uses) keys.push_back(use.family ? use.key + "…" : use.key);
  return keys;
}

// The name becomes the suffix of the generated test's name, so it must be unique among the samples
// and hold only letters, digits and underscores.
struct SourceCase {
  const char* name;
  const char* code;
  std::vector<std::string> keys;  // "…" marks a key family
};

class ScanSourceTest : public ::testing::TestWithParam<SourceCase> {};

// The comparison is exact: order and repeats count as well as the keys themselves.
TEST_P(ScanSourceTest, FindsTheKeysCodeNames) {
  EXPECT_EQ(keysOf(scanSource(GetParam().code, "sample.cpp")), GetParam().keys);
}

// The samples pair each accepted form with near misses. "Text.json" looks like an area key but
// lacks the capital after the dot, and attr( ends in tr( without a word boundary before it. In the
// built-in catalogue the raw string is scanned first, row by row with name before script; the
// empty script of the first row gives no key, and "All" from the later tr call comes last.
INSTANTIATE_TEST_SUITE_P(
    Samples, ScanSourceTest,
    ::testing::Values(
        SourceCase{"TrCall", R"(label.text = tr("Home.Play");)", {"Home.Play"}},
        SourceCase{
            "TrCallOfAnyKey", R"(_text = tr( "Load Level" ) + tr("OK");)", {"Load Level", "OK"}},
        SourceCase{"QualifiedTr", R"(tess::tr("Reward HP"))", {"Reward HP"}},
        SourceCase{"LevelTableHints",
                   R"({"SceneGetUp0", {"Hint.AlarmClock", "Hint.Lamp"}, 0, 1, 0.0f},)",
                   {"Hint.AlarmClock", "Hint.Lamp"}},
        SourceCase{"Family", R"(tr("Text.Text" + std::to_string(a)))", {"Text.Text…"}},
        SourceCase{"FamilyInBrackets", R"(std::string("Text.Text") + n)", {"Text.Text…"}},
        SourceCase{"OtherLiteralsIgnored",
                   R"(load("HomeScene"); play("Audio/Fly"); store("More Json"); f("Text.json");)",
                   {}},
        SourceCase{"NotTr", R"(attr("Load Level"); str("Cancel");)", {}},
        SourceCase{"CharLiteralsDoNotConfuse", "char q = '\"'; auto s = tr(\"Score\");", {"Score"}},
        SourceCase{"EscapesInLiterals", R"(log("a \"quote\""); tr("Time");)", {"Time"}},
        SourceCase{"CallOverTwoLines", "x = tr(\n    \"Share\");", {"Share"}},
        SourceCase{"BuiltInCatalogue",
                   "const char* kMore = R\"json({\"more\": [{\"name\": \"More Alder\", "
                   "\"script\": \"\"}, {\"name\": \"More Brine\", \"script\": \"Sub\"}], "
                   "\"pushCount\": 2})json\";\ntr(\"All\");",
                   {"More Alder", "More Brine", "Sub", "All"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanSource, TellsWhereAKeyIsUsed) {
  auto uses =
      scanSource("int a;\n\n  x = tr(\"Home.Exit\");\n\n y = tr(\"OK\");", "src/screens/Menu.cpp");
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].where, "src/screens/Menu.cpp:3");
  EXPECT_EQ(uses[1].where, "src/screens/Menu.cpp:5");
}

// Covers a key beside its type, a key inside a nested "fields" block and a catalogue row within a
// larger scene. The Text component has a "key" too but must not count, since its type is not
// LocalizedText.
TEST(ScanJson, FindsLocalizedTextKeysAndCatalogueRows) {
  auto scene = nlohmann::json::parse(R"({
    "name": "HomeScene",
    "objects": [
      {"name": "Play", "components": [{"type": "LocalizedText", "key": "Home.Play"},
                                      {"type": "Text", "key": "NotALocalisationKey"}],
       "children": [{"name": "Label",
                     "components": [{"type": "LocalizedText", "fields": {"key": "Home.Exit"}}]}]}
    ],
    "catalogue": {"more": [{"name": "More Cobalt", "script": ""}], "pushCount": 2}
  })");
  auto keys = keysOf(scanJson(scene, "scene.json"));
  // The JSON library walks an object's members by name, not in file order, so "catalogue" comes
  // before "objects"; sorting keeps the expectation free of that.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"Home.Exit", "Home.Play", "More Cobalt"}));
}

// Builds a small tree with one file for each rule of the walk, then checks both the keys found and
// the list of files that failed to parse.
TEST(ScanTree, WalksSourcesAndDataButNotTheTables) {
  i18n_test::TempAssets tree;  // a stand-in project root
  tree.write("src/screens/Menu.cpp", "void f() { tr(\"Home.More\"); }\n");
  tree.write("src/core/Levels.h", "{\"Kitchen\", {\"Hint.Switch\", \"Hint.Kettle\"}}\n");
  // Holds a proper tr call, so only the file's extension keeps it out of the result.
  tree.write("src/notes.txt", "tr(\"Not.Scanned\")\n");
  tree.write("assets/scenes/menu/Home.json",
             R"({"components": [{"type": "LocalizedText", "key": "Home.Like"}]})");
  tree.write("assets/resources/more.json", R"({"more": [{"name": "More Eskar", "script": ""}]})");
  // Shaped like a catalogue on purpose: were the tables scanned, "Table.Itself" would turn up
  // among the keys.
  tree.write("assets/i18n/en.json", R"({"more": [{"name": "Table.Itself"}]})");
  tree.write("assets/scenes/Broken.json", "{");
  std::vector<std::string> unreadable;
  auto keys = keysOf(scanTree(tree.dir(), &unreadable));
  // Directory iteration has no fixed order, so the keys are sorted before comparing.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"Hint.Kettle", "Hint.Switch", "Home.Like", "Home.More",
                                            "More Eskar"}));
  EXPECT_EQ(unreadable, (std::vector<std::string>{"assets/scenes/Broken.json"}));
}

// The check that guards the game: every key in use has a text in every language.
TEST(KeysInUse, HaveATextInEveryLanguage) {
  std::vector<std::string> unreadable;
  // The tree is scanned once and the same uses are held against each language in turn.
  const auto uses = scanTree(i18n_test::projectRoot(), &unreadable);
  // An unparsable file may hide keys, so it fails the test, but the check still goes on with the
  // keys that were found.
  for (const std::string& file : unreadable) ADD_FAILURE() << file << " is not valid JSON";

  for (const std::string& code : LocalisationService::supportedCodes()) {
    std::map<std::string, std::string> table;
    // For a repeated key the last text wins, which does no harm here because only the key's
    // presence is looked at.
    for (auto& [key, text] : i18n_test::readTableEntries(code)) table[key] = text;
    for (const KeyUse& use : uses) {
      bool found = table.count(use.key) != 0;
      if (use.family) {
        // A family needs at least one member: the prefix followed by a number.
        auto it = table.lower_bound(use.key);
        // In the sorted map the keys sharing a prefix stand next to each other, so the search
        // starts at the first key not below the prefix and stops at the first one without it.
        for (; !found && it != table.end() && it->first.compare(0, use.key.size(), use.key) == 0;
             ++it) {
          // For the prefix "Text.Text", the key "Text.Text3" leaves "3" and counts as a member,
          // while "Text.Texture" would leave "ure" and not count.
          std::string rest = it->first.substr(use.key.size());
          // The character is taken as unsigned because isdigit is undefined for negative values,
          // which bytes of non-ASCII text can give.
          found = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
            return std::isdigit(c) != 0;
          });
        }
      }
      // A non-fatal check, so one run lists each missing text with the place that uses it.
      EXPECT_TRUE(found) << use.where << ": \"" << use.key << (use.family ? "\" + number" : "\"")
                         << " has no text in " << code;
    }
  }
}

}  // namespace
}  // namespace tess
