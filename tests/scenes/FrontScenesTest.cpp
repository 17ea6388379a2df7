// The front-end scenes as the game ships them: each screen loads headless with its controller's
// references all set, a main camera the game can use and the animation parameters its code
// drives; the build list starts the game at "Startup" and keeps the level table's order; and the
// executable, driven by a script, goes from the start-up through the home menu's Play and the
// introduction's Skip to the first level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/host/NativeHost.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComfortOptions.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/PlayTestSupport.h"
#include "support/ReferenceCheck.h"
#include "support/TempFolder.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

class FrontScenesTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    startPlatformServices(engine());
    NativeHost::setCurrent(std::make_unique<RecordingHost>());
    Random::InitState(20261223);
    Input::setPlatform(RuntimePlatform::Desktop);
    LocalisationService::instance().ChangeLanguage("en");
    GlobalObject::Instance();
  }
  void TearDown() override {
    NativeHost::setCurrent(nullptr);
    FreshGameTest::TearDown();
  }

  // Loads a scene and runs the frame that makes its objects and starts them.
  Scene& open(const std::string& name) {
    SceneManager::LoadScene(name);
    engine().step();
    Scene* scene = SceneManager::GetSceneByName(name);
    EXPECT_NE(scene, nullptr) << name << " did not load";
    return *scene;
  }

  // Every component of the scene whose registered type is this name, inactive objects too.
  static std::vector<Component*> componentsOf(Scene& scene, const std::string& type) {
    std::vector<Component*> found;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      for (const auto& c : o.components()) {
        const Component& component = *c;
        const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(component)));
        if (info != nullptr && info->name == type) found.push_back(c.get());
      }
      for (const auto& child : o.children()) walk(*child);
    };
    for (const auto& root : scene.roots()) walk(*root);
    return found;
  }

  // The names of the controller's reference fields that point at nothing (a list with an empty
  // entry counts), read back through the type registry as the automation reads them.
  static std::vector<std::string> missingReferences(const Component& c) {
    std::vector<std::string> missing;
    const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(c)));
    if (info == nullptr) return {"<unregistered type>"};
    info->forEachField([&](const FieldInfo& f) {
      const nlohmann::json value = f.write(c);
      if (test::referenceLeftEmpty(value, false)) missing.push_back(f.name);
    });
    return missing;
  }
};

// A screen, the controllers it carries and the fields each may leave empty.
struct ScreenCase {
  std::string scene;
  std::vector<std::string> controllers;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.scene;
}

// Fields filled at run time, not by the scene.
bool setAtRunTime(const std::string& field) {
  static const std::set<std::string> fields = {"acBGM", "clip", "_whiteScreen", "go"};
  return fields.count(field) > 0;
}

// Parts a controller may go without by design: an album row template leaves out the band and the
// button where its list shows none.
bool optionalPart(const std::string& type, const std::string& field) {
  static const std::set<std::string> rowParts = {"band", "button", "buttonLabel"};
  return type == "AlbumRow" && rowParts.count(field) > 0;
}

class ScreenScenes : public FrontScenesTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenScenes, ControllersFindEveryReference) {
  const ScreenCase& screen = GetParam();
  Scene& scene = open(screen.scene);
  for (const std::string& type : screen.controllers) {
    const auto found = componentsOf(scene, type);
    ASSERT_FALSE(found.empty()) << screen.scene << " has no " << type;
    for (Component* c : found) {
      std::vector<std::string> missing;
      for (const auto& f : missingReferences(*c))
        if (!setAtRunTime(f) && !optionalPart(type, f)) missing.push_back(f);
      EXPECT_TRUE(missing.empty())
          << screen.scene << ": " << type << " misses " << nlohmann::json(missing).dump();
    }
  }
}

