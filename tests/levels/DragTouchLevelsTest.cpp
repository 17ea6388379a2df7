// The drag and touch levels played from their real scenes: the right touches win and the chain
// moves on; a touch on nothing is a wrong tap; the memory picks lose at once on a wrong pick,
// play their reveal and open the game-over screen with one heart less; and the edge cases a
// player meets: the boy when no drawing was seen, the tutorial's arrow and its end, the hand out
// of reach, the drink that needs its seventh touch, and the hands' pictures that have to be
// caught four times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MorningSceneTest.h"
#include "levels/DragTouch.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "play/Progress.h"

namespace tess::test {
namespace {

// A screen point on bare wall in every scene of the family.
constexpr float BARE_X = 540.0f;
constexpr float BARE_Y = 1500.0f;

// One thing a player does: touch an object, wait, or touch the hands once they show a picture.
struct Move {
  // Tap uses path and Wait and Catch use n; the field a kind doesn't use keeps a harmless default.
  enum Kind { Tap, Wait, Catch } kind;
  const char* path = "";
  int n = 0;  // Wait: frames; Catch: the picture
};

Move tapOn(const char* path) {
  return {Move::Tap, path, 0};
}
Move waitFrames(int frames) {
  return {Move::Wait, "", frames};
}
// Carries no path, because play always touches SceneHands/Hands for a catch. The move only makes
// sense while SceneHands is open.
Move catchPicture(int id) {
  return {Move::Catch, "", id};
}

// One winning run through one level. The scene name also serves as the key for the level's row,
// its events and its stored difficulty.
struct LevelCase {
  const char* name;
  const char* scene;
  // The slot indexes drawState, and the variant decides the right answer: with slot 4 and variant
  // 3 the dish to touch is Dish3, and in slot 0 variant 1 means the boy and 0 the girl.
  int slot, variant;  // the drawing this run has seen (slot -1: none)
  std::vector<Move> win;
  const char* nextRow;  // the row the win leads to
  // May name a row without a scene of its own; the test then looks for the logged line about it
  // instead of the open scene.
  const char* again;    // touched again after the win
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << c.name;
}

// Builds the table on the first call and hands out the same one afterwards. A slot is given only
// where the drawing decides the answer. Grasp first waits 150 frames for the hand to come within
// reach, Cry2 needs its seven touches, and the hands have to be caught four times at picture 1.
const std::vector<LevelCase>& levelCases() {
  static const std::vector<LevelCase> cases = {
      {"Drag0Boy",
       "SceneDrag0",
       0,
       1,
       {tapOn("SceneDrag0/Easel/Boy")},
       "SceneDrag1",
       "SceneDrag0/Easel/Boy"},
      {"Drag0Girl",
       "SceneDrag0",
       0,
       0,
       {tapOn("SceneDrag0/Easel/Girl")},
       "SceneDrag1",
       "SceneDrag0/Easel/Girl"},
      {"Drag0WithoutItsDrawingTheBoy",
       "SceneDrag0",
       -1,
       -1,
       {tapOn("SceneDrag0/Easel/Boy")},
       "SceneDrag1",
       "SceneDrag0/Easel/Boy"},
      {"Drag1",
       "SceneDrag1",
       -1,
       -1,
       {tapOn("SceneDrag1/Easel/Boy")},
       "SceneSnuggle",
       "SceneDrag1/Easel/Boy"},
      {"Snuggle",
       "SceneSnuggle",
       -1,
       -1,
       {tapOn("SceneSnuggle/Easel/TouchArea")},
       "Grasp",
       "SceneSnuggle/Easel/Girl"},
      {"Grasp",
       "Grasp",
       -1,
       -1,
       {waitFrames(150), tapOn("Grasp/HisHand")},
       "Text",
       "Grasp/HerHand"},
      {"Cry", "Cry", -1, -1, {tapOn("Cry/TearDrop")}, "Cry2", "Cry/TearDrop"},
      {"Cry2",
       "Cry2",
       -1,
       -1,
       {tapOn("Cry2/Pouch"), tapOn("Cry2/Pouch"), tapOn("Cry2/Pouch"), tapOn("Cry2/Pouch"),
        tapOn("Cry2/Pouch"), tapOn("Cry2/Pouch"), tapOn("Cry2/Pouch")},
       "Text",
       "Cry2/Pouch"},
      {"Wash", "Wash", 4, 3, {tapOn("Wash/Dish3")}, "Clothing", "Wash/Dish3"},
      {"Clothing",
       "Clothing",
       5,
       2,
       {tapOn("Clothing/Clothes2")},
       "DrawHands",
       "Clothing/Clothes2"},
      {"Hands",
       "SceneHands",
       6,
       1,
       {catchPicture(1), catchPicture(1), catchPicture(1), catchPicture(1)},
       "SceneFly",
       "SceneHands/Hands"},
  };
  return cases;
}

// Shared by every suite below: it opens a scene with a chosen memory of drawings, plays lists of
// moves, and sends touches with exact frame timing where tap would hide the steps between.
class DragTouchTest : public MorningSceneTest {
 protected:
  // Opens the scene as its row in a run that has seen this drawing (slot -1: none).
  void openSeen(const std::string& scene, int slot, int variant, bool tutorial = false) {
    // Forgets every drawing before one is set, so a case sees only the variant it names. Other
    // state, such as hearts and flowers, is left as the test prepared it.
    game().drawState.assign(GlobalObject::DRAW_STATE_COUNT, -1);
    // A negative slot must not reach the cast, where it would become a huge index. A valid slot
    // with variant -1 also ends up as no drawing seen.
    if (slot >= 0) game().drawState[static_cast<std::size_t>(slot)] = variant;
    // No picture piece seen yet, as in a run dealt by the home menu: the picture row stays out.
    game().pictureState.assign(game().pictureState.size(), false);
    // Comes last, so that the scene starts with the state set above already in place.
    open(scene, tutorial);
  }
  void play(const std::vector<Move>& moves) {
    for (const Move& m : moves) {
      switch (m.kind) {
        case Move::Tap:
          tap(m.path);
          break;
        case Move::Wait:
          run(m.n);
          break;
        case Move::Catch:
          // Waits for a fresh showing before every catch, so four catches of the same picture need
          // four separate showings.
          waitForPicture(m.n);
          tap("SceneHands/Hands");
          break;
      }
    }
  }
  // Gives null once the scene's root is gone, which the winning test relies on for levels that
  // leave their scene by themselves.
  LevelController* level(const std::string& scene) {
    GameObject* root = find(scene);
    return root != nullptr ? root->GetComponent<LevelController>() : nullptr;
  }
  // Looks the component up anew on each call, so no pointer outlives its scene. It does not check
  // for null, so SceneHands must be open.
  Hands* hands() { return find("SceneHands")->GetComponent<Hands>(); }
  // Steps until the hands have just turned to this picture, then two frames more.
  void waitForPicture(int id) {
    // If the picture is already up, its remaining time is unknown and a touch could land just
    // after it changes. The first loop therefore waits that showing out and the second waits for
    // the next one. Each stops after 600 frames, so a stuck animation ends in a failed check and
    // not in an endless loop.
    for (int i = 0; i < 600 && hands()->_currentSpriteID == id; ++i) run(1);
    for (int i = 0; i < 600 && hands()->_currentSpriteID != id; ++i) run(1);
    // A failure here leaves only this helper; the calling test carries on with its next line.
    ASSERT_EQ(hands()->_currentSpriteID, id);
    run(2);
  }
  // Gives up silently after the given number of frames, so callers check the active scene
  // themselves afterwards.
  void runUntilScene(const std::string& scene, int frames = 600) {
    for (int i = 0; i < frames && SceneManager::activeSceneName() != scene; ++i) run(1);
  }
  // A quick touch: pressed in one frame, released in the next.
  void press(const std::string& path) {
    GameObject* target = find(path);
    ASSERT_NE(target, nullptr) << path;
    std::string error;
    const auto point = AutomationScript::screenPointOf(*target, error);
    ASSERT_TRUE(point.has_value()) << error;
    pressAt(point->x, point->y);
  }
  void pressAt(float x, float y) {
    // The event is queued first and the next frame handles it. Press and release go into separate
    // frames, so the level gets a frame in which the touch is down.
    Input::pushEvent({InputEvent::Kind::MouseDown, 0, {x, y}});
    run(1);
    Input::pushEvent({InputEvent::Kind::MouseUp, 0, {x, y}});
    run(1);
  }
  float storedDifficulty(const std::string& scene) {
    return PreferenceStore::instance().GetFloat(scene);
  }
};

class DragTouchLevelTest : public DragTouchTest, public ::testing::WithParamInterface<LevelCase> {};

// Plays each case's winning moves, checks the one win event and the raised difficulty, then
// follows the chain to the next row.
TEST_P(DragTouchLevelTest, TheRightTouchesWinAndTheChainReachesTheNextRow) {
  const LevelCase& c = GetParam();
  openSeen(c.scene, c.slot, c.variant);
  // Looked up before the moves, and compared at the end with the current row to show that the
  // chain has moved on from it.
  const int row = rowOf(c.scene);
  play(c.win);
  // The levels that end the scene themselves may be gone already.
  if (LevelController* l = level(c.scene)) {
    EXPECT_TRUE(l->_gameover);
  }
  EXPECT_EQ(wrongTaps(), 0);
  const auto won = events("level_won");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0]["scene"], c.scene);
  EXPECT_EQ(won[0]["row"], row);
  EXPECT_TRUE(events("level_lost").empty());
  EXPECT_GT(storedDifficulty(c.scene), 0.0f) << "the win raises the difficulty";

