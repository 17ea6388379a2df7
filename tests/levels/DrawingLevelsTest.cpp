// The drawing levels played from their real scenes: each draws its variant once per run by its
// rule, paints exactly that picture and ends on its own without a timer, a win or a loss; a
// replay or a continue shows the stored variant, a new run from the home menu draws again; taps
// are counted, offered to the level's collectibles in its order and otherwise wrong; the first
// drawing says to remember it while the tutorial is on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MorningSceneTest.h"
#include "collectibles/PlacementDraws.h"
#include "core/TouchTaker.h"
#include "levels/Drawing.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace tess::test {
namespace {

using Kind = TouchTakerKind;

struct DrawingCase {
  const char* scene;
  const char* sprites;  // the variants' sprite names, "sprites/drawing_<this>_<v>"
  int slot;
  int variants;
  std::vector<Kind> order;  // the collectibles a tap is offered to
};

void PrintTo(const DrawingCase& c, std::ostream* out) {
  *out << c.scene;
}

const std::vector<DrawingCase>& drawingCases() {
  static const std::vector<DrawingCase> cases = {
      {"DrawDrag", "drag", 0, 2, {Kind::SecretItem}},
      {"DrawRain", "rain", 1, 3, {Kind::HPBonus, Kind::SecretItem, Kind::Monolog}},
      {"DrawTunnel", "tunnel", 2, 3, {Kind::HPBonus, Kind::SecretItem, Kind::Monolog}},
      {"DrawStars", "stars", 3, 3, {Kind::Monolog, Kind::HPBonus}},
      {"DrawWash", "wash", 4, 6, {Kind::Monolog, Kind::HPBonus, Kind::SecretItem}},
      {"DrawClothing", "clothing", 5, 4, {Kind::HPBonus, Kind::Monolog}},
      {"DrawHands", "hands", 6, 2, {Kind::HPBonus}},
  };
  return cases;
}

// A collectible spot that notes every touch it is offered and takes none.
class ProbeSpot : public Component, public TouchTaker {
 public:
  Kind kind = Kind::HPBonus;
  std::vector<Kind>* offered = nullptr;
  TouchTakerKind touchKind() const override { return kind; }
  bool takeTouch(const glm::vec3&) override {
    offered->push_back(kind);
    return false;
  }
};

class DrawingLevelTest : public MorningSceneTest,
                         public ::testing::WithParamInterface<DrawingCase> {
 protected:
  // The drawings on the easel that are shown, by variant number.
  std::vector<int> shownDrawings() {
    const DrawingCase& c = GetParam();
    std::vector<int> shown;
    for (int v = 0; v < c.variants; ++v) {
      GameObject* d = find(std::string(c.scene) + "/Easel/Drawing" + std::to_string(v));
      if (d != nullptr && d->activeInHierarchy()) shown.push_back(v);
    }
    return shown;
  }
  int stored() { return game().drawState[static_cast<std::size_t>(GetParam().slot)]; }
};

TEST_P(DrawingLevelTest, DrawsOnceShowsThePictureAndEndsOnItsOwn) {
  const DrawingCase& c = GetParam();
  const int row = rowOf(c.scene);
  const float storedDifficulty = PreferenceStore::instance().GetFloat(c.scene);
  game().score = 70;
  open(c.scene);
  const int v = stored();
  ASSERT_GE(v, 0);
  ASSERT_LT(v, c.variants);
  ASSERT_EQ(events("drawing").size(), 1u);
  EXPECT_EQ(events("drawing")[0]["slot"], c.slot);
  EXPECT_EQ(events("drawing")[0]["drawn"], true);
  ASSERT_NE(animator(c.scene), nullptr);
  EXPECT_EQ(animator(c.scene)->GetInteger(DrawingLevel::DRAW_ID), v);

  // Half-way the chosen picture, and only it, is on the easel, as its own sprite.
  run(140);
  EXPECT_EQ(shownDrawings(), std::vector<int>{v});
  auto* picture = find(std::string(c.scene) + "/Easel/Drawing" + std::to_string(v))
                      ->GetComponent<SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->sprite, nullptr);
  EXPECT_EQ(picture->sprite->resourcePath,
            "sprites/drawing_" + std::string(c.sprites) + "_" + std::to_string(v));
  EXPECT_EQ(SceneManager::activeSceneName(), c.scene) << "still painting";

