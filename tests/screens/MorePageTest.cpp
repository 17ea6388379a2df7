// The More page played through its controls from its real scene: the cards of the built-in or
// the stored catalogue (a stored one that cannot be read falls back with one log line), the push
// of unopened games, swipes that slide one card or bump at the ends, a tap on a card or the open
// button handing the game's link to the host (never opened by the game), cancel and all games.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "screens/MoreItem.h"
#include "screens/MoreScene.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

// Drives the More page with mouse events and checks the cards, the stored preferences and the
// links passed to a recording host. Most tests open the page, let a few frames run, then drag or
// click at screen points worked out from the objects themselves. A catalogue is stored before the
// opening, since the page reads it as it starts. Preferences hold "yes" or "no" for each game and
// decide which card an opening centres. Push counters are static members of MoreScene, so they
// carry over from one opening to the next.
class MorePageTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    startPlatformServices(engine());
    auto host = std::make_unique<RecordingHost>();
    // The raw pointer is taken before the host is moved away, because ownership passes to
    // NativeHost. It serves for reading the calls during the test and must not be used after
    // TearDown.
    host_ = host.get();
    NativeHost::setCurrent(std::move(host));
    // A fixed seed makes the card chosen at random the same on every run.
    Random::InitState(6060);
    Input::setPlatform(RuntimePlatform::Desktop);
    LocalisationService::instance().ChangeLanguage("en");
    GlobalObject::Instance();
    // This counter is static and would otherwise carry the asks of an earlier test into this one.
    MoreScene::pushMoreCount = 0;
  }
  void TearDown() override {
    NativeHost::setCurrent(nullptr);
    FreshGameTest::TearDown();
  }

  // Steps are a fixed 1/60 s, so a number of frames stands for an exact game time: 15 frames are a
  // quarter second.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine().step(1.0f / 60.0f);
  }
  // Opens the page (again) and lets it start.
  MoreScene& open() {
    SceneManager::LoadScene(MoreScene::SCENE);
    run(3);
    EXPECT_EQ(SceneManager::activeSceneName(), MoreScene::SCENE);
    return page();
  }
  // Looks the page up on every call, so the helpers built on it keep working after the page has
  // been opened again.
  MoreScene& page() {
    return *AutomationScript::findInActiveScenes("MoreScene")->GetComponent<MoreScene>();
  }
  // Relies on _currentId being a valid index into itemArray; there is no bounds check.
  MoreItem& centred() { return *page().itemArray[static_cast<size_t>(page()._currentId)].get(); }
  // The names come in the order of the cards, so comparing the list checks the order as well.
  std::vector<std::string> cardNames() {
    std::vector<std::string> names;
    for (const auto& card : page().itemArray) names.push_back(card.get()->sName);
    return names;
  }
  float nodeX() { return page().itemsNode.get()->transform().position().x; }

  // The mouse goes down at one point, moves to another (held) and comes up there.
  void drag(glm::vec2 from, glm::vec2 to, int heldFrames = 2) {
    // Press, move and release fall in different frames, so the page sees a held drag. The whole
    // gesture takes heldFrames + 2 frames, which counts wherever a test measures an animation
    // afterwards.
    Input::pushEvent({InputEvent::Kind::MouseMove, 0, from});
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, from});
    run(1);
    Input::pushEvent({InputEvent::Kind::MouseMove, 0, to});
    run(heldFrames);
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, to});
    run(1);
  }
  // A tap is a drag that covers no distance, so it passes through the same input path as a swipe.
  void click(glm::vec2 at) { drag(at, at, 1); }
  glm::vec2 screenPointOf(GameObject& object) {
    std::string error;
    const auto point = AutomationScript::screenPointOf(object, error);
    EXPECT_TRUE(point.has_value()) << error;
    // A point that cannot be found is recorded as a failure and replaced by the origin, so the
    // test goes on without reading an empty optional.
    return point.value_or(glm::vec2(0.0f));
  }
  glm::vec2 screenPointOf(const std::string& path) {
    return screenPointOf(*AutomationScript::findInActiveScenes(path));
  }
  // Where the centred card stands on screen.
  glm::vec2 centre() { return screenPointOf(centred().gameObject()); }
  // Crosses the centred card from 150 pixels right of its centre to 150 left, held for 20 frames;
  // the page moves on to the next higher index.
  void swipeLeft() { drag(centre() + glm::vec2(150, 0), centre() - glm::vec2(150, 0), 20); }
  void swipeRight() { drag(centre() - glm::vec2(150, 0), centre() + glm::vec2(150, 0), 20); }

  // Lists every link asked for since the test began, oldest first, so later checks expect the
  // earlier links as well.
  std::vector<std::string> urlsAsked() {
    std::vector<std::string> urls;
    for (const HostCall& call : host_->callsTo("openURL"))
      urls.push_back(std::get<std::string>(call.args.at(0)));
    return urls;
  }

  RecordingHost* host_ = nullptr;
};

