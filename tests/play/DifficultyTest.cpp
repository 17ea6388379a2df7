// A level's difficulty: read from the store when the level is made, raised by wins and lowered by
// losses in fixed steps, always kept within 0..1 once changed, and stored for the next start.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "core/PracticeSession.h"
#include "play/Difficulty.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

class DifficultyTest : public FreshGameTest {
 protected:
  // A level root with its Difficulty for this key, made the way a scene makes it: the key is set
  // before the component wakes.
  Difficulty* makeLevel(const std::string& key) {
    GameObject* root = make("Level");
    root->SetActive(false);
    auto* difficulty = root->AddComponent<Difficulty>();
    difficulty->key = key;
    root->SetActive(true);
    return difficulty;
  }
};

TEST_F(DifficultyTest, AFreshLevelStoresAndReadsZero) {
  ASSERT_FALSE(prefs().HasKey("Kitchen"));
  Difficulty* difficulty = makeLevel("Kitchen");
  EXPECT_TRUE(prefs().HasKey("Kitchen"));
  EXPECT_FLOAT_EQ(prefs().GetFloat("Kitchen"), 0.0f);
  EXPECT_FLOAT_EQ(difficulty->GetValue(), 0.0f);
}

struct StepCase {
  const char* name;
  float stored;       // the value in the store before the level is made
  std::string steps;  // S = Succeed, F = Failed
  float expected;
};

class DifficultyStepTest : public DifficultyTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DifficultyStepTest, StepsAreClampedAndStored) {
  const StepCase& c = GetParam();
  prefs().SetFloat("Subway", c.stored);
  Difficulty* difficulty = makeLevel("Subway");
  for (char step : c.steps) {
    if (step == 'S') difficulty->Succeed();
    if (step == 'F') difficulty->Failed();
  }
  EXPECT_NEAR(difficulty->GetValue(), c.expected, 1e-5);
  EXPECT_NEAR(prefs().GetFloat("Subway"), c.expected, 1e-5);
  // The next start of the level reads what was stored.
  EXPECT_NEAR(makeLevel("Subway")->GetValue(), c.expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Steps, DifficultyStepTest,
                         ::testing::Values(StepCase{"OneWin", 0.0f, "S", 0.2f},
                                           StepCase{"FiveWinsReachTheTop", 0.0f, "SSSSS", 1.0f},
                                           StepCase{"ASixthWinStaysAtTheTop", 0.0f, "SSSSSS", 1.0f},
                                           StepCase{"ALossAtZeroStaysAtZero", 0.0f, "F", 0.0f},
                                           StepCase{"ALossStepsDownATenth", 0.5f, "F", 0.4f},
                                           StepCase{"WinsAndLosses", 0.0f, "SSFSF", 0.4f},
                                           StepCase{"AWinNearTheTopClamps", 0.9f, "S", 1.0f},
                                           StepCase{"AValueAboveOneClampsOnAWin", 1.5f, "S", 1.0f},
                                           StepCase{"AValueAboveOneClampsOnALoss", 1.5f, "F", 1.0f},
                                           StepCase{"ANegativeValueClampsOnAWin", -1.0f, "S",
                                                    0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DifficultyTest, AStoredValueOutsideTheRangeIsReadAsItIsUntilChanged) {
  prefs().SetFloat("Bridge", 1.5f);
  EXPECT_FLOAT_EQ(makeLevel("Bridge")->GetValue(), 1.5f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Bridge"), 1.5f);
}

// Only a damaged store holds these; the time limit the level works out of them must stay a time.
TEST_F(DifficultyTest, AStoredValueThatNoGameWroteIsHeldWhenRead) {
  for (auto [stored, read] : std::vector<std::pair<float, float>>{
           {std::nanf(""), 0.0f},
           {std::numeric_limits<float>::infinity(), GlobalObject::STORED_DIFFICULTY_LIMIT},
           {-3.0e38f, -GlobalObject::STORED_DIFFICULTY_LIMIT}}) {
    prefs().SetFloat("Bridge", stored);
    EXPECT_FLOAT_EQ(makeLevel("Bridge")->GetValue(), read) << stored;
  }
}

TEST_F(DifficultyTest, SetValueClampsToTheRange) {
  Difficulty* difficulty = makeLevel("Rain");
  for (auto [given, expected] : std::vector<std::pair<float, float>>{
           {0.35f, 0.35f}, {-3.0f, 0.0f}, {2.0f, 1.0f}, {1.0f, 1.0f}}) {
    difficulty->SetValue(given);
    EXPECT_FLOAT_EQ(difficulty->GetValue(), expected) << given;
    EXPECT_FLOAT_EQ(prefs().GetFloat("Rain"), expected) << given;
  }
}

TEST_F(DifficultyTest, OnStartIsRaisedOnceWhenTheLevelFirstRuns) {
  prefs().SetFloat("Office", 0.6f);
  GameObject* root = make("Level");
  root->SetActive(false);
  auto* difficulty = root->AddComponent<Difficulty>();
  difficulty->key = "Office";
  std::vector<float> seen;
  difficulty->OnStart.AddListener([&](const Value& v) { seen.push_back(valueAsFloat(v)); });
  root->SetActive(true);
  EXPECT_TRUE(seen.empty()) << "raised when the level first runs, not when it is made";
  engine().runFrames(3);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], 0.6f);
}

// A level played alone from the album plays at its stored difficulty and leaves the store alone,
// whatever it wins or loses (a level never played stores nothing either).
TEST_F(DifficultyTest, APracticePlaysAtTheStoredValueAndLeavesItThere) {
  prefs().SetFloat("Kitchen", 0.4f);
  GlobalObject& g = *GlobalObject::Instance();
  PracticeSession::Setup setup;
  setup.row = g.levelIndexOf("Kitchen");
  ASSERT_TRUE(PracticeSession::current().start(g, setup, "AlbumScene"));
  Difficulty* kitchen = makeLevel("Kitchen");
  EXPECT_FLOAT_EQ(kitchen->GetValue(), 0.4f);
  kitchen->Succeed();
  EXPECT_FLOAT_EQ(kitchen->GetValue(), 0.6f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Kitchen"), 0.4f);
  kitchen->Failed();
  kitchen->SetValue(1.0f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Kitchen"), 0.4f);
  prefs().DeleteKey("Drink");
  makeLevel("Drink");
  EXPECT_FALSE(prefs().HasKey("Drink"));
}

}  // namespace
}  // namespace tess::test
