// The testers' panel used through its controls on the real scenes that carry it (the home menu,
// the flight and picture levels, the memory page): hidden without the host feature "test"; the
// slider sets the level's difficulty, the hard and easy toggles set every level's; the language
// and command drop-downs; Replay, Next and Previous step through the level table, staying put
// with one log line where there is no row to go to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "play/Difficulty.h"
#include "screens/AutoTest.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

// Each test runs with the platform services and a recording host in place. The host belongs to
// NativeHost once it is handed over; host_ is a plain pointer for changing its answers and must
// not be used after TearDown has removed it.
class AutoTestPanelTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    startPlatformServices(engine());
    auto host = std::make_unique<RecordingHost>();
    // The feature is switched on before the game and any scene exist, so the panel finds it
    // enabled when its scene opens. A test that wants it off has to change the answer before
    // loading.
    host->setBool("nativeIsFeatrueEnable", "test", true);
    // The pointer is taken before the move, because the unique_ptr is empty afterwards.
    host_ = host.get();
    NativeHost::setCurrent(std::move(host));
    Random::InitState(6080);
    Input::setPlatform(RuntimePlatform::Desktop);
    LocalisationService::instance().ChangeLanguage("en");
    GlobalObject::Instance();
  }
  void TearDown() override {
    // The X2 and X0.5 commands change a global time scale, which would otherwise speed up or slow
    // down the tests that follow.
    Time::setTimeScale(1.0f);
    NativeHost::setCurrent(nullptr);
    FreshGameTest::TearDown();
  }

  // Every frame is a sixtieth of a second, so 60 frames make one second of game time, whatever the
  // real speed of the machine.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine().step(1.0f / 60.0f);
  }
  void open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    run(3);
    // A failed ASSERT in a helper leaves that helper and not the test. The steps after it still
    // run, so the first failure reported is the one to look at.
    ASSERT_EQ(SceneManager::activeSceneName(), scene);
  }
  GameObject* find(const std::string& path) { return AutomationScript::findInActiveScenes(path); }
  AutoTest* panel() {
    GameObject* o = find("AutoTest");
    return o != nullptr ? o->GetComponent<AutoTest>() : nullptr;
  }
  // An absent panel and an inactive one both give false. A test that means hidden also has to
  // check that the object is there.
  bool panelShown() {
    GameObject* o = find("AutoTest");
    return o != nullptr && o->activeInHierarchy();
  }
  // Press and release are sent in different frames, so the controls see the button held for one
  // frame before it goes up. The two frames after the release give the click time to take effect.
  void clickAt(glm::vec2 at) {
    Input::pushEvent({InputEvent::Kind::MouseMove, 0, at});
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, at});
    run(1);
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, at});
    run(2);
  }
  void click(const std::string& path) {
    GameObject* target = find(path);
    ASSERT_NE(target, nullptr) << path;
    std::string error;
    const auto point = AutomationScript::screenPointOf(*target, error);
    ASSERT_TRUE(point.has_value()) << error;
    clickAt(*point);
  }
  // Opens a drop-down of the panel and picks the option with this text from its list.
  void pick(const std::string& dropdown, const std::string& option) {
    click("AutoTest/Panel/" + dropdown);
    // The list opens as a child of AutoTest and not of the drop-down, and its entries are named by
    // index and text. The option "en" at index 2, for example, is clicked as "Item 2: en".
    const auto& options = find("AutoTest/Panel/" + dropdown)->GetComponent<Dropdown>()->options;
    const auto at = std::find(options.begin(), options.end(), option);
    ASSERT_NE(at, options.end()) << option;
    click("AutoTest/Dropdown List/Item " + std::to_string(at - options.begin()) + ": " + option);
  }
  float stored(const std::string& key) { return prefs().GetFloat(key); }

  RecordingHost* host_ = nullptr;
};

TEST_F(AutoTestPanelTest, WithoutTheFeatureTestThePanelIsHiddenFromTheFirstFrame) {
  host_->setBool("nativeIsFeatrueEnable", "test", false);
  SceneManager::LoadScene("Picture");
  // One frame is run here instead of the three in open(), because a panel that shows briefly and
  // then hides itself would go unnoticed after three.
  run(1);
  ASSERT_EQ(SceneManager::activeSceneName(), "Picture");
  EXPECT_FALSE(panelShown());
  EXPECT_NE(find("AutoTest"), nullptr) << "the scene carries it";
}