// In card order, so a name's position here is also its _currentId with the built-in catalogue.
const std::vector<std::string> BUILT_IN = {"More Alder",  "More Brine", "More Cobalt",
                                           "More Dapple", "More Eskar", "More Fennel",
                                           "More Gossan"};

TEST_F(MorePageTest, TheBuiltInCatalogueShowsSevenCardsWithTheCentredOneInFront) {
  MoreScene& p = open();
  EXPECT_EQ(cardNames(), BUILT_IN);
  EXPECT_EQ(p.title.get()->text, "More Games");
  EXPECT_EQ(p.tOk.get()->text, "Open");
  EXPECT_EQ(p.tAll.get()->text, "All Games");
  EXPECT_EQ(p.tCancel.get()->text, "Cancel");
  // The card keeps the key in sName and displays its translation, so the two are compared through
  // the localisation service.
  EXPECT_EQ(centred().title.get()->text, LocalisationService::instance().Get(centred().sName));
  EXPECT_FALSE(centred().script.get()->text.empty()) << "each card has a subtitle";
  // The centred card stands at the view's centre, enlarged and in front.
  EXPECT_NEAR(centred().transform().position().x, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(centred().transform().localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(centred().transform().position().z, -1.0f);
  EXPECT_EQ(MoreScene::maxPushCount, 2) << "a push count below 3 reads as 2";
}

// Seven openings must centre seven different games. Each centred one still reads "no" before the
// tap turns it to "yes", and the tap is what takes it out of the next opening's choice.
TEST_F(MorePageTest, OpeningsPushTheGamesNotOpenedYetUntilEveryOneWasOpened) {
  std::set<std::string> centredNames;
  for (int i = 0; i < 7; ++i) {
    open();
    const std::string name = centred().sName;
    EXPECT_EQ(prefs().GetString(name), "no") << "opening " << i << " centres an unopened game";
    // insert reports false for a name already seen, which catches a game being pushed twice.
    EXPECT_TRUE(centredNames.insert(name).second);
    click(centre());
    EXPECT_EQ(prefs().GetString(name), "yes") << "the tap opened it";
  }
  // The seventh tap leaves the switch on; it is the next opening that finds nothing unopened and
  // turns it off.
  EXPECT_EQ(prefs().GetString("More Enable Push"), "yes");
  open();
  EXPECT_EQ(prefs().GetString("More Enable Push"), "no") << "nothing left to push";
}

TEST_F(MorePageTest, ASwipeSlidesOneCardAndBumpsAtEitherEnd) {
  // Pushing off: the page centres a random card; walk to the first one.
  prefs().SetString("More Enable Push", "no");
  MoreScene& p = open();
  while (p._currentId > 0) swipeRight();
  // Measured at the first card as the reference for both the bump and the slide that follow.
  const float first = nodeX();

  swipeRight();  // the first card: a bump, and it stays
  // The bump needs time to swing back; the exact comparison below holds only once it has ended.
  run(20);
  EXPECT_EQ(p._currentId, 0);
  EXPECT_FLOAT_EQ(nodeX(), first);

  // One swipe, held long, slides exactly one card in a quarter second.
  drag(centre() + glm::vec2(150, 0), centre() - glm::vec2(300, 0), 3);
  // The index changes as soon as the slide is under way, while isAnimating still reports the
  // movement.
  EXPECT_EQ(p._currentId, 1);
  EXPECT_TRUE(p.isAnimating);
  // Sixteen frames are just over the quarter second, so the slide has ended wherever in the drag
  // it began.
  run(16);
  EXPECT_FALSE(p.isAnimating);
  // Neighbouring cards lie 9.6 units apart, and the row moves left to bring a higher index to the
  // centre.
  EXPECT_NEAR(nodeX(), first - 9.6f, 1e-4f);
  // Size and depth travel with the centre: the new card grows to 1.1 while the old one returns to
  // 1.0 and to depth 0.
  EXPECT_FLOAT_EQ(p.itemArray[1].get()->transform().localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(p.itemArray[0].get()->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(p.itemArray[0].get()->transform().position().z, 0.0f);

  while (p._currentId < 6) swipeLeft();
  run(20);
  const float last = nodeX();
  swipeLeft();  // the last card: a bump, and it stays
  // Three frames after the release the bump is still running, so the row is away from its resting
  // place; twenty frames later it must be back exactly.
  run(3);
  EXPECT_NE(nodeX(), last) << "the bump moves the cards a little";
  run(20);
  EXPECT_EQ(p._currentId, 6);
  EXPECT_FLOAT_EQ(nodeX(), last);
}

TEST_F(MorePageTest, ASwipeThatStartsAndEndsOnACardOpensNothing) {
  open();
  swipeLeft();
  run(20);
  EXPECT_TRUE(urlsAsked().empty());
  for (const std::string& name : BUILT_IN) {
    // Only what a tap opened reads "yes".
    EXPECT_NE(prefs().GetString(name), "yes") << name;
  }
}

TEST_F(MorePageTest, ATapOnTheCardOrTheOpenButtonHandsTheLinkToTheHost) {
  open();
  const std::string name = centred().sName;
  const std::string url = centred().url;
  // rfind with position 0 can match only at the start, so this is a test for the prefix.
  EXPECT_EQ(url.rfind("https://", 0), 0u);
  click(centre());
  EXPECT_EQ(urlsAsked(), std::vector<std::string>{url});
  EXPECT_EQ(prefs().GetString(name), "yes");
  EXPECT_FALSE(events("effect").empty());

  swipeLeft();
  run(20);
  // The link of the new card is read before the click, so the expected value does not depend on
  // what opening it changes.
  const std::string next = centred().url;
  click(screenPointOf("Canvas/Open"));
  EXPECT_EQ(urlsAsked(), (std::vector<std::string>{url, next}));
  EXPECT_EQ(prefs().GetString(centred().sName), "yes");
}

TEST_F(MorePageTest, AllGamesAsksTheHostAndCancelGoesHome) {
  open();
  click(screenPointOf("Canvas/All"));
  EXPECT_EQ(host_->callsTo("more").size(), 1u);
  click(screenPointOf("Canvas/Cancel"));
  // The button asks for a scene change, which needs a few frames before the home scene is the
  // active one.
  run(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "HomeScene");
}

TEST_F(MorePageTest, AStoredCatalogueReplacesTheBuiltInOne) {
  // Three rows give two cards, as the hidden one is left out. The last row has no script and the
  // list has an extra key, yet the catalogue is accepted. Its link is no reason to drop the card
  // either; it is judged only when the player opens it.
  MoreScene::jsonReady(R"json({"more": [
      {"image": "sprites/more_hollin.png", "name": "More Hollin", "script": "More Hollin Script",
       "status": "waiting", "url": "https://orvane.example/games/hollin"},
      {"image": "sprites/more_ivel", "name": "More Ivel", "script": "",
       "status": "hidden", "url": "https://orvane.example/games/ivel"},
      {"image": "sprites/more_brine.png", "name": "More Brine", "status": "ready",
       "url": "javascript:alert(1)"}],
    "pushCount": 5, "unknown": true
})json");
  MoreScene& p = open();
  EXPECT_EQ(cardNames(), (std::vector<std::string>{"More Hollin", "More Brine"}));
  // Counts of 3 or more are taken as they are, unlike the smaller ones that read as 2.
  EXPECT_EQ(MoreScene::maxPushCount, 5);
  EXPECT_TRUE(linesWith("is not used").empty());

  // Only "More Hollin" and "More Brine" read "no"; the pushed card is "waiting", so it counts as
  // opened once shown, and its open button sends the player to the studio's page.
  while (p._currentId != 0) swipeRight();
  EXPECT_EQ(p.tOk.get()->text, "Coming Soon");
  click(screenPointOf("Canvas/Open"));
  EXPECT_EQ(urlsAsked(), std::vector<std::string>{MoreScene::STUDIO_URL});

  // A link that is not http or https never reaches the host.
  swipeLeft();
  run(20);
  click(screenPointOf("Canvas/Open"));
  // Still the one link from the first card: the second click added nothing to the host's calls and
  // left a log line instead.
  EXPECT_EQ(urlsAsked().size(), 1u);
  EXPECT_FALSE(linesWith("Link refused").empty());
}

// label names the test case, json is the stored text, and why is a piece of the reason that the
// log line must contain.
struct BadCatalogue {
  const char* label;
  const char* json;
  const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCatalogue. Failures then show the label in place of raw bytes.
void PrintTo(const BadCatalogue& c, std::ostream* os) {
  *os << c.label;
}

class MoreBadCatalogueTest : public MorePageTest,
                             public ::testing::WithParamInterface<BadCatalogue> {};

TEST_P(MoreBadCatalogueTest, FallsBackToTheBuiltInCatalogueWithOneLine) {
  MoreScene::jsonReady(GetParam().json);
  open();
  EXPECT_EQ(cardNames(), BUILT_IN);
  const auto lines = linesWith("\"More Json\"");
  // Stops here unless there is exactly one line, which also keeps lines[0] below valid.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(GetParam().why), std::string::npos) << lines[0];
}

// The rows go from the outside in: text that does not parse, a wrong top level, a missing or wrong
// list, faulty fields in a row, and finally lists that are well formed but leave no card to show.
// The labels become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    More, MoreBadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"NotJson", "{\"more\": [", "not valid JSON"},
        BadCatalogue{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadCatalogue{"NoList", R"({"pushCount": 2})", "no \"more\""},
        BadCatalogue{"ListOfWrongType", R"({"more": {}, "pushCount": 2})", "not a list"},
        BadCatalogue{"NoPushCount", R"({"more": [{"image": "a", "name": "More Alder",
            "status": "ready", "url": "https://a.example"}]})",
                     "no \"pushCount\""},
        BadCatalogue{"RowWithoutUrl", R"({"more": [{"image": "a", "name": "More Alder",
            "status": "ready"}], "pushCount": 2})",
                     "no \"url\""},
        BadCatalogue{"NameOfWrongType", R"({"more": [{"image": "a", "name": 5,
            "status": "ready", "url": "https://a.example"}], "pushCount": 2})",
                     "\"name\" that is not a text"},
        BadCatalogue{"NoRow", R"({"more": [], "pushCount": 2})", "no row"},
        BadCatalogue{"EveryGameHidden", R"({"more": [{"image": "a", "name": "More Alder",
            "status": "hidden", "url": "https://a.example"}], "pushCount": 2})",
                     "shows no game"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MorePageTest, PushingIsAllowedOnEveryThirdAskWithTheBuiltInCount) {
  open();
  // maxPushCount is static and may hold another catalogue's value, so the page is opened first and
  // the count confirmed before the answers are read.
  ASSERT_EQ(MoreScene::maxPushCount, 2);
  std::vector<bool> answers;
  for (int i = 0; i < 6; ++i) answers.push_back(MoreScene::CanPush());
  // With a count of 2, two asks are refused and the third is granted, after which the counting
  // starts again.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
  prefs().SetString("More Enable Push", "no");
  // Four asks go past the third, which would have been granted with the switch on.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(MoreScene::CanPush());
}

// Everything is changed from its starting value first, so each check shows that the reset wrote
// it. No page is opened; the reset works on the preferences alone.
TEST_F(MorePageTest, TheResetForgetsTheOpenedGamesAndTheStoredCatalogue) {
  MoreScene::jsonReady("{}");
  prefs().SetString("More Alder", "yes");
  prefs().SetString("More Enable Push", "no");
  MoreScene::ResetPreferences();
  EXPECT_EQ(prefs().GetString("More Json"), "");
  EXPECT_EQ(prefs().GetString("More Alder"), "no");
  EXPECT_EQ(prefs().GetString("More Enable Push"), "yes");
  EXPECT_EQ(prefs().GetString("More Version"), "1.0.0");
}

}  // namespace
}  // namespace tess::test