TEST_P(ScreenScenes, HaveAMainCameraThatHears) {
  const ScreenCase& screen = GetParam();
  open(screen.scene);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr) << screen.scene;
  EXPECT_EQ(camera->gameObject().tag(), "MainCamera");
  EXPECT_TRUE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
  EXPECT_NE(camera->gameObject().GetComponent<AudioListener>(), nullptr) << screen.scene;
}

INSTANTIATE_TEST_SUITE_P(
    Front, ScreenScenes,
    ::testing::Values(ScreenCase{"Startup", {"GameStartup"}},
                      ScreenCase{"HomeScene", {"MenuButtons", "MenuScene", "LoadPage"}},
                      ScreenCase{"SetVolume", {"ControlSound", "ComfortPanel"}},
                      ScreenCase{"AlbumScene",
                                 {"AlbumScreen", "AlbumStrip", "AlbumPoems", "AlbumAchievements",
                                  "AlbumFinds", "PracticePanel", "AlbumRow"}},
                      ScreenCase{"AchievementScene", {"Achievement", "AchievementItem"}},
                      ScreenCase{"Introduction", {"Introduction"}},
                      ScreenCase{"Tutorial", {"Tutorial"}},
                      ScreenCase{"Text", {"SceneText", "SceneFadeInOut", "GameButtons"}},
                      ScreenCase{"Hint", {"Hint"}},
                      ScreenCase{"GameOver", {"GameOverScene", "ComputeScore", "HPIcon"}},
                      ScreenCase{"HintGameOver", {"HintGameOver", "HiddenLevels"}},
                      ScreenCase{"BeforeEnd", {"BeforeEnd", "SceneFadeInOut"}},
                      ScreenCase{"End", {"End", "ComputeScore"}}),
    [](const auto& info) { return info.param.scene; });

// No dead button: each one is bound in the data or is a button its screen attaches a listener to.
TEST_P(ScreenScenes, EveryButtonDoesSomething) {
  const ScreenCase& screen = GetParam();
  Scene& scene = open(screen.scene);
  std::set<std::string> referenced;
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& v) {
    if (v.is_string()) referenced.insert(v.get<std::string>());
    if (v.is_array())
      for (const auto& e : v) collect(e);
  };
  for (const std::string& type : screen.controllers)
    for (Component* c : componentsOf(scene, type)) {
      const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(*c)));
      info->forEachField([&](const FieldInfo& f) { collect(f.write(*c)); });
    }
  int buttons = 0;
  for (Component* c : componentsOf(scene, "Button")) {
    ++buttons;
    const nlohmann::json listeners =
        TypeRegistry::global().find("Button")->findField("onClick")->write(*c);
    const std::string path = c->gameObject().path();
    EXPECT_TRUE(!listeners.empty() || referenced.count(path) > 0)
        << screen.scene << ": the button " << path << " does nothing";
  }
  if (screen.scene == "HomeScene") {
    EXPECT_GE(buttons, 10);
  }
}

// A button whose screen attaches its listener in code carries none in the data: bound both ways,
// one press would run the action twice (a switch would flip back).
TEST_P(ScreenScenes, NoButtonIsBoundBothInTheDataAndByItsScreen) {
  const ScreenCase& screen = GetParam();
  Scene& scene = open(screen.scene);
  engine().step();  // every Start has run: the screens' own listeners are attached
  for (Component* c : componentsOf(scene, "Button")) {
    const Event& onClick = static_cast<Button*>(c)->onClick;
    const std::size_t inData = onClick.listeners.size();
    const std::size_t byCode = onClick.listenerCount() - inData;
    EXPECT_FALSE(inData > 0 && byCode > 0)
        << screen.scene << ": the button " << c->gameObject().path() << " has " << inData
        << " listener(s) in the data and " << byCode << " attached by its screen";
  }
}

