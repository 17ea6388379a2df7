// The memory pick shared by the levels that ask for an earlier drawing: the candidate under the
// touch, the right one winning, a wrong one losing at once through the reveal and then the
// game-over screen, and a decided pick that stops its frame step.
#include <string>
#include <vector>

#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "play/Difficulty.h"
#include "play/MemoryPick.h"
#include "support/SceneChainTestSupport.h"

namespace tess::test {
namespace {

// A pick of three cards: the card whose index is the stored variant of slot 4 is right.
struct CardPick : MemoryPick {
  // The position in this list is the variant number, so the order in which cards are added
  // matters.
  std::vector<Handle<GameObject>> cards;
  bool OnTap(const glm::vec3& touchPos) override {
    const int k = pickAt(cards, touchPos);
    // Refusing the touch makes the base report a wrong tap. A wrong card returns true further
    // down, because it decides the level.
    if (k == NO_PICK) return false;
    // With no drawing seen the stored variant is -1, which no card index can equal, so each card
    // then loses.
    if (k == drawnVariant(4)) {
      levelWon();
    } else {
      wrongPick();
    }
    return true;
  }
};

// Stands in for the scene's reveal: counts the FadeOut calls it gets.
struct RevealProbe : Behaviour {
  int fadeOuts = 0;
  // Only counts and never reports back, so a test has to call OnFadeOutEnd itself to finish the
  // reveal.
  void FadeOut() { ++fadeOuts; }
};

class MemoryPickTest : public SceneChainTest {
 protected:
  void SetUp() override {
    SceneChainTest::SetUp();
    // SetUp runs for each test, but a static local is initialised once, so the type is registered
    // a single time per process.
    static const bool registered = [] {
      TypeRegistry::global()
          .add<RevealProbe>("MemoryPickTestReveal")
          .method("FadeOut", &RevealProbe::FadeOut);
      return true;
    }();
    (void)registered;
    // The taps below use the mouse, which counts only under the desktop rule.
    Input::setPlatform(RuntimePlatform::Desktop);
    GameObject* eye = make("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.0f, 0.0f, -10.0f});
    // Half the view height is 5 units, so ten units fill 1920 pixels and one unit is 192.
    eye->AddComponent<Camera>()->orthographicSize = 5.0f;
    game().hp = 3;
    // -1 in each slot means no drawing was seen; a test that needs one sets slot 4 before building
    // the pick.
    game().drawState.assign(GlobalObject::DRAW_STATE_COUNT, -1);
  }

  // The pick with three 2x2 cards at x = -3, 0, 3 and, when asked, a reveal.
  CardPick* pick(bool withReveal = true) {
    // Starting in the middle leaves room both ways: a win stores 0.7 and a loss 0.4.
    prefs().SetFloat("Wash", 0.5f);
    GameObject* root = make("Wash");
    root->SetActive(false);
    root->AddComponent<Difficulty>()->key = "Wash";
    auto* p = root->AddComponent<CardPick>();
    for (int k = 0; k < 3; ++k) {
      GameObject* card = make("Card" + std::to_string(k), root);
      // The cards cover x from -4 to -2, -1 to 1 and 2 to 4, with a gap of one unit between
      // neighbours.
      card->transform().setPosition({-3.0f + 3.0f * static_cast<float>(k), 0.0f, 0.0f});
      card->AddComponent<BoxCollider2D>()->size = {2.0f, 2.0f};
      p->cards.push_back(card->handle());
    }
    if (withReveal) {
      GameObject* reveal = make("Reveal", root);
      reveal_ = reveal->AddComponent<RevealProbe>();
      p->fts = reveal->handle();
    }
    root->SetActive(true);
    run(1);
    return p;
  }

  // Taps the world point (x, y) with the mouse: down in one frame, up in the next.
  void tapWorld(float x, float y) {
    // Turns world units into pixels from the screen's middle: (0, 3.5) becomes (540, 1632).
    const glm::vec2 at{540.0f + x * 192.0f, 960.0f + y * 192.0f};
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, at});
    run(1);
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, at});
    run(1);
  }

  // Reads the saved preference, not the component, so it shows that the result was stored.
  float storedDifficulty() { return prefs().GetFloat("Wash"); }

  RevealProbe* reveal_ = nullptr;
};

TEST_F(MemoryPickTest, TheCardTheDrawingShowedWins) {
  game().drawState[4] = 2;
  CardPick* p = pick();
  tapWorld(3.0f, 0.0f);
  EXPECT_TRUE(p->_gameover);
  EXPECT_FLOAT_EQ(storedDifficulty(), 0.7f);
  EXPECT_EQ(events("level_won").size(), 1u);
  // A win leaves the reveal alone; only a wrong pick starts it.
  EXPECT_EQ(reveal_->fadeOuts, 0);
  EXPECT_TRUE(events("game_over").empty());
  EXPECT_TRUE(events("wrong_tap").empty());
}