  // Only touched while the scene is still open, since the path would not be found in the next one.
  // It shows that another touch after the win does not stop the chain.
  if (SceneManager::activeSceneName() == c.scene) tap(c.again);
  runUntilScene(c.nextRow);
  EXPECT_TRUE(game().levelCompletion[static_cast<std::size_t>(row)]);
  EXPECT_NE(game().currentLevelID(), row);
  EXPECT_TRUE(events("game_over").empty());
  // A row whose scene exists has to be open by now. For the others the proof that the chain got
  // there is the logged line that names the missing scene, such as the one for \"Text\".
  if (SceneManager::sceneExists(c.nextRow)) {
    EXPECT_EQ(SceneManager::activeSceneName(), c.nextRow);
  } else {
    EXPECT_FALSE(linesWith(std::string("\"") + c.nextRow + "\", which does not exist").empty());
  }
}

// Runs over the same cases as the winning test, so each level is also shown to survive touches
// that miss.
TEST_P(DragTouchLevelTest, ATouchOnNothingIsAWrongTapThatChangesNothingElse) {
  const LevelCase& c = GetParam();
  openSeen(c.scene, c.slot, c.variant);
  tapAt(BARE_X, BARE_Y);
  // A second bare spot at 480, 1540, so the count of two comes from two different places.
  tapAt(BARE_X - 60.0f, BARE_Y + 40.0f);
  EXPECT_EQ(game().tap, 2);
  EXPECT_EQ(wrongTaps(), 2);
  EXPECT_FALSE(level(c.scene)->_gameover);
  // Leaves 120 frames for a delayed win, loss or scene change to show itself before the checks.
  run(120);
  EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
  EXPECT_TRUE(events("level_won").empty());
  EXPECT_TRUE(events("level_lost").empty());
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(DragTouch, DragTouchLevelTest, ::testing::ValuesIn(levelCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The wrong-pick loss ----------------------------------------------------------------------

struct PickCase {
  const char* name;
  const char* scene;
  int slot, variant;
  // Must hold at least one move. The last is the losing one and those before it must be right
  // picks, or the level would be lost too early.
  std::vector<Move> wrong;
  bool alsoWrongTap;  // the losing touch also counts as a wrong tap
};

void PrintTo(const PickCase& c, std::ostream* out) {
  *out << c.name;
}

// The cases without a drawing show that a level still has wrong answers when nothing was seen: in
// SceneDrag0 the girl loses, because the boy is right then. HandsAfterThreeRight shows that three
// right catches give no protection: the fourth, on the other picture, still loses.
const std::vector<PickCase>& pickCases() {
  static const std::vector<PickCase> cases = {
      {"Drag0", "SceneDrag0", 0, 1, {tapOn("SceneDrag0/Easel/Girl")}, false},
      {"Drag0WithoutItsDrawing", "SceneDrag0", -1, -1, {tapOn("SceneDrag0/Easel/Girl")}, false},
      {"Wash", "Wash", 4, 3, {tapOn("Wash/Dish5")}, false},
      {"WashWithoutItsDrawing", "Wash", -1, -1, {tapOn("Wash/Dish0")}, false},
      {"Clothing", "Clothing", 5, 2, {tapOn("Clothing/Clothes0")}, false},
      {"ClothingWithoutItsDrawing", "Clothing", -1, -1, {tapOn("Clothing/Clothes3")}, false},
      {"Hands", "SceneHands", 6, 1, {catchPicture(0)}, true},
      {"HandsWithoutItsDrawing", "SceneHands", -1, -1, {catchPicture(1)}, true},
      {"HandsAfterThreeRight",
       "SceneHands",
       6,
       0,
       {catchPicture(0), catchPicture(0), catchPicture(0), catchPicture(1)},
       true},
  };
  return cases;
}

class WrongPickTest : public DragTouchTest, public ::testing::WithParamInterface<PickCase> {};

// Follows one loss step by step: the frame of the press, the standing reveal, the ignored touch
// during it, and the game-over screen.
TEST_P(WrongPickTest, AWrongPickLosesAtOnceThroughTheRevealToTheGameOverScreen) {
  const PickCase& c = GetParam();
  // A known start above zero, so the loss has room to lower it: 0.5 becomes 0.4 in the check
  // below.
  prefs().SetFloat(c.scene, 0.5f);
  openSeen(c.scene, c.slot, c.variant);
  // Set after the scene has opened, so the game-over event must report exactly one less, 2.
  game().hp = 3;
  // The losing touch: press, then watch the reveal.
  std::vector<Move> before(c.wrong.begin(), c.wrong.end() - 1);
  // Plays everything but the losing move; this is empty for the cases with a single move.
  play(before);
  const Move last = c.wrong.back();
  // The losing move is not sent through play, because the checks have to run after the very first
  // frame of the touch.
  if (last.kind == Move::Catch) waitForPicture(last.n);
  const char* path = last.kind == Move::Catch ? "SceneHands/Hands" : last.path;
  GameObject* target = find(path);
  ASSERT_NE(target, nullptr);
  std::string error;
  const auto point = AutomationScript::screenPointOf(*target, error);
  ASSERT_TRUE(point.has_value()) << error;
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {point->x, point->y}});
  run(1);
  // Only queued here. The checks that follow still see the level as the press alone left it, and
  // the release is handled by the first frame of the next run.
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {point->x, point->y}});

  EXPECT_TRUE(level(c.scene)->_gameover);
  EXPECT_EQ(events("level_lost").size(), 1u);
  EXPECT_TRUE(events("level_won").empty());
  EXPECT_FLOAT_EQ(storedDifficulty(c.scene), 0.4f);
  EXPECT_EQ(wrongTaps(), c.alsoWrongTap ? 1 : 0);
  EXPECT_TRUE(events("game_over").empty()) << "the reveal plays first";
  run(2);
  // Frames go on while scaled time stands at zero, so the fade checked below must advance without
  // it.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the game stands still while the reveal plays";
  GameObject* veil = find("Reveal/Veil");
  ASSERT_NE(veil, nullptr);
  EXPECT_TRUE(veil->GetComponent<SpriteRenderer>()->enabled());
  // The reveal shows the drawing the earlier level showed, on its sheet, so the player learns it;
  // without a drawing this run it shows none.
  GameObject* drawing = find("Reveal/Drawing");
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->activeSelf(), c.variant >= 0);
  EXPECT_EQ(find("Reveal/Sheet")->activeSelf(), c.variant >= 0);
  // The sprite is compared with the one MemoryPick names for this slot and variant, so a reveal of
  // some other drawing fails. The fade is then seen at two moments, early on and 70 frames later.
  if (c.variant >= 0) {
    const auto* shown = drawing->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(shown->enabled());
    EXPECT_EQ(shown->sprite, Resources::Load<Sprite>(MemoryPick::drawingSprite(c.slot, c.variant)))
        << "the variant that was drawn";
    EXPECT_LT(shown->color.a, 1.0f) << "fading in";
    run(70);
    EXPECT_GT(shown->color.a, 0.9f) << "then fully shown";
  }

  // Touches during the reveal are neither counted nor answered.
  const int taps = game().tap;
  // Bare wall would count as a tap in a running level, so an unchanged count shows that the reveal
  // swallows the touch.
  tapAt(BARE_X, BARE_Y);
  EXPECT_EQ(game().tap, taps);

  runUntilScene("GameOver", 240);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameOver");
  const auto overs = events("game_over");
  ASSERT_EQ(overs.size(), 1u);
  EXPECT_EQ(overs[0]["type"], 0);
  EXPECT_EQ(overs[0]["hp"], 2);
  // The time scale has to be back at one by now, or the game-over screen would inherit the
  // standstill.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(DragTouch, WrongPickTest, ::testing::ValuesIn(pickCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Edge cases of single levels --------------------------------------------------------------