// The overlay loaded on top of the result panel brings no camera of its own (the result
// panel's camera and listener stay the only ones), but its panel is complete.
// The comfort switches of the volume screen: each click is stored at once under the album's key
// and shows at once; the next opening shows what is stored.
TEST_F(FrontScenesTest, TheComfortSwitchesAreStoredAndAppliedAtOnce) {
  Scene* scene = &open("SetVolume");
  struct Case {
    const char* path;
    const char* key;
    bool ComfortOptions::*option;
  };
  const Case cases[] = {
      {"Canvas/Comfort/LargerText/Toggle", "Album LargerText", &ComfortOptions::largerText},
      {"Canvas/Comfort/ReducedMotion/Toggle", "Album ReducedMotion",
       &ComfortOptions::reducedMotion},
      {"Canvas/Comfort/StrongHighlight/Toggle", "Album StrongHighlight",
       &ComfortOptions::strongHighlight},
  };
  for (const Case& c : cases) {
    GameObject* o = scene->Find(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    auto* toggle = o->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr) << c.path;
    EXPECT_FALSE(toggle->isOn) << c.path << ": off on a fresh install";
    toggle->OnPointerClick();
    EXPECT_EQ(prefs().GetInt(c.key), 1) << c.key;
    EXPECT_TRUE(ComfortOptions::current().*c.option) << c.key;
  }
  scene->Find(cases[1].path)->GetComponent<Toggle>()->OnPointerClick();
  EXPECT_EQ(prefs().GetInt("Album ReducedMotion"), 0);
  EXPECT_FALSE(ComfortOptions::current().reducedMotion);

  scene = &open("SetVolume");
  EXPECT_TRUE(scene->Find(cases[0].path)->GetComponent<Toggle>()->isOn);
  EXPECT_FALSE(scene->Find(cases[1].path)->GetComponent<Toggle>()->isOn);
}

// The game speed button steps 100 -> 85 -> 70 -> 100 %, shows the speed on its label, stores it
// and sets the game's clock at once; the next opening shows what is stored.
TEST_F(FrontScenesTest, TheGameSpeedButtonStepsThroughTheSpeedsAtOnce) {
  Scene* scene = &open("SetVolume");
  GameObject* button = scene->Find("Canvas/Comfort/GameSpeed/Button");
  ASSERT_NE(button, nullptr);
  auto* label = scene->Find("Canvas/Comfort/GameSpeed/Button/Label")->GetComponent<Text>();
  EXPECT_EQ(label->text, "100 %");
  for (int percent : {85, 70, 100, 85}) {
    button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(label->text, std::to_string(percent) + " %");
    EXPECT_EQ(prefs().GetInt("Album GameSpeed"), percent);
    EXPECT_FLOAT_EQ(Time::gameSpeed(), static_cast<float>(percent) / 100.0f);
  }
  scene = &open("SetVolume");
  EXPECT_EQ(scene->Find("Canvas/Comfort/GameSpeed/Button/Label")->GetComponent<Text>()->text,
            "85 %");
  Time::setGameSpeed(1.0f);
}

TEST_F(FrontScenesTest, GameOverEndIsACameralessOverlay) {
  Scene& scene = open("GameOverEnd");
  EXPECT_TRUE(componentsOf(scene, "Camera").empty());
  EXPECT_TRUE(componentsOf(scene, "AudioListener").empty());
  const auto panels = componentsOf(scene, "HiddenLevels");
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_TRUE(missingReferences(*panels[0]).empty());
}

// The animation parameters the screens' code sets exist on their controllers.
TEST_F(FrontScenesTest, AnimatorsKnowTheParametersTheCodeSets) {
  struct Case {
    std::string scene, object;
    std::vector<std::string> parameters;
  };
  const std::vector<Case> cases = {
      {"GameOver", "GameOver", {"GameOverId", "Share"}},
      {"GameOver", "GameOver/Canvas/Panel/Continue/Heroine", {"Think"}},
      {"End", "End", {"Share", "GoHome"}},
      {"Text", "Text", {"FadeOut"}},
  };
  for (const auto& c : cases) {
    Scene& scene = open(c.scene);
    GameObject* object = scene.Find(c.object);
    ASSERT_NE(object, nullptr) << c.scene << " " << c.object;
    auto* animator = object->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr) << c.object;
    for (const auto& p : c.parameters)
      EXPECT_TRUE(animator->HasParameter(p)) << c.object << " " << p;
  }
}

