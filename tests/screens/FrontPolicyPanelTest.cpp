// The desktop build's policy panel: the desktop host shows it on a first launch, its Agree button
// gives the consent the start-up screen waits for, and it goes away; a stored consent shows none.
#include "FrontTestSupport.h"
#include "platform/host/DesktopHost.h"
#include "platform/ui/Canvas.h"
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
  EXPECT_EQ(label("PolicyPanel/Panel/Agree/Label"), tr("Policy.Agree"));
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

}  // namespace
}  // namespace tess::test