using Drag0Test = DragTouchTest;

// Goes through the tutorial's arrows for each memory of the drawing, then makes the right pick
// with the tutorial on.
TEST_F(Drag0Test, TheTutorialPointsAtTheDrawnFigureAndEndsWithTheFirstRightPick) {
  struct Case {
    int variant;
    bool tutorial;
    bool arrowGirl, arrowBoy;
  };
  // Variant 0 points at the girl and 1 at the boy. With -1 the arrow goes to the boy, matching the
  // pick that wins when nothing was seen. The last case has the tutorial off, so neither arrow
  // shows.
  for (const Case& c : {Case{0, true, true, false}, Case{1, true, false, true},
                        Case{-1, true, false, true}, Case{0, false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant << " tutorial " << c.tutorial);
    openSeen("SceneDrag0", 0, c.variant, c.tutorial);
    EXPECT_EQ(find("SceneDrag0/Easel/Arrows/ArrowGirl")->activeInHierarchy(), c.arrowGirl);
    EXPECT_EQ(find("SceneDrag0/Easel/Arrows/ArrowBoy")->activeInHierarchy(), c.arrowBoy);
    GameObject* text = find("TutorialCanvas/Text");
    EXPECT_EQ(text->activeSelf(), c.tutorial);
    // Checked in every case, since the line is filled in even while the text object is hidden.
    EXPECT_EQ(text->GetComponent<Text>()->text, tr("Tutorial.Text2"));
  }

  // Opened afresh with variant 0, which makes the girl the right pick.
  openSeen("SceneDrag0", 0, 0, true);
  const int hp = game().hp;
  tap("SceneDrag0/Easel/Girl");
  EXPECT_FALSE(game().tutorialOn) << "the tutorial is over for the rest of the game";
  EXPECT_EQ(game().hp, hp) << "the sound of a heart, but no heart";
  ASSERT_FALSE(events("effect").empty());
  EXPECT_EQ(events("effect").back()["name"], "AddLife");
  EXPECT_TRUE(animator("SceneDrag0")->GetBool("Choose"));
}

// The counterpart of the tutorial's end: the same kind of win, but without the AddLife effect.
TEST_F(Drag0Test, ARightPickWithoutTheTutorialPlaysNoSound) {
  openSeen("SceneDrag0", 0, 1, false);
  tap("SceneDrag0/Easel/Boy");
  EXPECT_TRUE(level("SceneDrag0")->_gameover);
  EXPECT_TRUE(events("effect").empty());
  EXPECT_FALSE(game().tutorialOn);
}

TEST_F(Drag0Test, ADecidedPickStopsItsTimerAndTakesNoTouches) {
  openSeen("SceneDrag0", 0, 1);
  // Uses the two-frame press so that the level can be looked at before it moves on.
  press("SceneDrag0/Easel/Boy");
  LevelController* l = level("SceneDrag0");
  ASSERT_TRUE(l->_gameover);
  const float elapsed = l->_timeElapsed;
  const int taps = game().tap;
  // Neither touch may have an effect: the first would otherwise be a wrong tap, and the second
  // would be a losing pick, as variant 1 makes the boy right. They take four frames together,
  // during which the timer must not advance.
  pressAt(BARE_X, BARE_Y);
  press("SceneDrag0/Easel/Girl");
  EXPECT_FLOAT_EQ(l->_timeElapsed, elapsed);
  EXPECT_EQ(game().tap, taps);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_TRUE(events("level_lost").empty());
}

using GraspTest = DragTouchTest;

TEST_F(GraspTest, HisHandOutOfReachIsAWrongTap) {
  openSeen("Grasp", -1, -1);
  auto* outline = find("Grasp/HisHand")->GetComponent<PolygonCollider2D>();
  ASSERT_NE(outline, nullptr);
  // The hand's outline starts switched off, and that is what makes a touch on it miss until the
  // hand has come close.
  EXPECT_FALSE(outline->enabled());
  // Held still where it is, so the touch lands on it while it is still out of reach.
  animator("Grasp")->speed = 0.0f;
  tap("Grasp/HisHand");
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FALSE(level("Grasp")->_gameover);
  EXPECT_FALSE(animator("Grasp")->GetBool("Grasp"));
  animator("Grasp")->speed = 1.0f;
  // The same wait as in the winning case, after the animation has been set going again.
  run(150);
  EXPECT_TRUE(outline->enabled()) << "within reach, the hand can be taken";
}

using CryTest = DragTouchTest;

TEST_F(CryTest, TheTearVanishesAndTheLevelEndsAtOnce) {
  openSeen("Cry", -1, -1);
  GameObject* tear = find("Cry/TearDrop");
  // Worked out before the press, because the tear is hidden by the time of the release, which uses
  // the same point.
  const auto point = [&] {
    std::string error;
    return *AutomationScript::screenPointOf(*tear, error);
  }();
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {point.x, point.y}});
  run(1);
  EXPECT_FALSE(tear->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(level("Cry")->_gameover);
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {point.x, point.y}});
  // A limit of 60 frames instead of the usual 600, so a level that lingers after the touch fails.
  runUntilScene("Cry2", 60);
  EXPECT_EQ(SceneManager::activeSceneName(), "Cry2");
}