// A player pages, drags and wheels the achievement list: it moves, and at either end it stops
// with the first or last row in full sight between the bars, never showing empty space.
TEST_F(FrontScenesTest, TheAchievementListScrollsToItsEndsAndNoFurther) {
  Scene& scene = open("AchievementScene");
  engine().runFrames(2);
  auto* view = scene.Find("Canvas/Viewport")->GetComponent<ScrollRect>();
  ASSERT_NE(view, nullptr);
  GameObject* content = scene.Find("Canvas/Viewport/Content");
  ASSERT_EQ(content->children().size(), 33u) << "the template and 32 rows";
  const Rect viewRect = RectTransform::screenRectOf(view->gameObject());
  const Rect bottomBar = RectTransform::screenRectOf(*scene.Find("Header/Bottom"));
  const Rect topBar = RectTransform::screenRectOf(*scene.Find("Header/Top"));
  EXPECT_NEAR(viewRect.y, bottomBar.max().y, 0.5f) << "the list ends at the bottom bar";
  EXPECT_NEAR(viewRect.max().y, topBar.y, 0.5f) << "and begins under the header";
  const GameObject& lastRow = *content->children().back();
  auto press = [&](glm::vec2 at, glm::vec2 to) {
    Input::pushEvent({InputEvent::Kind::MouseMove, 0, at});
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, at});
    engine().step();
    Input::pushEvent({InputEvent::Kind::MouseMove, 0, to});
    engine().step();
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, to});
    engine().step();
  };
  const glm::vec2 down = RectTransform::screenRectOf(*scene.Find("Header/Bottom/Down")).center();

  press(down, down);
  EXPECT_GT(view->normalizedPosition().y, 0.0f);
  EXPECT_LT(view->normalizedPosition().y, 1.0f);
  for (int i = 0; i < 5; ++i) press(down, down);
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1.0f);
  const Rect last = RectTransform::screenRectOf(lastRow);
  EXPECT_NEAR(last.y, viewRect.y, 0.5f) << "the last row stands on the bottom bar";

  // A drag down and a wheel turn away from the player bring the first rows back.
  const glm::vec2 middle = viewRect.center();
  press(middle, middle - glm::vec2(0.0f, 300.0f));
  EXPECT_NEAR(RectTransform::screenRectOf(lastRow).y, viewRect.y - 300.0f, 0.5f);
  Input::pushEvent({InputEvent::Kind::MouseWheel, 0, middle, {0.0f, 40.0f}});
  engine().step();
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 0.0f);
  EXPECT_NEAR(RectTransform::screenRectOf(*content).max().y, viewRect.max().y, 0.5f);
}