  // No timer runs, no difficulty is reported; the animation ends the level and the chain
  // moves on.
  EXPECT_EQ(game().score, 70);
  run(400);
  EXPECT_TRUE(game().levelCompletion[static_cast<std::size_t>(row)]);
  EXPECT_GT(game().currentLevelID(), row);
  EXPECT_TRUE(events("level_won").empty());
  EXPECT_TRUE(events("level_lost").empty());
  EXPECT_TRUE(events("game_over").empty());
  EXPECT_EQ(PreferenceStore::instance().GetFloat(c.scene), storedDifficulty);
  EXPECT_EQ(stored(), v) << "the variant stays for the rest of the run";
}

// A replay, a continue and a resumed run find the variant stored and show it.
TEST_P(DrawingLevelTest, AStoredVariantIsShownAgain) {
  const DrawingCase& c = GetParam();
  for (int v = 0; v < c.variants; ++v) {
    game().drawState[static_cast<std::size_t>(c.slot)] = v;
    open(c.scene);
    run(140);
    EXPECT_EQ(stored(), v);
    EXPECT_EQ(animator(c.scene)->GetInteger(DrawingLevel::DRAW_ID), v);
    EXPECT_EQ(shownDrawings(), std::vector<int>{v});
    EXPECT_EQ(events("drawing").back()["drawn"], false);
  }
}

// Every kind the level offers is asked in the level's order; then the tap is wrong.
TEST_P(DrawingLevelTest, ATapGoesToItsCollectiblesInOrderAndIsOtherwiseWrong) {
  const DrawingCase& c = GetParam();
  open(c.scene);
  std::vector<Kind> offered;
  for (Kind kind : {Kind::Monolog, Kind::HPBonus, Kind::SecretItem}) {
    auto* probe = make("Probe", find(c.scene))->AddComponent<ProbeSpot>();
    probe->kind = kind;
    probe->offered = &offered;
  }
  const auto tapsBefore = events("tap").size();
  tap(std::string(c.scene) + "/Easel");
  EXPECT_EQ(offered, c.order);
  EXPECT_EQ(events("tap").size(), tapsBefore + 1) << "the tap is counted";
  EXPECT_EQ(wrongTaps(), 1);
}

// A tap on the display's buttons is not a tap of the run.
TEST_P(DrawingLevelTest, ATapOnTheDisplayIsNotCounted) {
  open(GetParam().scene);
  tap("HUD/PauseButton");
  EXPECT_TRUE(events("tap").empty());
  EXPECT_EQ(wrongTaps(), 0);
}