using Cry2Test = DragTouchTest;

TEST_F(Cry2Test, SixTouchesSqueezeItAndTheSeventhFinishesIt) {
  openSeen("Cry2", -1, -1);
  auto* cry = find("Cry2")->GetComponent<Cry2>();
  Animator* anim = animator("Cry2");
  ASSERT_EQ(anim->currentStateName(), Cry2::SQUEEZE_STATE) << "the opening is over";
  EXPECT_FLOAT_EQ(anim->speed, 0.0f) << "without touches the squeeze stands still";

  GameObject* drink = find("Cry2/Pouch/Drink");
  // The drink's height stands for what is left in the pouch, so each sip shows as a smaller
  // vertical scale.
  const float full = drink->transform().localScale().y;
  tap("Cry2/Pouch");
  const float afterOne = drink->transform().localScale().y;
  EXPECT_LT(afterOne, full) << "a touch drinks some";
  run(60);
  EXPECT_FLOAT_EQ(drink->transform().localScale().y, afterOne) << "and nothing more without one";
  for (int i = 0; i < 5; ++i) tap("Cry2/Pouch");
  // The counter is already below zero after six touches in all, yet the level is not won; the win
  // comes with the next touch.
  EXPECT_EQ(cry->count, -1);
  EXPECT_FALSE(cry->_gameover);
  EXPECT_FALSE(anim->GetBool("Done"));
  EXPECT_LT(drink->transform().localScale().y, afterOne);

  tap("Cry2/Pouch");
  EXPECT_TRUE(cry->_gameover);
  EXPECT_TRUE(anim->GetBool("Done"));
  EXPECT_EQ(wrongTaps(), 0);
}