TEST_F(AutoTestPanelTest, TheSliderShowsAndSetsTheLevelsDifficulty) {
  // The difficulty is stored under the name of the level's scene, and it has to be there before
  // the scene opens for the slider to start from it.
  prefs().SetFloat("Picture", 0.4f);
  open("Picture");
  ASSERT_TRUE(panelShown());
  Slider* slider = find("AutoTest/Panel/Slider")->GetComponent<Slider>();
  ASSERT_TRUE(slider->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(slider->value, 0.4f);

  // A press at three quarters of the slide area sets the level's value and stores it.
  std::string error;
  const auto centre = AutomationScript::screenPointOf(slider->gameObject(), error);
  ASSERT_TRUE(centre.has_value());
  const float width = 480.0f;  // the slider's width in reference units; the screen is 1080 wide
  // The slide area is 480 - 40 = 440 units long and its middle stands for 0.5. A quarter of it,
  // 110 units to the right, gives 0.75. At a screen width of 1080 a unit is a pixel, so no scaling
  // is needed.
  clickAt({centre->x + 0.25f * (width - 40.0f), centre->y});
  // The tolerance of 0.03 allows for about 13 pixels on the 440 of the slide area. The level's
  // component and the store are both checked, since the press has to reach the two of them.
  EXPECT_NEAR(find("Picture")->GetComponent<Difficulty>()->GetValue(), 0.75f, 0.03f);
  EXPECT_NEAR(stored("Picture"), 0.75f, 0.03f);
}

TEST_F(AutoTestPanelTest, OutsideALevelTheSliderIsHidden) {
  open("Memory");
  ASSERT_TRUE(panelShown());
  EXPECT_FALSE(find("AutoTest/Panel/Slider")->activeInHierarchy());
}

TEST_F(AutoTestPanelTest, TheHardAndEasyTogglesSetEveryLevelAndExcludeEachOther) {
  open("SceneFly");
  Toggle* hard = find("AutoTest/Panel/HardToggle")->GetComponent<Toggle>();
  Toggle* easy = find("AutoTest/Panel/EasyToggle")->GetComponent<Toggle>();
  click("AutoTest/Panel/EasyToggle");
  EXPECT_TRUE(easy->isOn);
  // SceneFly is the open level; the others are looked up in the store to show that the toggle also
  // reaches levels that are not loaded.
  for (const char* level : {"SceneGetUp0", "Kitchen", "SceneFly", "Picture"})
    EXPECT_FLOAT_EQ(stored(level), 0.0f) << level;

  // Turning hard on switches easy off as a side effect. That must not write anything of its own,
  // or the 1.0 expected for every level below could be overwritten.
  click("AutoTest/Panel/HardToggle");
  EXPECT_TRUE(hard->isOn);
  EXPECT_FALSE(easy->isOn) << "only the hard toggle stays on";
  for (const char* level : {"SceneGetUp0", "Kitchen", "SceneFly", "Picture"})
    EXPECT_FLOAT_EQ(stored(level), 1.0f) << level;

  // Switching the hard one off sets nothing.
  click("AutoTest/Panel/HardToggle");
  EXPECT_FALSE(hard->isOn);
  // With both toggles off the levels keep the last value set, 1.0 here. There is no earlier
  // difficulty to return to.
  EXPECT_FLOAT_EQ(stored("Kitchen"), 1.0f);
}

TEST_F(AutoTestPanelTest, TheLanguageDropDownSwitchesTheGameAndOpensHome) {
  open("Memory");
  // Index 2 matches the language chosen in SetUp, so the drop-down shows the current language
  // rather than its first entry.
  EXPECT_EQ(find("AutoTest/Panel/Language")->GetComponent<Dropdown>()->value, 2) << "en";
  pick("Language", "zh-TW");
  run(3);
  EXPECT_EQ(LocalisationService::instance().currentCode(), "zh-TW");
  EXPECT_EQ(GlobalObject::Instance()->debugLanguage, SystemLanguage::ChineseTraditional);
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
  // The level table was rebuilt in the new language.
  const auto& hint = GlobalObject::Instance()->levels[2].hint;
  ASSERT_TRUE(hint.has_value());
  // The hint is compared up to its first comma. Without a comma, find gives npos and substr
  // returns the whole text, so a hint of one part works too.
  EXPECT_EQ(hint->substr(0, hint->find(',')),
            LocalisationService::instance().Get("Hint.AlarmClock"));
}

struct CommandCase {
  const char* command;
  const char* scene;  // the scene it opens, "" for none
  // The check runs after the scene has been compared and gets the live game object, so it can look
  // at the state the command left behind.
  std::function<void(GlobalObject&)> check;
};

// GoogleTest finds this function through the type's namespace and uses it to name the case in its
// messages. Without it the struct would be printed as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.command;
}

class AutoTestCommandTest : public AutoTestPanelTest,
                            public ::testing::WithParamInterface<CommandCase> {};

TEST_P(AutoTestCommandTest, TheCommandDropDownRunsItsCommand) {
  const CommandCase& c = GetParam();
  open("Memory");
  pick("Command", c.command);
  run(3);
  // An empty scene name skips the comparison, as for the two speed commands. The "-" entry names
  // "Memory" instead, because there the point is that the scene stays open.
  if (*c.scene != 0) {
    EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
  }
  c.check(*GlobalObject::Instance());
}

