/*
 * Drives a test panel whose controls change the difficulty and the language, run commands and step
 * through the level table. Start switches the whole object off unless the "test" feature is
 * enabled; otherwise it sets the slider and the language list to the current state and adds the
 * listeners. Each listener fetches its control again through a handle and passes it to the
 * OnValueChanged overload for its type, which tells the controls apart by identity or by object
 * name. The changes land in shared game state, and the language switch and most commands end by
 * loading a scene.
 */
#include "screens/AutoTest.h"

#include <algorithm>
#include <vector>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "play/Difficulty.h"

namespace tess {

namespace {

constexpr const char* HOME = "HomeScene";

// The selected option's text, or "" when there is none.
std::string selectedText(const Dropdown& dropdown) {
  if (dropdown.value < 0 || dropdown.value >= static_cast<int>(dropdown.options.size())) return "";
  return dropdown.options[static_cast<size_t>(dropdown.value)];
}

// A code not listed here, "" included, comes out as English.
SystemLanguage debugLanguageFor(const std::string& code) {
  if (code == "zh-CN" || code == "zh-CHT") return SystemLanguage::ChineseSimplified;
  if (code == "zh-TW") return SystemLanguage::ChineseTraditional;
  if (code == "ja") return SystemLanguage::Japanese;
  if (code == "de") return SystemLanguage::German;
  return SystemLanguage::English;
}

// Every secret-item list of the run.
std::vector<std::vector<bool>*> secretLists(GlobalObject& g) {
  // Pointers, so that a command can overwrite the run's own lists in place.
  return {&g.flowerState, &g.ballonState, &g.coinState,     &g.craneState, &g.milkState,
          &g.letterState, &g.markerState, &g.umbrellaState, &g.watchState};
}

}  // namespace

void AutoTest::Start() {
  GlobalObject* g = GlobalObject::Instance();
  if (!g->nIsFeatrueEnable("test")) {
    // Returning here also means no listener is added.
    gameObject().SetActive(false);
    return;
  }
  if (Slider* slider = difficultySlider.get()) {
    if (Difficulty* d = difficulty.get()) {
      slider->SetValueWithoutNotify(d->GetValue());
      slider->gameObject().SetActive(true);
    } else {
      // Without a Difficulty the slider would have nothing to change, so it is hidden.
      slider->gameObject().SetActive(false);
    }
    slider->onValueChanged.AddListener([this](const Value&) {
      if (Slider* s = difficultySlider.get()) OnValueChanged(*s);
    });
  }
  for (Toggle* toggle : {hardToggle.get(), easyToggle.get()}) {
    if (toggle == nullptr) continue;
    // The listener captures a handle, not the loop's raw pointer, and asks it again at each event.
    Handle<Toggle> handle = toggle->handle<Toggle>();
    toggle->onValueChanged.AddListener([this, handle](const Value&) {
      if (Toggle* t = handle.get()) OnValueChanged(*t);
    });
  }
  if (Dropdown* language = dropDownLanguage.get()) {
    // The drop-down opens on the language the game runs in.
    const auto& options = language->options;
    // A language that is not among the options leaves the selection as it was. The value is set
    // without notice because a change of this list leads to SwitchLanguage, which loads the home
    // scene.
    const auto at = std::find(options.begin(), options.end(), g->getCurrentLanguage());
    if (at != options.end())
      language->SetValueWithoutNotify(static_cast<int>(at - options.begin()));
  }
  for (Dropdown* dropdown : {dropDownLanguage.get(), dropDownCommand.get()}) {
    if (dropdown == nullptr) continue;
    Handle<Dropdown> handle = dropdown->handle<Dropdown>();
    dropdown->onValueChanged.AddListener([this, handle](const Value&) {
      if (Dropdown* d = handle.get()) OnValueChanged(*d);
    });
  }
}

void AutoTest::OnValueChanged(Slider& slider) {
  if (&slider != difficultySlider.get()) return;
  // The clamp holds the difficulty in 0..1 whatever range the slider has: 1.4 becomes 1.
  if (Difficulty* d = difficulty.get()) d->SetValue(std::clamp(slider.value, 0.0f, 1.0f));
}

void AutoTest::OnValueChanged(Toggle& toggle) {
  // The object's name picks the value, so a toggle renamed in the scene would no longer set
  // anything.
  const std::string& name = toggle.gameObject().name();
  float value = 0.0f;
  Toggle* other = nullptr;
  if (name == "HardToggle") {
    value = 1.0f;
    other = easyToggle.get();
  } else if (name == "EasyToggle") {
    value = 0.0f;
    other = hardToggle.get();
  } else {
    return;
  }
  // Only switching on sets a difficulty; a toggle switched off by hand leaves the last value in
  // force.
  if (!toggle.isOn) return;
  // Switching the other off calls this again for it, and that does nothing since it is off.
  if (other != nullptr) other->setIsOn(false);
  GlobalObject::Instance()->SetDifficulty(value);
}

void AutoTest::OnValueChanged(Dropdown& dropdown) {
  if (&dropdown == dropDownLanguage.get()) {
    SwitchLanguage(selectedText(dropdown));
  } else if (&dropdown == dropDownCommand.get()) {
    RunCommand(selectedText(dropdown));
  }
}

void AutoTest::SwitchLanguage(const std::string& code) {
  GlobalObject* g = GlobalObject::Instance();
  // The order matters: the translations change first, because initGameData takes the hints from
  // them, and the home scene loads last so that it starts with the new texts.
  LocalisationService::instance().ChangeLanguage(code);
  g->ChangeSystemLanguage(debugLanguageFor(code));
  // The hints of the table are texts of the new language.
  g->initGameData();
  SceneManager::LoadScene(HOME);
}

// A text that matches no branch, "" included, does nothing.
void AutoTest::RunCommand(const std::string& command) {
  GlobalObject* g = GlobalObject::Instance();
  if (command == "CompleteAll") {
    // The secret lists and monologState get the opposite of what MissAllSecret writes: false and
    // -1 here, true and 1 there. All values are set before LoadLevel, so the BeforeEnd scene
    // starts with them.
    std::fill(g->levelCompletion.begin(), g->levelCompletion.end(), true);
    for (auto* list : secretLists(*g)) std::fill(list->begin(), list->end(), false);
    std::fill(g->monologState.begin(), g->monologState.end(), -1);
    g->timeElapsed = 360.0f;
    g->timeSpend = 360.0f;
    g->tap = 180;
    g->hp = 10;
    g->LoadLevel("BeforeEnd");
  } else if (command == "MissAllSecret") {
    // At most the first 50 rows are marked, and fewer when the vector is shorter, since filling
    // past its end would be undefined. Rows from 50 on keep their state.
    const size_t rows = std::min<size_t>(50, g->levelCompletion.size());
    std::fill(g->levelCompletion.begin(), g->levelCompletion.begin() + rows, true);
    for (auto* list : secretLists(*g)) std::fill(list->begin(), list->end(), true);
    std::fill(g->monologState.begin(), g->monologState.end(), 1);
    g->LoadLevel("BeforeEnd");
  } else if (command == "X1" || command == "X2" || command == "X0.5" || command == "X4") {
    // The number after the X is the time scale: "X0.5" gives 0.5. The branch admits just four
    // texts, so stof has a number to read in each.
    Time::setTimeScale(std::stof(command.substr(1)));
  } else if (command == "DrawDragTutorial") {
    g->LoadLevel("DrawDrag");
  } else if (command == "DrawWash" || command == "SceneFly") {
    g->LoadLevel(command);
  } else if (command == "RainSnow") {
    SceneManager::LoadScene("RainSnow");
  } else if (command == RESET_COMMAND) {
    // The preferences are reset first, so the home scene loads after the reset.
    GlobalObject::ResetPreferences();
    SceneManager::LoadScene(HOME);
  }
}

void AutoTest::Replay() {
  SceneManager::LoadScene(SceneManager::activeSceneName());
}

void AutoTest::Next() {
  step(1);
}

void AutoTest::Previous() {
  step(-1);
}

// From row 5, Next tries row 6 and Previous row 4, going on in the same direction past rows
// without a scene. From a scene outside the table Previous starts at -1, which skips the search
// and ends in the log line. There is no wrapping round: past either end the active scene stays.
void AutoTest::step(int direction) {
  GlobalObject* g = GlobalObject::Instance();
  const std::string active = SceneManager::activeSceneName();
  const int rows = static_cast<int>(g->levels.size());
  const int at = g->levelIndexOf(active);
  // Outside the table, Next starts at its first row.
  int row = at < 0 ? (direction > 0 ? 0 : -1) : at + direction;
  // Rows whose scene this build does not have are passed over.
  while (row >= 0 && row < rows &&
         !SceneManager::sceneExists(g->levels[static_cast<size_t>(row)].name))
    row += direction;
  if (row < 0 || row >= rows) {
    log("AutoTest: no row ", direction > 0 ? "after" : "before", " the scene \"", active,
        "\" in the level table; staying");
    return;
  }
  SceneManager::LoadScene(g->levels[static_cast<size_t>(row)].name);
}

}  // namespace tess