// Checks the speed one frame at a time, so it sends press and release itself and runs a single
// frame after each.
TEST_F(Cry2Test, ATouchAddsSpeedThatRunsDownFrameByFrame) {
  openSeen("Cry2", -1, -1);
  auto* cry = find("Cry2")->GetComponent<Cry2>();
  Animator* anim = animator("Cry2");
  GameObject* pouch = find("Cry2/Pouch");
  std::string error;
  const auto point = *AutomationScript::screenPointOf(*pouch, error);
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {point.x, point.y}});
  run(1);
  // 0 + 2.5 for the touch, 0.15 less for the frame.
  EXPECT_NEAR(cry->_speed, 2.35f, 1e-5f);
  EXPECT_NEAR(anim->speed, 2.35f, 1e-5f);
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {point.x, point.y}});
  run(1);
  // The release adds nothing, so this frame only takes off its share: 2.35 less 0.15 is 2.2.
  EXPECT_NEAR(cry->_speed, 2.2f, 1e-5f);
  // At 0.15 a frame, 2.2 is used up in the 15th frame. The remaining frames show that the speed
  // stops at zero and does not turn negative.
  run(40);
  EXPECT_FLOAT_EQ(cry->_speed, 0.0f);
}

TEST_F(Cry2Test, AfterTheWinATouchIsWrongAndLeavesTheSpeedAlone) {
  openSeen("Cry2", -1, -1);
  for (int i = 0; i < 7; ++i) tap("Cry2/Pouch");
  auto* cry = find("Cry2")->GetComponent<Cry2>();
  ASSERT_TRUE(cry->_gameover);
  // The closing state must already be playing, since it is what sets the speed back to 1 in the
  // last check.
  ASSERT_EQ(animator("Cry2")->currentStateName(), "animDone");
  cry->_speed = 0.5f;  // a value the closing state would reset to 1
  GameObject* pouch = find("Cry2/Pouch");
  std::string error;
  const auto point = *AutomationScript::screenPointOf(*pouch, error);
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {point.x, point.y}});
  run(1);
  EXPECT_EQ(wrongTaps(), 1);
  EXPECT_FLOAT_EQ(cry->_speed, 0.5f) << "the frame of a wrong tap ends there";
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {point.x, point.y}});
  run(1);
  // The first frame without a wrong tap runs to its end and resets the speed. This proves that 0.5
  // survived the frame before only because that frame ended early.
  EXPECT_FLOAT_EQ(cry->_speed, 1.0f);
}