// The home menu's resume card as the game ships it lies over the best score and the stars only:
// while a saved run is offered every menu button is still the control under its own centre, and
// so are the card's own buttons, on both its faces.
TEST_F(FrontScenesTest, TheResumeCardLeavesEveryMenuButtonWithinReach) {
  GlobalObject& g = *GlobalObject::Instance();
  g.setCurrentLevelID(g.levelIndexOf("Kitchen"));
  g.SaveData("SaveTag");
  Scene& scene = open("HomeScene");
  engine().step();
  GameObject* card = scene.Find("Canvas/LoadPage");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->activeInHierarchy()) << "a saved run is offered";
  const auto reachable = [&scene](const std::string& path) {
    GameObject* o = scene.Find(path);
    if (o == nullptr || !o->activeInHierarchy()) return std::string("not shown");
    Selectable* hit = EventSystem::controlAt(RectTransform::screenRectOf(*o).center());
    if (hit == nullptr) return std::string("nothing");
    return hit->gameObject().path();
  };
  std::vector<std::string> buttons = {"Canvas/PlayButton",
                                      "Canvas/AlbumButton",
                                      "Canvas/LikeButton",
                                      "Canvas/SettingButton",
                                      "Canvas/MusicButton",
                                      "Canvas/BottomRow/TutorialButton",
                                      "Canvas/BottomRow/AchievementButton",
                                      "Canvas/LoadPage/Offer/OK",
                                      "Canvas/LoadPage/Offer/Cancel"};
  for (const char* path : {"Canvas/BottomRow/MoreButton", "Canvas/BottomRow/AboutMeButton",
                           "Canvas/BottomRow/ExitButton"}) {
    GameObject* o = scene.Find(path);
    if (o != nullptr && o->activeInHierarchy()) buttons.push_back(path);
  }
  for (const std::string& path : buttons) EXPECT_EQ(reachable(path), path);

  scene.Find("Canvas/LoadPage/Offer")->SetActive(false);
  scene.Find("Canvas/LoadPage/Confirm")->SetActive(true);
  for (const std::string& path :
       {std::string("Canvas/LoadPage/Confirm/Keep"), std::string("Canvas/LoadPage/Confirm/Discard"),
        std::string("Canvas/PlayButton"), std::string("Canvas/AlbumButton")})
    EXPECT_EQ(reachable(path), path);
}

// The ending's result as the game ships it: the screen-wide button that leads on lies under the
// score panel, so Share and Ranking take their own taps once it shows; a tap beside them leads on.
TEST_F(FrontScenesTest, AfterTheEndingsResultShareAndRankingTakeTheirOwnTaps) {
  auto* host = static_cast<RecordingHost*>(&NativeHost::current());
  host->setBool("nativeIsFeatrueEnable", "share", true);
  host->setBool("nativeIsFeatrueEnable", "leaderboard", true);
  Scene& scene = open("End");
  auto* animator = scene.Find("End")->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  GameObject* leadOn = scene.Find("End/Canvas/ScreenButton");
  ASSERT_NE(leadOn, nullptr);
  for (int frame = 0; frame < 20 * 60 && !leadOn->activeInHierarchy(); ++frame) engine().step();
  ASSERT_TRUE(leadOn->activeInHierarchy()) << "the result shows the way on";
  const auto tapAt = [this](glm::vec2 at) {
    Input::pushEvent({InputEvent::Kind::MouseMove, 0, at});
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, at});
    engine().step();
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, at});
    engine().step();
  };
  const auto centre = [&scene](const char* path) {
    GameObject* o = scene.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr ? RectTransform::screenRectOf(*o).center() : glm::vec2(-1.0f);
  };

  tapAt(centre("End/Canvas/ScorePanel/GameCenter"));
  EXPECT_EQ(host->callsTo("nativeShowLeaderboard").size(), 1u);
  EXPECT_FALSE(animator->GetBool("GoHome")) << "Ranking does not lead home";
  const std::size_t sounds = events("effect").size();
  tapAt(centre("End/Canvas/ScorePanel/Share"));
  ASSERT_EQ(events("effect").size(), sounds + 1) << "the share button answers";
  EXPECT_EQ(events("effect").back()["name"], "Pencil1");
  EXPECT_FALSE(animator->GetBool("GoHome")) << "Share does not lead home";
  tapAt(centre("End/Canvas/ScreenButton/HomeButton"));
  EXPECT_TRUE(animator->GetBool("GoHome"));
}

// The result face of the game-over screen comes from its animation: a give-up switches the
// panels without any code touching them.
TEST_F(FrontScenesTest, GameOverIdSwitchesTheFaces) {
  Scene& scene = open("GameOver");
  auto* animator = scene.Find("GameOver")->GetComponent<Animator>();
  GameObject* continuePanel = scene.Find("GameOver/Canvas/Panel/Continue");
  GameObject* resultPanel = scene.Find("GameOver/Canvas/Panel/Result");
  engine().runFrames(2);
  EXPECT_TRUE(continuePanel->activeSelf());
  EXPECT_FALSE(resultPanel->activeSelf());
  animator->SetInteger("GameOverId", 1);
  engine().runFrames(2);
  EXPECT_FALSE(continuePanel->activeSelf());
  EXPECT_TRUE(resultPanel->activeSelf());
}