// An empty list matches either value, as all_of is true when there is nothing to test.
bool all(const std::vector<bool>& list, bool value) {
  return std::all_of(list.begin(), list.end(), [value](bool b) { return b == value; });
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AutoTestCommandTest,
    ::testing::Values(
        CommandCase{"CompleteAll", "BeforeEnd",
                    [](GlobalObject& g) {
                      // Every level is complete and the items listed are gone: false means an item
                      // is no longer there to be found, and -1 marks a monologue as found.
                      EXPECT_TRUE(all(g.levelCompletion, true));
                      for (auto* list : {&g.coinState, &g.ballonState, &g.watchState,
                                         &g.umbrellaState, &g.letterState})
                        EXPECT_TRUE(all(*list, false));
                      for (int m : g.monologState) EXPECT_EQ(m, -1);
                      EXPECT_EQ(g.tap, 180);
                      EXPECT_EQ(g.hp, 10);
                      EXPECT_FLOAT_EQ(g.timeSpend, 360.0f);
                    }},
        CommandCase{"MissAllSecret", "BeforeEnd",
                    [](GlobalObject& g) {
                      // Rows 0 to 49 become complete and those from 50 on stay open. Flowers and
                      // cranes are all still there, which is the opposite of what CompleteAll
                      // leaves.
                      for (size_t i = 0; i < g.levelCompletion.size(); ++i)
                        EXPECT_EQ(g.levelCompletion[i], i < 50) << i;
                      EXPECT_TRUE(all(g.flowerState, true));
                      EXPECT_TRUE(all(g.craneState, true));
                      for (int m : g.monologState) EXPECT_EQ(m, 1);
                    }},
        CommandCase{"X2", "", [](GlobalObject&) { EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f); }},
        CommandCase{"X0.5", "", [](GlobalObject&) { EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f); }},
        CommandCase{
            "SceneFly", "SceneFly",
            [](GlobalObject& g) { EXPECT_EQ(g.currentLevelID(), g.levelIndexOf("SceneFly")); }},
        CommandCase{
            "DrawDragTutorial", "DrawDrag",
            [](GlobalObject& g) { EXPECT_EQ(g.currentLevelID(), g.levelIndexOf("DrawDrag")); }},
        CommandCase{"ResetPreferences", "HomeScene",
                    [](GlobalObject&) {
                      // The reset does not leave these keys empty: both strings are back in the
                      // store by the time the home scene is open.
                      EXPECT_EQ(PreferenceStore::instance().GetString("FirstLaunch"), "yes");
                      EXPECT_EQ(PreferenceStore::instance().GetString("More Alder"), "no");
                    }},
        CommandCase{"-", "Memory", [](GlobalObject&) {}}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in the name of a case. "X0.5" therefore
      // becomes "X0_5", and "-", which has no usable character, becomes "None".
      std::string name = info.param.command;
      std::replace(name.begin(), name.end(), '.', '_');
      return name == "-" ? std::string("None") : name;
    });

TEST_F(AutoTestPanelTest, CompleteAllEndsTheRunAsAComplete) {
  open("Memory");
  pick("Command", "CompleteAll");
  std::vector<nlohmann::json> tallies;
  // The limit is 30 * 60 = 1800 frames, or 30 seconds of game time. The loop ends with the first
  // tally, so a run that gets there early costs no further frames, and one that doesn't fails
  // below instead of hanging.
  for (int f = 0; f < 30 * 60 && tallies.empty(); ++f) {
    run(1);
    tallies = events("tally");
  }
  ASSERT_EQ(tallies.size(), 1u) << "the run reached no tally";
  EXPECT_EQ(SceneManager::activeSceneName(), "End");
  EXPECT_EQ(tallies[0]["is_end"], true);
}

TEST_F(AutoTestPanelTest, ReplayLoadsTheActiveSceneAgain) {
  open("Picture");
  // The scene has the same name before and after, so its name can't prove a reload. The number of
  // load events can: it has to grow by exactly one.
  const size_t loads = events("scene_loaded").size();
  click("AutoTest/Panel/Replay");
  run(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "Picture");
  EXPECT_EQ(events("scene_loaded").size(), loads + 1);
}

TEST_F(AutoTestPanelTest, NextAndPreviousStepThroughTheTableAndStayAtItsEnds) {
  GlobalObject& g = *GlobalObject::Instance();
  open("HomeScene");
  // The row of the run is kept for comparison, because stepping changes the scene without moving
  // the run along.
  const int row = g.currentLevelID();
  click("AutoTest/Panel/Previous");
  run(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene") << "row 0 has no row before it";
  EXPECT_EQ(linesWith("AutoTest: no row before").size(), 1u);

  click("AutoTest/Panel/Next");
  run(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver") << "row 1";
  EXPECT_EQ(g.currentLevelID(), row) << "the run's row is left alone";

  // The scene is opened by name and the test sets no row for it, yet Next finds no row after it
  // and Previous leads to the row before. The stepping thus starts from the scene on screen and
  // not from the run's row.
  open("Memory");
  click("AutoTest/Panel/Next");
  run(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "Memory") << "the table's last row";
  EXPECT_EQ(linesWith("AutoTest: no row after").size(), 1u);
  click("AutoTest/Panel/Previous");
  run(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "HintGameOver");
  EXPECT_TRUE(events("save").empty()) << "stepping saves nothing";
}

}  // namespace
}  // namespace tess::test