using HandsTest = DragTouchTest;

TEST_F(HandsTest, TheHandsShowTheirPictureAndItsShadow) {
  openSeen("SceneHands", 6, 0);
  // Goes there and back, so each shadow is seen both switched on and switched off again.
  for (int id : {1, 0, 1}) {
    waitForPicture(id);
    EXPECT_EQ(find("SceneHands/Hands")->GetComponent<SpriteRenderer>()->sprite->resourcePath,
              "sprites/drawing_hands_" + std::to_string(id));
    EXPECT_EQ(find("SceneHands/Shadow0")->activeSelf(), id == 0);
    EXPECT_EQ(find("SceneHands/Shadow1")->activeSelf(), id == 1);
  }
  // Called directly with a number that has no shadow. The loop ended on picture 1, so its shadow
  // is the one that must stay.
  hands()->OnSpriteChanged(7);
  EXPECT_EQ(hands()->_currentSpriteID, 7);
  EXPECT_TRUE(find("SceneHands/Shadow1")->activeSelf()) << "an unknown picture changes no shadow";
}

TEST_F(HandsTest, EveryRightTouchFillsTheBarAndQuickensTheHands) {
  openSeen("SceneHands", 6, 1);
  Animator* moving = find("SceneHands/Hands")->GetComponent<Animator>();
  // Read from the scene, because only its range from 0.7 to 0.9 is fixed; the later speeds are
  // measured from it.
  const float start = moving->speed;
  EXPECT_GE(start, 0.7f);
  EXPECT_LE(start, 0.9f);
  auto* bar = find("ProgressCanvas/Bar")->GetComponent<Progress>();
  EXPECT_EQ(bar->_maxProgress, 4);
  // Each right touch adds one to the count and the bar and 0.25 to the speed: a start of 0.8 would
  // stand at 1.55 after three.
  for (int k = 1; k <= 3; ++k) {
    waitForPicture(1);
    tap("SceneHands/Hands");
    EXPECT_EQ(hands()->_OKCount, k);
    EXPECT_EQ(bar->_progressValue, k);
    EXPECT_NEAR(moving->speed, start + 0.25f * static_cast<float>(k), 1e-5f);
  }
  EXPECT_FALSE(hands()->_gameover) << "three right touches leave the bar at 3 of 4";
  waitForPicture(1);
  tap("SceneHands/Hands");
  EXPECT_EQ(bar->_progressValue, 4);
  EXPECT_TRUE(hands()->_gameover);
  EXPECT_TRUE(animator("SceneHands")->GetBool("NextLevel"));
}