TEST_P(DrawingLevelTest, ItsAnimationKnowsTheDrawingParameter) {
  const DrawingCase& c = GetParam();
  open(c.scene);
  ASSERT_NE(animator(c.scene), nullptr);
  EXPECT_TRUE(animator(c.scene)->HasParameter(DrawingLevel::DRAW_ID));
  if (std::string(c.scene) == "DrawDrag") {
    EXPECT_TRUE(animator(c.scene)->HasParameter("TutorialOn"));
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingLevelTest, ::testing::ValuesIn(drawingCases()),
                         [](const auto& info) { return std::string(info.param.scene); });

// The draw rules at their boundaries: a value at a threshold belongs to the next variant.
TEST(DrawingVariantRule, ThresholdsBelongToTheVariantAbove) {
  struct Case {
    int (*rule)(float);
    float v;
    int variant;
  };
  const Case cases[] = {
      {DrawDrag::variantOf, 0.0f, 0},      {DrawDrag::variantOf, 0.4999f, 0},
      {DrawDrag::variantOf, 0.5f, 1},      {DrawDrag::variantOf, 1.0f, 1},
      {DrawRain::variantOf, 0.0f, 0},      {DrawRain::variantOf, 0.3299f, 0},
      {DrawRain::variantOf, 0.33f, 1},     {DrawRain::variantOf, 0.6599f, 1},
      {DrawRain::variantOf, 0.66f, 2},     {DrawRain::variantOf, 1.0f, 2},
      {DrawTunnel::variantOf, 0.2999f, 0}, {DrawTunnel::variantOf, 0.3f, 1},
      {DrawTunnel::variantOf, 0.5999f, 1}, {DrawTunnel::variantOf, 0.6f, 2},
      {DrawStars::variantOf, 0.0f, 0},     {DrawStars::variantOf, 0.3f, 1},
      {DrawStars::variantOf, 0.6f, 2},     {DrawStars::variantOf, 1.0f, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule(c.v), c.variant) << "v = " << c.v;
}

class DrawingRunTest : public MorningSceneTest {};

// Each opening of the home menu deals a new run in which the drawing is drawn again; over a few
// runs every variant of the six-picture drawing comes up, and no other number.
TEST_F(DrawingRunTest, TheHomeMenuDealsANewDrawing) {
  std::set<int> seen;
  for (int run = 0; run < 40; ++run) {
    PlacementDraws::dealRun(game());
    EXPECT_EQ(game().drawState[DrawWash::SLOT], -1);
    open("DrawWash");
    EXPECT_EQ(events("drawing").back()["drawn"], true);
    seen.insert(game().drawState[DrawWash::SLOT]);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(DrawingRunTest, TheFirstDrawingSaysToRememberItWhileTheTutorialIsOn) {
  open("DrawDrag", true);
  auto* text = find("TutorialCanvas/Panel/TutorialText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->activeSelf());
  EXPECT_EQ(text->GetComponent<Text>()->text, tr("Tutorial.Text1"));
  EXPECT_FALSE(tr("Tutorial.Text1").empty());
  EXPECT_FALSE(find("DrawDrag/Window")->activeSelf());
  EXPECT_TRUE(animator("DrawDrag")->GetBool("TutorialOn"));

  open("DrawDrag", false);
  EXPECT_FALSE(find("TutorialCanvas/Panel/TutorialText")->activeSelf());
  EXPECT_TRUE(find("DrawDrag/Window")->activeSelf());
  EXPECT_FALSE(animator("DrawDrag")->GetBool("TutorialOn"));
}

// With the tutorial on the first drawing stays longer, so the line can be read.
TEST_F(DrawingRunTest, TheTutorialKeepsTheFirstDrawingLonger) {
  auto framesToEnd = [this](bool tutorial) {
    open("DrawDrag", tutorial);
    int frames = 40;
    while (SceneManager::activeSceneName() == "DrawDrag" && frames < 1200) {
      run(1);
      ++frames;
    }
    return frames;
  };
  const int plain = framesToEnd(false);
  const int withTutorial = framesToEnd(true);
  EXPECT_GT(plain, 4 * 60) << "the drawing is shown for a few seconds";
  EXPECT_GE(withTutorial, plain + 2 * 60);
}

// A heart hidden in a drawing takes the tap: a life, and no shake.
TEST_F(DrawingRunTest, AHiddenHeartTakesTheTap) {
  const int hp = game().hp;
  open("DrawRain");
  tap("DrawRain/HeartSpot");
  EXPECT_EQ(game().hp, hp + 1);
  EXPECT_EQ(wrongTaps(), 0);
  EXPECT_EQ(events("tap").size(), 1u);
}

}  // namespace
}  // namespace tess::test
