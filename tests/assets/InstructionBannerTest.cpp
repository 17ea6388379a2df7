// Every level scene says what to do: a banner under the in-level display (in the bird
// levels a label at the top of the view; in the flight and picture levels a guide panel) whose key
// has a text in each language, and whose text, laid out as the scene loads it, stays inside the
// banner's band (the panel) in each language.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Screen.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::vector<std::string> LANGUAGES = {"en", "zh-CN", "zh-TW"};

json readJson(const fs::path& file) {
  return SceneLoader::readJson(file.string());
}

fs::path sceneFile(const std::string& scene) {
  return fs::path(TESS_ASSETS_DIR) / "scenes" / (scene + ".scene.json");
}

// The level scenes: the build list keeps the level table's order, from the first level up to
// the row before the ending; the story texts are not levels.
std::vector<std::string> levelScenes() {
  const json build = readJson(fs::path(TESS_ASSETS_DIR) / "scenes" / "build.json");
  std::vector<std::string> scenes;
  bool inside = false;
  for (const auto& entry : build.at("scenes")) {
    const std::string name = entry;
    if (name == "SceneGetUp0") inside = true;
    if (name == "BeforeEnd") break;
    if (inside && name != "Text") scenes.push_back(name);
  }
  return scenes;
}

const std::map<std::string, json>& languageTables() {
  static const std::map<std::string, json> tables = [] {
    std::map<std::string, json> t;
    for (const std::string& code : LANGUAGES)
      t[code] = readJson(LocalisationService::tablePath(code));
    return t;
  }();
  return tables;
}

// Where a scene says what to do: the key and whether it is a banner of the interface.
struct Instruction {
  std::string key;
  std::string path;     // the text object's path in the scene
  bool banner = false;  // an interface text inside a band or panel
  bool atTop = false;   // the banner under the display
};

std::vector<Instruction> instructionsOf(const json& scene) {
  std::vector<Instruction> found;
  std::function<void(const json&, const std::string&)> walk = [&](const json& o,
                                                                  const std::string& parent) {
    const std::string name = o.value("name", "");
    const std::string path = parent.empty() ? name : parent + "/" + name;
    for (const auto& comp : o.value("components", json::array())) {
      if (comp.value("type", "") != "LocalizedText") continue;
      if (path == "GoalCanvas/Goal/Text") found.push_back({comp.at("key"), path, true, true});
      if (path == "Guide/Panel/Text") found.push_back({comp.at("key"), path, true, false});
      if (name == "Goal") found.push_back({comp.at("key"), path, false, false});
    }
    for (const auto& child : o.value("children", json::array())) walk(child, path);
  };
  for (const auto& o : scene.at("objects")) walk(o, "");
  return found;
}

class InstructionBanner : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    Paths::setAssetsDir(TESS_ASSETS_DIR);
    Resources::clearCache();
    Screen::setSize(1080, 1920);
  }
  Engine engine_;
};

TEST(LevelScenes, AreTheFortyNineOfTheLevelTable) {
  EXPECT_EQ(levelScenes().size(), 49u);
}

TEST_P(InstructionBanner, SaysWhatToDoInEveryLanguage) {
  const std::vector<Instruction> found = instructionsOf(readJson(sceneFile(GetParam())));
  ASSERT_EQ(found.size(), 1u) << GetParam() << " should say what to do in one place";
  for (const auto& [code, table] : languageTables()) {
    const std::string text = table.value(found[0].key, "");
    EXPECT_FALSE(text.empty()) << GetParam() << ": " << found[0].key << " has no text in " << code;
  }
}

TEST_P(InstructionBanner, TheTextStaysInsideTheBannerInEveryLanguage) {
  const json doc = readJson(sceneFile(GetParam()));
  const std::vector<Instruction> found = instructionsOf(doc);
  ASSERT_EQ(found.size(), 1u);
  const auto roots = SceneLoader::buildScene(doc, sceneFile(GetParam()).string());
  const auto find = [&roots](const std::string& path) -> GameObject* {
    for (const auto& root : roots) {
      if (path == root->name()) return root.get();
      if (path.rfind(root->name() + "/", 0) == 0)
        if (GameObject* o = root->Find(path.substr(root->name().size() + 1))) return o;
    }
    return nullptr;
  };
  if (!found[0].banner) {
    // A label in the view: it stands in the top quarter of the camera's view.
    GameObject* label = find(found[0].path);
    ASSERT_NE(label, nullptr);
    json camera;
    float half = 0.0f;
    for (const auto& o : doc.at("objects"))
      for (const auto& c : o.value("components", json::array()))
        if (c.value("type", "") == "Camera") {
          camera = o;
          // The half height of the view at the label's depth (z = 0).
          const float distance =
              -camera.value("position", json::array({0, 0, -10}))[2].get<float>();
          half = c.value("orthographic", false)
                     ? c.value("orthographicSize", 5.0f)
                     : distance * std::tan(glm::radians(c.value("fieldOfView", 60.0f)) / 2.0f);
        }
    ASSERT_GT(half, 0.0f) << GetParam() << ": the camera shows the label";
    const float top = camera.value("position", json::array({0, 0, 0}))[1].get<float>() + half;
    EXPECT_GT(label->transform().position().y, top - 0.5f * half) << GetParam();
    return;
  }
  GameObject* textObject = find(found[0].path);
  ASSERT_NE(textObject, nullptr) << found[0].path;
  GameObject* band = &textObject->transform().parent()->gameObject();
  Text* text = textObject->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  const RectLayout bandLayout = RectTransform::layoutOf(*band);
  const Rect b = bandLayout.rect;
  // Pixels from the bottom: the band lies on the screen, in its top fifth, under the display.
  EXPECT_LE(b.y + b.height, static_cast<float>(Screen::height()));
  if (found[0].atTop) {
    EXPECT_GE(b.y, 0.8f * static_cast<float>(Screen::height()))
        << GetParam() << ": the banner is at the top, under the display";
  }
  for (const auto& [code, table] : languageTables()) {
    SCOPED_TRACE(code);
    text->text = table.value(found[0].key, "");
    const RectLayout layout = RectTransform::layoutOf(*textObject);
    const Rect r = layout.rect;
    EXPECT_GE(r.x, b.x);
    EXPECT_GE(r.y, b.y);
    EXPECT_LE(r.x + r.width, b.x + b.width);
    EXPECT_LE(r.y + r.height, b.y + b.height);
    // Wrapped at its rectangle's width, the lines take no more than its height.
    const float height = r.height / layout.unit.y;
    EXPECT_GT(text->preferredHeight(), 0.0f) << "the font draws it";
    EXPECT_LE(text->preferredHeight(), height)
        << GetParam() << ": \"" << text->text << "\" runs out of its banner";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, InstructionBanner, ::testing::ValuesIn(levelScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace tess