TEST_F(HandsTest, AWrongPictureHidesTheBar) {
  openSeen("SceneHands", 6, 1);
  // With variant 1 remembered, picture 0 is the wrong one to catch.
  waitForPicture(0);
  tap("SceneHands/Hands");
  EXPECT_FALSE(find("ProgressCanvas/Bar")->activeSelf());
}

// --- Collectibles ----------------------------------------------------------------------------

TEST_F(DragTouchTest, AHeartInAPickLevelTakesTheTouchBeforeThePick) {
  game().hpBonusState.assign(GlobalObject::HP_BONUS_STATE_COUNT, false);
  // Only heart 20 is laid out. It is set before the scene opens, and openSeen leaves the heart
  // flags alone.
  game().hpBonusState[20] = true;
  openSeen("Wash", 4, 0);
  const int hp = game().hp;
  tap("Wash/HeartSpot");
  EXPECT_EQ(game().hp, hp + 1);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_FALSE(level("Wash")->_gameover);
}

TEST_F(DragTouchTest, ASecretItemInTheSnuggleLevelIsFoundAndTheLevelGoesOn) {
  game().flowerState.assign(4, false);
  // Only this one flower is still to be found; the touch must clear its flag and report a single
  // collectible, while the level itself stays undecided.
  game().flowerState[2] = true;
  openSeen("SceneSnuggle", -1, -1);
  tap("SceneSnuggle/FlowerSpot");
  EXPECT_EQ(events("collectible").size(), 1u);
  EXPECT_FALSE(game().flowerState[2]);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_FALSE(level("SceneSnuggle")->_gameover);
}

}  // namespace
}  // namespace tess::test