std::vector<std::string> buildList() {
  std::ifstream in(fs::path(TESS_ASSETS_DIR) / "scenes" / "build.json");
  return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

bool sceneFileExists(const std::string& name) {
  return fs::exists(fs::path(TESS_ASSETS_DIR) / "scenes" / (name + ".scene.json"));
}

TEST_F(FrontScenesTest, BuildListStartsAtStartupAndFollowsTheLevelTable) {
  const auto list = buildList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front(), "Startup");
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size())
      << "a scene is listed twice";

  // The level table's scenes that exist, each at its first row, in table order.
  std::vector<std::string> tableOrder;
  for (const auto& row : GlobalObject::Instance()->levels)
    if (sceneFileExists(row.name) && row.name != "Startup" &&
        std::find(tableOrder.begin(), tableOrder.end(), row.name) == tableOrder.end())
      tableOrder.push_back(row.name);
  ASSERT_GE(tableOrder.size(), 3u);
  EXPECT_EQ(tableOrder[0], "HomeScene");
  EXPECT_EQ(tableOrder[1], "GameOver");
  const std::vector<std::string> following(
      list.begin() + 1,
      list.begin() + 1 + static_cast<long>(std::min(tableOrder.size(), list.size() - 1)));
  EXPECT_EQ(following, tableOrder);

  // Every scene file is listed, and the demos close the list.
  for (const auto& entry : fs::directory_iterator(fs::path(TESS_ASSETS_DIR) / "scenes")) {
    const std::string file = entry.path().filename().string();
    const std::string suffix = ".scene.json";
    if (file.size() <= suffix.size() || file.substr(file.size() - suffix.size()) != suffix)
      continue;
    const std::string name = file.substr(0, file.size() - suffix.size());
    EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name << " is not listed";
  }
  for (const auto& name : list) EXPECT_TRUE(sceneFileExists(name)) << name << " has no file";
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[list.size() - 2], "Demo");
  EXPECT_EQ(list.back(), "RenderDemo");
}

// Every achievement row finds its icon, and the secret icon exists.
TEST_F(FrontScenesTest, EveryAchievementHasAnIcon) {
  std::ifstream in(fs::path(TESS_ASSETS_DIR) / "resources" / "achievement_en.txt");
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::string id = line.substr(0, line.find(';'));
    EXPECT_TRUE(fs::exists(fs::path(TESS_ASSETS_DIR) / "resources" / "Achievement" / (id + ".svg")))
        << id;
    ++count;
  }
  EXPECT_EQ(count, 32);
  EXPECT_TRUE(
      fs::exists(fs::path(TESS_ASSETS_DIR) / "resources" / "Achievement" / "ACH_SECRET.svg"));
}

// A player's first session, from outside the process: the executable starts at the start-up
// screen, the consent is given, Play on the home menu opens the introduction, Skip leads (through
// the tutorial, on by default) to the first level.
class FirstSessionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  tess::test::TempFolder scratch_{"front"};
  fs::path dir_;
};

std::vector<nlohmann::json> readTrace(const fs::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) events.push_back(nlohmann::json::parse(line));
  return events;
}

// What a scripted run of the executable showed: its exit status, the scenes in load order and
// the paths its taps landed on.
struct RunResult {
  int status = -1;
  std::vector<std::string> scenes;
  std::vector<std::string> hits;
  std::vector<std::string> failures;
};

