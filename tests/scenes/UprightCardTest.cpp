// A phone held sideways: over the shipped screens a touch platform whose screen is wider than
// tall shows the card asking to turn the phone upright, in the game's language, which takes every
// touch while the game stands still behind it (a level on its own pause screen, any other screen
// with game time and music stopped); upright again the card goes, a front-end screen goes on and
// a level waits on its pause screen. A desktop of any shape never shows it.
#include <gtest/gtest.h>

#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/host/NativeHost.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "play/GameButtons.h"
#include "screens/UprightCard.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

class UprightCardTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    startPlatformServices(engine());
    NativeHost::setCurrent(std::make_unique<RecordingHost>());
    Random::InitState(20270104);
    LocalisationService::instance().ChangeLanguage("en");
    GlobalObject::Instance();
    card = &engine().service<UprightCard>();
  }
  void TearDown() override {
    NativeHost::setCurrent(nullptr);
    FreshGameTest::TearDown();
    Screen::setSize(1080, 1920);
    Input::setPlatform(RuntimePlatform::Desktop);
  }

  void open(const std::string& name) {
    SceneManager::LoadScene(name);
    engine().runFrames(40);
    ASSERT_EQ(SceneManager::activeSceneName(), name);
  }

  static GameObject* find(const std::string& path) {
    Scene* scene = SceneManager::GetActiveScene();
    return scene != nullptr ? scene->Find(path) : nullptr;
  }
  static GameObject* cardObject() { return find("UprightCard"); }
  static std::string cardText(const std::string& part) {
    GameObject* o = find("UprightCard/Panel/" + part);
    Text* text = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
  }

  UprightCard* card = nullptr;
};

struct ShapeCase {
  RuntimePlatform platform;
  int width, height;
  bool card;
};

class UprightCardShapes : public UprightCardTest,
                          public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(UprightCardShapes, OnlyAPhoneHeldSidewaysIsAskedToTurn) {
  const ShapeCase& c = GetParam();
  Input::setPlatform(c.platform);
  open("HomeScene");
  Screen::setSize(c.width, c.height);
  engine().step();
  EXPECT_EQ(UprightCard::sideways(), c.card);
  EXPECT_EQ(card->shown(), c.card);
  EXPECT_EQ(cardObject() != nullptr, c.card);
  EXPECT_FLOAT_EQ(Time::timeScale(), c.card ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UprightCardShapes,
                         ::testing::Values(ShapeCase{RuntimePlatform::Android, 2400, 1080, true},
                                           ShapeCase{RuntimePlatform::IPhonePlayer, 2532, 1170,
                                                     true},
                                           ShapeCase{RuntimePlatform::Android, 1080, 2400, false},
                                           ShapeCase{RuntimePlatform::Android, 1080, 1080, false},
                                           ShapeCase{RuntimePlatform::Desktop, 1920, 1080, false}));

TEST_F(UprightCardTest, AFrontEndScreenStandsStillBehindTheCardAndGoesOnUpright) {
  Input::setPlatform(RuntimePlatform::Android);
  open("HomeScene");
  Screen::setSize(2400, 1080);
  engine().step();
  ASSERT_TRUE(card->shown());
  EXPECT_EQ(cardText("Title"), tr("Upright.Title"));
  EXPECT_EQ(cardText("Text"), tr("Upright.Text"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  // Every touch lands on the card: the home menu's Play button below it gets none.
  Input::pushEvent({InputEvent::Kind::FingerDown, 1, {1200.0f, 540.0f}});
  engine().step();
  EXPECT_TRUE(engine().service<EventSystem>().IsPointerOverGameObject());
  Input::pushEvent({InputEvent::Kind::FingerUp, 1, {1200.0f, 540.0f}});
  engine().step();
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
  // A scene load takes the card along; it comes back in the next frame.
  SceneManager::LoadScene("More");
  engine().runFrames(3);
  EXPECT_NE(cardObject(), nullptr);

  Screen::setSize(1080, 2400);
  engine().runFrames(2);
  EXPECT_FALSE(card->shown());
  EXPECT_EQ(cardObject(), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(UprightCardTest, ALevelPausesBehindTheCardAndWaitsOnItsPauseScreen) {
  Input::setPlatform(RuntimePlatform::IPhonePlayer);
  open("Kitchen");
  GameButtons* display = GameButtons::self.get();
  ASSERT_NE(display, nullptr);
  ASSERT_FALSE(GlobalObject::Instance()->isPaused);
  Screen::setSize(2532, 1170);
  engine().step();
  EXPECT_TRUE(card->shown());
  EXPECT_TRUE(GlobalObject::Instance()->isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  Screen::setSize(1170, 2532);
  engine().runFrames(2);
  EXPECT_FALSE(card->shown());
  // Upright again, the level waits for the player to resume it.
  EXPECT_TRUE(GlobalObject::Instance()->isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  ASSERT_NE(display->ResumeButton.get(), nullptr);
  EXPECT_TRUE(display->ResumeButton.get()->gameObject().activeInHierarchy());
}

TEST_F(UprightCardTest, TheCardSpeaksTheGamesLanguage) {
  Input::setPlatform(RuntimePlatform::Android);
  for (const char* code : {"en", "zh-CN", "zh-TW"}) {
    LocalisationService::instance().ChangeLanguage(code);
    open("HomeScene");
    Screen::setSize(2400, 1080);
    engine().step();
    const std::string title = cardText("Title");
    EXPECT_FALSE(title.empty()) << code;
    EXPECT_EQ(title, tr("Upright.Title")) << code;
    EXPECT_NE(title, "Upright.Title") << code << " has no text for the card";
    Screen::setSize(1080, 2400);
    engine().runFrames(2);
  }
}

}  // namespace
}  // namespace tess::test