TEST_F(MemoryPickTest, AWrongCardLosesAtOnceAndTheRevealsEndOpensTheGameOverScreen) {
  game().drawState[4] = 2;
  CardPick* p = pick();
  tapWorld(-3.0f, 0.0f);
  EXPECT_TRUE(p->_gameover);
  EXPECT_FLOAT_EQ(storedDifficulty(), 0.4f);
  EXPECT_EQ(events("level_lost").size(), 1u);
  EXPECT_TRUE(events("wrong_tap").empty()) << "a wrong pick is a decision, not a wrong tap";
  EXPECT_EQ(reveal_->fadeOuts, 1);
  EXPECT_TRUE(events("game_over").empty()) << "the game-over screen waits for the reveal";

  // Plays the part of the reveal's end. The game-over event must come from this call, with the
  // hearts down from 3 to 2.
  p->OnFadeOutEnd();
  const auto overs = events("game_over");
  ASSERT_EQ(overs.size(), 1u);
  EXPECT_EQ(overs[0]["type"], 0);
  EXPECT_EQ(overs[0]["hp"], 2);
}

TEST_F(MemoryPickTest, WithoutARevealAWrongPickOpensTheGameOverScreenAtOnce) {
  game().drawState[4] = 0;
  // The tap hits card 1 while card 0 is right, so the pick is wrong with nothing to wait for.
  pick(false);
  tapWorld(0.0f, 0.0f);
  EXPECT_EQ(events("game_over").size(), 1u);
  EXPECT_FALSE(linesWith("no reveal (fts) is wired").empty());
}

TEST_F(MemoryPickTest, ARevealThatCannotFadeInDoesNotHoldTheLevel) {
  game().drawState[4] = 0;
  CardPick* p = pick(false);
  // Replaced after start-up, which works because the reveal is looked up only when a pick goes
  // wrong. The object has no component with a FadeOut method.
  p->fts = make("NotAReveal", &p->gameObject())->handle();
  tapWorld(0.0f, 0.0f);
  EXPECT_EQ(events("game_over").size(), 1u);
  EXPECT_FALSE(linesWith("Wash/NotAReveal cannot fade in").empty());
}

TEST_F(MemoryPickTest, WithNoDrawingSeenEveryCardIsWrong) {
  CardPick* p = pick();
  // Card 0 is the telling choice: it would win if an unseen drawing were read as variant 0.
  tapWorld(-3.0f, 0.0f);
  EXPECT_TRUE(p->_gameover);
  EXPECT_EQ(events("level_lost").size(), 1u);
  EXPECT_TRUE(events("level_won").empty());
}

TEST_F(MemoryPickTest, ATouchBesideTheCardsOrOnAHiddenCardIsAWrongTap) {
  game().drawState[4] = 1;
  CardPick* p = pick();
  p->cards[1]->SetActive(false);
  tapWorld(0.0f, 3.5f);
  run(30);  // a wrong tap's shake takes the taps of the next 0.45 s
  tapWorld(0.0f, 0.0f);
  EXPECT_FALSE(p->_gameover);
  EXPECT_EQ(events("wrong_tap").size(), 2u);
  EXPECT_EQ(game().tap, 2);
}

TEST_F(MemoryPickTest, ADecidedPickStopsItsTimerAndTakesNoMoreTouches) {
  game().drawState[4] = 0;
  CardPick* p = pick();
  tapWorld(-3.0f, 0.0f);
  ASSERT_TRUE(p->_gameover);
  // Taken after the decision, so the thirty frames below must add nothing to it.
  const float elapsed = p->_timeElapsed;
  const int taps = game().tap;
  tapWorld(3.0f, 0.0f);
  tapWorld(0.0f, 4.0f);
  run(30);
  EXPECT_FLOAT_EQ(p->_timeElapsed, elapsed);
  // This pick stops its whole frame step, so late touches are neither counted nor reported as
  // wrong.
  EXPECT_EQ(game().tap, taps) << "touches after the decision are not counted";
  EXPECT_TRUE(events("wrong_tap").empty());
  EXPECT_EQ(events("level_won").size(), 1u);
}

TEST_F(MemoryPickTest, TheStoredVariantIsReadBySlot) {
  game().drawState = {0, 1, 2, -1, 5, 3, 1};
  EXPECT_EQ(MemoryPick::drawnVariant(4), 5);
  EXPECT_EQ(MemoryPick::drawnVariant(3), -1);
  // Slot 7 is one past the end of the seven values. It and a negative slot give -1, the same
  // answer as a drawing never seen.
  EXPECT_EQ(MemoryPick::drawnVariant(7), -1);
  EXPECT_EQ(MemoryPick::drawnVariant(-1), -1);
}

}  // namespace
}  // namespace tess::test
