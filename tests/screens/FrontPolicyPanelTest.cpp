// The desktop build's policy panel: the desktop host shows it on a first launch with the whole
// policy in a box that scrolls; its Agree button gives the consent the start-up screen waits
// for, and it goes away; a stored consent shows none; Decline quits and stores nothing, so the
// next launch asks again.
#include "FrontTestSupport.h"
#include "platform/engine/Paths.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostStore.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "screens/PolicyPanel.h"

namespace tess::test {
namespace {

class FrontPolicyPanel : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    installFixture("Startup", "FrontStartup");
    addEmptyScenes({"HomeScene"});
    useDesktopHost();
  }

  // A desktop host with the panel, as the window build has it, on the same data folder.
  void useDesktopHost() {
    auto desktop = std::make_unique<DesktopHost>();
    desktop->setPolicyPresenter(PolicyPanel::presenter());
    NativeHost::setCurrent(std::move(desktop));
  }

  void openStartup() {
    SceneManager::LoadScene("Startup");
    engine().step();
  }
};

TEST_F(FrontPolicyPanel, AFirstLaunchShowsThePanelOverTheStartUpScreen) {
  openStartup();
  ASSERT_TRUE(shown("PolicyPanel"));
  EXPECT_EQ(label("PolicyPanel/Panel/Title"), tr("Policy.Title"));
  EXPECT_EQ(label("PolicyPanel/Panel/Text/Content"), tr("Policy.Text"));
  EXPECT_EQ(label("PolicyPanel/Panel/Agree/Label"), tr("Policy.Agree"));
  EXPECT_EQ(label("PolicyPanel/Panel/Decline/Label"), tr("Policy.Decline"));
  EXPECT_EQ(object("PolicyPanel")->GetComponent<Canvas>()->effectiveSortingOrder(),
            PolicyPanel::SORTING_ORDER);
  seconds(5.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Startup");
  EXPECT_FALSE(shown("Startup/Canvas/Logo"));
}

TEST_F(FrontPolicyPanel, AgreeGivesTheConsentRemovesThePanelAndTheGameGoesOn) {
  openStartup();
  click("PolicyPanel/Panel/Agree");
  engine().step();
  EXPECT_EQ(object("PolicyPanel"), nullptr);
  EXPECT_EQ(events("host_answer").back()["message"], "onNativePolicyDidAgree");
  EXPECT_TRUE(shown("Startup/Canvas/Logo"));
  EXPECT_GE(untilScene("HomeScene", 3.0f), 0.0f);
  EXPECT_EQ(linesWith("Privacy policy agreed").size(), 1u);
}

TEST_F(FrontPolicyPanel, TheConsentIsKeptSoTheNextFirstLaunchShowsNoPanel) {
  openStartup();
  click("PolicyPanel/Panel/Agree");
  ASSERT_GE(untilScene("HomeScene", 3.0f), 0.0f);
  // "FirstLaunch" is still "yes" (the introduction was not played), but the host remembers.
  relaunch();
  useDesktopHost();
  openStartup();
  EXPECT_EQ(object("PolicyPanel"), nullptr);
  EXPECT_GE(untilScene("HomeScene", 3.0f), 0.0f);
}

// The text is longer than its box: the wheel over it brings up its last lines, and no further.
TEST_F(FrontPolicyPanel, TheWholePolicyScrollsIntoViewAndStopsAtItsEnd) {
  openStartup();
  auto* view = object("PolicyPanel/Panel/Text")->GetComponent<ScrollRect>();
  ASSERT_NE(view, nullptr);
  const Rect box = RectTransform::screenRectOf(view->gameObject());
  ASSERT_GT(view->scrollRange().y, 0.0f) << "the policy fits its box: nothing to scroll";
  EXPECT_TRUE(shown("PolicyPanel/Panel/Scroll")) << "the line asks to scroll";
  for (int turn = 0; turn < 60; ++turn) {
    Input::pushEvent({InputEvent::Kind::MouseMove, 0, box.center()});
    Input::pushEvent({InputEvent::Kind::MouseWheel, 0, box.center(), {0.0f, -1.0f}});
    engine().step();
  }
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1.0f);
  const Rect text = RectTransform::screenRectOf(*object("PolicyPanel/Panel/Text/Content"));
  EXPECT_NEAR(text.y, box.y, 0.5f) << "the text's end stands at the box's bottom";
  EXPECT_FALSE(shown("PolicyPanel/Panel/Scroll")) << "read to its end: nothing more to scroll";
}

TEST_F(FrontPolicyPanel, DeclineQuitsWithoutConsentAndTheNextLaunchAsksAgain) {
  openStartup();
  click("PolicyPanel/Panel/Decline");
  engine().step();
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(object("PolicyPanel"), nullptr);
  EXPECT_TRUE(events("host_answer").empty()) << "no consent reached the game";
  EXPECT_EQ(linesWith("Privacy policy declined").size(), 1u);
  EXPECT_FALSE(HostStore(Paths::persistentDataDir() / DesktopHost::STORE_FILE).policyAgreed());
  EXPECT_EQ(SceneManager::activeSceneName(), "Startup");

  relaunch();
  useDesktopHost();
  openStartup();
  EXPECT_TRUE(shown("PolicyPanel"));
  click("PolicyPanel/Panel/Agree");
  EXPECT_GE(untilScene("HomeScene", 3.0f), 0.0f);
}

}  // namespace
}  // namespace tess::test
