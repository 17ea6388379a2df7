// A fault in any JSON file the game reads (a number too large for a double, broken UTF-8, a
// text cut short) is one log line naming the file and the fault; the game goes on with what it
// has: the scene already loaded stays, the broken resource is none, the host's files read as
// empty (the damaged host store moved aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/HostSettings.h"
#include "platform/host/HostStore.h"
#include "platform/i18n/LocalisationService.h"
#include "support/PlayTestSupport.h"
#include "support/TempFolder.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

// One kind of file: where it lives, its text with "@" where the fault goes, and how the game
// reads it; `read` checks that the game carried on.
struct FileKind {
  const char* name;
  const char* file;  // under the scratch assets folder (host files: under the data folder)
  const char* text;
  std::function<void(const fs::path& file)> read;
};

struct Fault {
  const char* name;
  const char* value;
  const char* named;  // what the log line says about it
};

void PrintTo(const FileKind& k, std::ostream* os) {
  *os << k.name;
}
void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.name;
}

class JsonFault : public FreshGameTest,
                  public ::testing::WithParamInterface<std::tuple<FileKind, Fault>> {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    assets_ = scratch_.path();
    ASSERT_FALSE(assets_.empty());
    saved_ = Paths::assetsDir();
    Paths::setAssetsDir(assets_);
    write("scenes/Good.scene.json", R"({"objects": [{"name": "Keep"}]})");
    write("scenes/build.json", R"({"scenes": ["Good"]})");
    SceneManager::reloadBuildList();
    Resources::clearCache();
  }
  void TearDown() override {
    Paths::setAssetsDir(saved_);
    SceneManager::reloadBuildList();
    Resources::clearCache();
    LocalisationService::instance().ChangeLanguage("en");
    std::error_code ec;
    fs::remove_all(assets_, ec);
    FreshGameTest::TearDown();
  }

  void write(const std::string& file, const std::string& text) const {
    const fs::path path = assets_ / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  TempFolder scratch_{"json"};
  fs::path assets_;
  fs::path saved_;
};

TEST_P(JsonFault, IsOneLineNamingTheFileAndTheGameGoesOn) {
  const auto& [kind, fault] = GetParam();
  std::string text = kind.text;
  text.replace(text.find('@'), 1, fault.value);
  write(kind.file, text);

  kind.read(assets_ / kind.file);

  const auto lines = linesWith(fs::path(kind.file).filename().string());
  ASSERT_EQ(lines.size(), 1u) << kind.name;
  EXPECT_NE(lines[0].find(fault.named), std::string::npos) << lines[0];
}

const FileKind kinds[] = {
    {"Scene", "scenes/Broken.scene.json", R"({"objects": [{"name": "A", "position": [@, 0, 0]}]})",
     [](const fs::path&) {
       SceneManager::LoadScene("Good");
       SceneManager::LoadScene("Broken");
       EXPECT_EQ(SceneManager::activeSceneName(), "Good");
       EXPECT_NE(SceneManager::GetActiveScene()->Find("Keep"), nullptr);
     }},
    {"BuildList", "scenes/build.json", R"({"scenes": ["Good", @]})",
     [](const fs::path&) {
       SceneManager::reloadBuildList();
       EXPECT_TRUE(SceneManager::buildList().empty());
     }},
    {"Prefab", "resources/broken.prefab.json",
     R"({"prefab": {"name": "P", "position": [@, 0, 0]}})",
     [](const fs::path&) { EXPECT_EQ(Resources::Load<Prefab>("broken"), nullptr); }},
    {"Controller", "resources/broken.controller.json",
     R"({"parameters": [{"name": "Speed", "type": "float", "default": @}],
         "states": [{"name": "Idle"}]})",
     [](const fs::path&) { EXPECT_EQ(Resources::Load<AnimatorController>("broken"), nullptr); }},
    {"Clip", "resources/broken.anim.json", R"({"length": @, "tracks": []})",
     [](const fs::path&) { EXPECT_EQ(Resources::Load<AnimationClip>("broken"), nullptr); }},
    {"Timeline", "resources/broken.timeline.json", R"({"duration": @, "tracks": []})",
     [](const fs::path&) { EXPECT_EQ(Resources::Load<TimelineAsset>("broken"), nullptr); }},
    {"LanguageTable", "i18n/zh-TW.json", R"({"Greeting": "Hello", "Count": @})",
     [](const fs::path&) {
       LocalisationService::instance().ChangeLanguage("zh-TW");
       EXPECT_EQ(tr("Greeting"), "Greeting");
     }},
    {"HostSettings", "host/host-settings.json", R"({"features": {"ads": true}, "size": @})",
     [](const fs::path& file) {
       const HostSettings settings = HostSettings::load(file);
       EXPECT_TRUE(settings.features.empty());
     }},
    {"HostStore", "host/host-store.json", R"({"keys": {"NUDK_COIN": @}})",
     [](const fs::path& file) {
       HostStore store(file);
       EXPECT_EQ(store.getInteger("NUDK_COIN"), 0);
       EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
     }},
};

const Fault faults[] = {
    {"NumberTooLarge", "1e400", "1e400"},
    {"NegativeNumberTooLarge", "-2.5e999", "-2.5e999"},
    {"BrokenUtf8", "\"\xff\xfe\"", "not valid JSON"},
    {"CutShort", "[1, ", "not valid JSON"},
};

INSTANTIATE_TEST_SUITE_P(EveryReader, JsonFault,
                         ::testing::Combine(::testing::ValuesIn(kinds),
                                            ::testing::ValuesIn(faults)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace tess::test
