// Listeners bound in scene data call the registered method of the target's component with the
// control's value (or the listener's own argument); localized texts follow the language.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tess {
namespace {

using namespace ui_test;

// The path has to name an object in the loaded scene, because the result of find is dereferenced
// directly. The centre is in screen pixels, which is what mouseClick takes.
glm::vec2 centreOf(FixtureRun& run, const std::string& path) {
  return RectTransform::screenRectOf(*run.find(path)).center();
}

TEST(DataBoundListeners, AButtonCallsEachListenerWithItsOwnArgument) {
  FixtureRun run;
  ASSERT_EQ(SceneManager::activeSceneName(), "UiFixture");
  run.engine().step();
  mouseClick(run.engine(), centreOf(run, "Canvas/Pause"));
  // Comparing the whole list checks the order of the two listeners and that nothing else was
  // called.
  EXPECT_EQ(UiProbe::calls(), (std::vector<std::string>{"OnClicked", "OnNamed pause"}));
}

TEST(DataBoundListeners, ControlsPassTheirValue) {
  FixtureRun run;
  run.engine().step();
  auto* slider = run.find("Canvas/Volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value, 1.0f) << "a value of 3 in the data is kept in range";
  EXPECT_TRUE(UiProbe::calls().empty()) << "loading does not call listeners";

  const Rect volume = RectTransform::screenRectOf(*run.find("Canvas/Volume"));
  // The point is measured from the slider's screen rectangle, a quarter of its width from the left
  // edge, so the expected 0.25 holds at any canvas scale.
  mouseClick(run.engine(), {volume.x + volume.width * 0.25f, volume.center().y});
  mouseClick(run.engine(), centreOf(run, "Canvas/Music"));
  auto* dropdown = run.find("Canvas/Language")->GetComponent<Dropdown>();
  // This first click opens the list. Its items can be looked up only after that, so the assertion
  // comes before child(1), the second option, is read.
  mouseClick(run.engine(), centreOf(run, "Canvas/Language"));
  ASSERT_TRUE(dropdown->isExpanded());
  mouseClick(run.engine(), RectTransform::screenRectOf(*dropdown->list()->child(1)).center());

  EXPECT_EQ(UiProbe::calls(),
            (std::vector<std::string>{"OnVolume 0.25", "OnSwitch false", "OnPick 1"}));
  EXPECT_EQ(run.find("Canvas/Language/Label")->GetComponent<Text>()->text, "zh-TW");
}

TEST(LocalizedTexts, ShowTheKeyInTheCurrentLanguageAndFollowChanges) {
  FixtureRun run;
  run.engine().step();
  auto* title = run.find("Canvas/Title")->GetComponent<Text>();
  // A label standing in the world reads its key the same way.
  auto* sign = run.find("Sign")->GetComponent<TextMesh>();
  EXPECT_EQ(title->text, "Good morning");
  EXPECT_EQ(sign->text, "Good morning");
  LocalisationService::instance().ChangeLanguage("zh-CN");
  // The texts are read again only after another frame has run with the new language.
  run.engine().step();
  EXPECT_EQ(title->text, "早上好");
  EXPECT_EQ(sign->text, "早上好");
}

TEST(LocalizedTexts, AreSetAgainWhenEnabled) {
  FixtureRun run;
  run.engine().step();
  GameObject* titleObject = run.find("Canvas/Title");
  auto* title = titleObject->GetComponent<Text>();
  // The text is overwritten while the object is hidden, and no frame runs after it is shown again.
  // The localized text therefore has to be put back during SetActive(true) itself.
  titleObject->SetActive(false);
  title->text = "changed while hidden";
  titleObject->SetActive(true);
  EXPECT_EQ(title->text, "Good morning");
}

}  // namespace
}  // namespace tess