RunResult runScript(const fs::path& dir, const std::string& steps) {
  const fs::path script = dir / "run.jsonl";
  const fs::path trace = dir / "trace.jsonl";
  std::ofstream(script) << steps;
  const std::string command = std::string(TESS_BINARY_DIR "/app/tessarine") +
                              " --headless --auto-consent --data-dir '" + (dir / "data").string() +
                              "' --script '" + script.string() + "' --trace '" + trace.string() +
                              "' > '" + (dir / "out.txt").string() + "' 2>&1";
  RunResult result;
  const int status = std::system(command.c_str());
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  for (const auto& e : readTrace(trace)) {
    const std::string event = e.value("event", "");
    if (event == "scene_loaded") result.scenes.push_back(e.value("scene", ""));
    if (event == "touch") result.hits.push_back(e.value("hit", ""));
    if (event == "script_failed") result.failures.push_back(e.dump());
  }
  return result;
}

TEST_F(FirstSessionRun, StartupToTheFirstLevel) {
  const RunResult run = runScript(dir_, R"({"wait_scene": "HomeScene", "timeout": 10}
{"tap": "@MenuButtons.PlayButton"}
{"wait_scene": "Introduction", "timeout": 10}
{"tap": "@Introduction.btnSkip"}
{"wait_scene": "SceneGetUp0", "timeout": 90}
{"wait_frames": 5}
)");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.failures.empty()) << run.failures.front();
  // Skip skips the whole opening, the tutorial's lines included.
  EXPECT_EQ(run.scenes,
            (std::vector<std::string>{"Startup", "HomeScene", "Introduction", "SceneGetUp0"}));
  EXPECT_EQ(run.hits, (std::vector<std::string>{"Canvas/PlayButton", "Canvas/Skip"}));
}

// The way round the other screens: the tutorial switched off on the home menu, a level given up
// with the in-level home button, the game-over screen's Give up and then its home button (shown
// once the result is in), the achievement list's home button, the volume screen and back.
TEST_F(FirstSessionRun, GiveUpThroughTheResultToTheAchievementsAndBackHome) {
  const RunResult run = runScript(dir_, R"({"wait_scene": "HomeScene", "timeout": 10}
{"tap": "@MenuButtons.TutorialButton"}
{"tap": "@MenuButtons.PlayButton"}
{"wait_scene": "Introduction", "timeout": 10}
{"tap": "@Introduction.btnSkip"}
{"wait_scene": "SceneGetUp0", "timeout": 10}
{"wait": 1.5}
{"tap": "@GameButtons.HomeButton"}
{"tap": "@GameButtons.HomeButton"}
{"wait_scene": "GameOver", "timeout": 10}
{"wait": 1}
{"tap": "@GameOverScene.btnReplay"}
{"wait": 2.5}
{"tap": "@GameOverScene.btnScreenHome"}
{"wait_scene": "AchievementScene", "timeout": 10}
{"tap": "Header/Top/Home"}
{"wait_scene": "HomeScene", "timeout": 10}
{"tap": "@MenuButtons.SettingButton"}
{"wait_scene": "SetVolume", "timeout": 10}
{"tap": "Canvas/Back"}
{"wait_scene": "HomeScene", "timeout": 10}
)");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.failures.empty()) << run.failures.front();
  EXPECT_EQ(run.scenes, (std::vector<std::string>{"Startup", "HomeScene", "Introduction",
                                                  "SceneGetUp0", "GameOver", "AchievementScene",
                                                  "HomeScene", "SetVolume", "HomeScene"}));
  EXPECT_EQ(run.hits,
            (std::vector<std::string>{"Canvas/BottomRow/TutorialButton", "Canvas/PlayButton",
                                      "Canvas/Skip", "HUD/HomeButton", "HUD/HomeButton",
                                      "GameOver/Canvas/Panel/Continue/Panel/GiveUp",
                                      "GameOver/Canvas/Panel/Result/Home", "Header/Top/Home",
                                      "Canvas/SettingButton", "Canvas/Back"}));
}

}  // namespace
}  // namespace tess::test
