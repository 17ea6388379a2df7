// The action runner, stepped by hand in frames of 1/8 s (exact in binary, so the timings land on
// whole frames): which records a run plays and the events it raises, the same-frame hand-over,
// the timing of moves (speed option included), the destination rules, jumps, turns, tints,
// loops, the random draws written back, the kinds without a step, the faults a scene can make,
// and a record list authored in scene data.
#include <nlohmann/json.hpp>

#include "framework/GameObjectAction.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ExpectNear.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

// Eight frames make one second and two make 0.25 s; the frame counts below are to be read that
// way.
constexpr float kFrame = 0.125f;

// Hears the runner's events and a record's trigger.
struct ActionProbe : Component {
  // One list for the three handlers, so a comparison also checks the order between different
  // events.
  std::vector<std::string> heard;
  void OnBegan(const std::string& path) { heard.push_back("began " + path); }
  void OnStop(const std::string& path) { heard.push_back("stop " + path); }
  void OnTrigger(int index) { heard.push_back("trigger " + std::to_string(index)); }
};

// Gives each test a runner with an empty record list and a probe that hears its began and stop
// events. Tests fill the list with add and moveBy, start a run and step the engine by hand.
class GameObjectActionTest : public FreshGameTest {
 protected:
  // The listeners find the probe by its registered type name and method names, so this has to
  // happen before SetUp wires them. Once for the suite is enough, since the registry is global.
  static void SetUpTestSuite() {
    TypeRegistry::global()
        .add<ActionProbe>("TestActionProbe")
        .method("OnBegan", &ActionProbe::OnBegan)
        .method("OnStop", &ActionProbe::OnStop)
        .method("OnTrigger", &ActionProbe::OnTrigger);
  }

  void SetUp() override {
    FreshGameTest::SetUp();
    // A first frame, so that a run started between frames adds a whole frame to its first step.
    engine().step(kFrame);
    // The probe sits on an object of its own, so nothing done to the runner's object affects what
    // is heard.
    probe = make("Probe")->AddComponent<ActionProbe>();
    runnerObject = make("Runner");
    runner = runnerObject->AddComponent<GameObjectAction>();
    runner->OnActionBegan.listeners.push_back(
        {probe->gameObject().handle(), "TestActionProbe", "OnBegan", {}});
    runner->OnActionStop.listeners.push_back(
        {probe->gameObject().handle(), "TestActionProbe", "OnStop", {}});
  }

  // Appends a record and returns a reference into the runner's list. Fill the record in before the
  // next add, since a growing list may move its records and leave the reference dangling. A null
  // target leaves the record without one, which the fault tests use.
  IntervalAction& add(ParametersType type, GameObject* target = nullptr, float seconds = 1.0f) {
    IntervalAction a;
    a.type = type;
    a.floatVar = seconds;
    if (target != nullptr) a.target = target->handle();
    runner->actionList.push_back(a);
    return runner->actionList.back();
  }
  IntervalAction& moveBy(GameObject* target, glm::vec3 offset, float seconds) {
    IntervalAction& a = add(ParametersType::MoveBy, target, seconds);
    a.vector3Var = offset;
    return a;
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine().step(kFrame);
  }
  // World position, also for a target under a parent.
  glm::vec3 at(GameObject* o) const { return o->transform().position(); }
  int stops() const { return static_cast<int>(std::count(heard().begin(), heard().end(), stop())); }
  const std::vector<std::string>& heard() const { return probe->heard; }
  // The events carry the runner's path, which for a root object is just its name.
  std::string began() const { return "began Runner"; }
  std::string stop() const { return "stop Runner"; }

  ActionProbe* probe = nullptr;
  GameObject* runnerObject = nullptr;
  GameObjectAction* runner = nullptr;
};

// ---- which records run, and the events ----

TEST_F(GameObjectActionTest, RunAndStopPlaysOneRecordAndLeavesTheStopAtTheLastRecord) {
  // One object per record, so the object that moved tells which record was played.
  GameObject* targets[4];
  for (int i = 0; i < 4; ++i) {
    targets[i] = make(std::string("T").append(std::to_string(i)));
    moveBy(targets[i], {1, 0, 0}, 0.25f);
  }
  runner->RunAndStop(2);
  // Heard before any frame has run: the began event is raised inside the starting call.
  EXPECT_EQ(heard(), std::vector<std::string>{began()});
  EXPECT_EQ(runner->_stopId, 2);
  // The move needs two frames; the other two would let record 3 show itself if the run went on.
  run(4);
  EXPECT_EQ(heard(), (std::vector<std::string>{began(), stop()}));
  for (int i = 0; i < 4; ++i) expectNear(at(targets[i]), {i == 2 ? 1.0f : 0.0f, 0, 0});
  // The stop index is 2 for this run alone and afterwards returns to 3, the last record, while
  // actionId stays on the record that was played.
  EXPECT_EQ(runner->_stopId, 3);
  EXPECT_EQ(runner->actionId, 2);
}

TEST_F(GameObjectActionTest, ANoneRecordAndAZeroLengthMoveArePassedInTheFrameTheRecordBeforeEnds) {
  GameObject* a = make("A");
  GameObject* b = make("B");
  add(ParametersType::Delay, nullptr, 0.25f);
  add(ParametersType::None);
  add(ParametersType::MoveTo, a, 0.0f).vector3Var = {5, 0, 0};
  moveBy(b, {0, 1, 0}, 1.0f);
  runner->RunAction(0);
  run(1);
  // Half of the 0.25 s delay has passed, so nothing behind it may have started.
  EXPECT_EQ(runner->actionId, 0);
  expectNear(at(a), {0, 0, 0});
  // The delay ends in the frame's routine step: the None record and the move pass, and the last
  // move takes its first step (t = 0) there and its second at the end of the same frame.
  run(1);
  // From record 0 to record 3 in a single frame: the two records between them cost no frame of
  // their own.
  EXPECT_EQ(runner->actionId, 3);
  expectNear(at(a), {5, 0, 0});
  expectNear(at(b), {0, 0.125f, 0});
}

TEST_F(GameObjectActionTest, AStartedRunEndsTheOldOneSilentlyAndStopActionRaisesTheStop) {
  GameObject* a = make("A");
  // Eight units in eight frames, so each frame moves the object by one unit.
  moveBy(a, {8, 0, 0}, 1.0f);
  runner->RunAction(0);
  run(2);
  runner->RunAction(0);  // starts again from where the object now stands
  // Two began events with no stop between them: replacing a run is not reported as its end.
  EXPECT_EQ(heard(), (std::vector<std::string>{began(), began()}));
  run(2);
  runner->StopAction();
  EXPECT_EQ(heard(), (std::vector<std::string>{began(), began(), stop()}));
  const glm::vec3 stopped = at(a);
  // A full second, long enough for either run to reach its end if it were still alive.
  run(8);
  expectNear(at(a), stopped);
}

TEST_F(GameObjectActionTest, AnIndexPastTheEndStopsTheRunWithoutAnyEvent) {
  GameObject* a = make("A");
  moveBy(a, {8, 0, 0}, 1.0f);
  runner->RunAction(0);
  run(2);
  // The list holds one record, so index 1 is just past it. The old run is ended all the same, and
  // the object stays at the 2 units it made in two frames.
  runner->RunAction(1);
  run(8);
  EXPECT_EQ(heard(), std::vector<std::string>{began()});
  expectNear(at(a), {2, 0, 0});
}

TEST_F(GameObjectActionTest, ADisabledRunnerLosesItsRunIgnoresOperationsAndRestartsOnAwake) {
  GameObject* a = make("A");
  // A move without length adds exactly 1 to x each time the run starts, so x counts the starts.
  // The long delay behind it keeps a run from finishing and raising a stop of its own.
  moveBy(a, {1, 0, 0}, 0.0f);
  add(ParametersType::Delay, nullptr, 10.0f);
  runner->playOnAwake = true;
  runner->setEnabled(false);
  EXPECT_FALSE(runner->_enableEvent);
  // Both calls must be ignored while the runner is disabled: no event is heard, and x below shows
  // no extra start.
  runner->RunAction(0);
  runner->StopAction();
  EXPECT_TRUE(heard().empty());

  runner->setEnabled(true);  // on awake: record 0 again
  // Checked without a frame in between: enabling starts the run at once and carries it as far as
  // the delay.
  expectNear(at(a), {1, 0, 0});
  EXPECT_EQ(runner->actionId, 1);
  runner->setEnabled(false);
  runner->setEnabled(true);
  expectNear(at(a), {2, 0, 0});
  EXPECT_EQ(heard(), (std::vector<std::string>{began(), began()})) << "no stop when disabled";
}

TEST_F(GameObjectActionTest, DestoryGameObjectRemovesTheNamedObjectAndLeavesTheRunAlone) {
  GameObject* a = make("A");
  GameObject* crate = make("Crate", make("Shelf"));
  moveBy(a, {1, 0, 0}, 1.0f);
  runner->RunAction(0);
  run(1);
  // Taken while the crate still exists, so its removal can be seen through the handle later.
  const Handle<GameObject> gone = crate->handle();
  runner->DestoryGameObject("Shelf/Crate");
  runner->DestoryGameObject("Shelf/Nothing");
  run(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(linesWith("no object \"Shelf/Nothing\" to destroy").size(), 1u);
  // With the two frames above this makes eight, the length of the move, which therefore was
  // neither stopped nor delayed.
  run(6);
  expectNear(at(a), {1, 0, 0});
  EXPECT_EQ(stops(), 1);
}

// ---- timing and values ----

TEST_F(GameObjectActionTest, AMoveWithTheSpeedOptionTakesDistanceOverSpeed) {
  GameObject* a = make("A");
  IntervalAction& move = add(ParametersType::MoveTo, a, 2.0f);  // two units a second
  move.vector3Var = {6, 8, 0};
  // Turns floatVar from a duration into a speed. The way to (6, 8, 0) is 10 units long, so at 2
  // units a second it takes 5 s, or 40 frames.
  move.boolVar4 = true;
  runner->RunAction(0);
  run(39);
  expectNear(at(a), glm::vec3(6, 8, 0) * (39.0f * kFrame / 5.0f));
  EXPECT_EQ(stops(), 0);
  run(1);  // 5 s
  // Compared exactly: the last step must land on the destination itself, not on a sum of small
  // steps.
  EXPECT_EQ(at(a), glm::vec3(6, 8, 0));
  EXPECT_EQ(stops(), 1);
}

TEST_F(GameObjectActionTest, TheMoveToDestinationRules) {
  struct Case {
    const char* name;
    // Lambdas without captures fit this plain function pointer; the marker is passed to each,
    // though one alone uses it.
    void (*setUp)(IntervalAction&, GameObject* marker);
    glm::vec3 expected;  // world position at the end; the target starts at (1, 2, 3)
  };
  const Case cases[] = {
      {"the destination",
       [](IntervalAction& a, GameObject*) {
         a.vector3Var = {4, 5, 6};
       },
       {4, 5, 6}},
      {"an object's world position",
       [](IntervalAction& a, GameObject* m) { a.transformVar = m->handle(); },
       {-3, 7, 0}},
      {"kept x and z",
       [](IntervalAction& a, GameObject*) {
         a.vector3Var = {4, 5, 6};
         // Keeps x and z at the starting 1 and 3, so y is the one coordinate taken from the
         // destination.
         a.boolVar5 = a.boolVar7 = true;
       },
       {1, 5, 3}},
      {"local: the parent is at (10, 0, 0)",
       [](IntervalAction& a, GameObject*) {
         a.vector3Var = {4, 5, 6};
         // The destination is read in the parent's space, so x ends at 10 + 4 = 14.
         a.boolVar3 = true;
       },
       {14, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = make("Parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* target = make("Target", parent);
    target->transform().setPosition({1, 2, 3});
    GameObject* marker = make("Marker");
    marker->transform().setPosition({-3, 7, 0});
    runner->actionList.clear();
    // Zero length, so the target is already at its destination when RunAction returns and no frame
    // is needed before the check.
    IntervalAction& a = add(ParametersType::MoveTo, target, 0.0f);
    c.setUp(a, marker);
    runner->RunAction(0);
    expectNear(at(target), c.expected);
    Destroy(parent);
    Destroy(marker);
    // Lets the destroyed objects go before the next case makes new ones with the same names.
    run(1);
  }
}

TEST_F(GameObjectActionTest, AMoveToAnObjectCopiesItsPositionIntoTheRecordEachTimeItStarts) {
  GameObject* a = make("A");
  GameObject* marker = make("Marker");
  marker->transform().setPosition({3, 4, 0});
  IntervalAction& move = add(ParametersType::MoveTo, a, 0.0f);
  // Matches neither position of the marker, so a copy that was not made would show.
  move.vector3Var = {9, 9, 9};
  move.transformVar = marker->handle();
  runner->RunAction(0);
  EXPECT_EQ(runner->actionList[0].vector3Var, glm::vec3(3, 4, 0));
  // Moved between two runs of the same record: the position must be read again at each start, not
  // kept from the first.
  marker->transform().setPosition({-1, 2, 0});
  runner->RunAction(0);
  EXPECT_EQ(runner->actionList[0].vector3Var, glm::vec3(-1, 2, 0));
  EXPECT_EQ(at(a), glm::vec3(-1, 2, 0));
}

TEST_F(GameObjectActionTest, AJumpRisesToItsApexAtHalfTimeAlongStraightLines) {
  GameObject* a = make("A");
  a->transform().setPosition({1, 1, 0});
  IntervalAction& jump = add(ParametersType::JumpBy, a, 1.0f);
  jump.vector3Var = {4, 0, 0};
  // The height of the jump. A parabola would stand at 1.5 after a quarter of the time; the
  // straight line expected here stands at 1.
  jump.floatVar3 = 2.0f;
  runner->RunAction(0);
  run(2);
  expectNear(at(a), {1 + 1, 1 + 1, 0});  // halfway up the first line
  run(2);
  expectNear(at(a), {1 + 2, 1 + 2, 0});  // 0.5 s: the apex
  run(2);
  expectNear(at(a), {1 + 3, 1 + 1, 0});
  EXPECT_EQ(stops(), 0);
  run(2);
  expectNear(at(a), {1 + 4, 1, 0});
  EXPECT_EQ(stops(), 1);
}

// In JumpBy boolVar3 asks for a drawn height and boolVar4 for local space; in JumpTo the two are
// the other way round. Each case sets one switch, so reading it with the other jump's meaning
// gives a different apex.
TEST_F(GameObjectActionTest, TheTwoJumpsSwapTheirLocalAndRandomHeightSwitches) {
  struct Case {
    ParametersType type;
    bool boolVar3, boolVar4;
    glm::vec3 apex;  // world; the parent is scaled 2 at the origin, the target at local (1, 0, 0)
  };
  // Height 1 (floatVar3) or drawn from [3, 3]; the offset or destination is local (2, 0, 0).
  const Case cases[] = {
      {ParametersType::JumpBy, false, true, {4, 2, 0}},  // local, fixed height
      {ParametersType::JumpBy, true, false, {3, 3, 0}},  // world, drawn height
      {ParametersType::JumpTo, true, false, {3, 2, 0}},  // local destination (2, 0, 0)
      {ParametersType::JumpTo, false, true, {2, 3, 0}},  // world destination (2, 0, 0)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(parametersTypeName(c.type)) + (c.boolVar3 ? " 3" : "") +
                 (c.boolVar4 ? " 4" : ""));
    GameObject* parent = make("Parent");
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* target = make("Target", parent);
    target->transform().setLocalPosition({1, 0, 0});
    runner->actionList.clear();
    IntervalAction& jump = add(c.type, target, 1.0f);
    jump.vector3Var = {2, 0, 0};
    jump.floatVar3 = 1.0f;
    // Equal bounds leave 3 as the one possible draw, which differs from the fixed height of 1 and
    // so tells which was used.
    jump.floatVar4 = jump.floatVar5 = 3.0f;
    jump.boolVar3 = c.boolVar3;
    jump.boolVar4 = c.boolVar4;
    runner->RunAction(0);
    // Half a second, where the jump stands at its apex.
    run(4);
    expectNear(at(target), c.apex);
    Destroy(parent);
    run(1);
  }
}

TEST_F(GameObjectActionTest, RotateToMayTurnTheLongWayAndRotateByTurnsByItsAngle) {
  GameObject* a = make("A");
  a->transform().setEulerAngles({0, 0, 270});  // read as -90
  IntervalAction& turn = add(ParametersType::RotateTo, a, 1.0f);
  // The same orientation as the start but a full turn away from -90, so a turn by the shortest way
  // would not move at all.
  turn.floatVar3 = 270.0f;
  IntervalAction& twice = add(ParametersType::RotateBy, a, 1.0f);
  twice.floatVar3 = 720.0f;
  runner->RunAction(0);
  run(4);  // half of a full turn from -90
  EXPECT_NEAR(a->transform().eulerAngles().z, 90.0f, 1e-3f);
  run(4);
  EXPECT_NEAR(a->transform().eulerAngles().z, 270.0f, 1e-3f);
  run(2);  // a quarter of two turns
  // The second record started from 270, and a quarter of 720 adds 180: 450, which reads as 90.
  EXPECT_NEAR(a->transform().eulerAngles().z, 90.0f, 1e-3f);
  run(6);
  EXPECT_NEAR(std::fmod(a->transform().eulerAngles().z, 360.0f), 270.0f, 1e-3f);
  EXPECT_EQ(stops(), 1);
}

TEST_F(GameObjectActionTest, ScaleAndTintMoveTheirValueLinearlyAndLandOnTheEnd) {
  GameObject* a = make("A");
  a->transform().setLocalScale({2, 2, 1});
  auto* sprite = a->AddComponent<SpriteRenderer>();
  sprite->color = Color(0, 0, 0, 0);
  // ScaleBy multiplies each axis: (2, 2, 1) becomes (6, 1, 1), with (4, 1.5, 1) at half time.
  add(ParametersType::ScaleBy, a, 0.5f).vector3Var = {3, 0.5f, 1};
  add(ParametersType::TintTo, a, 0.5f).colorVar = Color(1, 0.5f, 0, 1);
  runner->RunAction(0);
  run(2);
  expectNear(a->transform().localScale(), {4, 1.5f, 1});
  run(2);
  EXPECT_EQ(a->transform().localScale(), glm::vec3(6, 1, 1));
  run(2);
  EXPECT_NEAR(sprite->color.g, 0.25f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
  run(2);
  EXPECT_EQ(sprite->color, Color(1, 0.5f, 0, 1));
}

TEST_F(GameObjectActionTest, ActionsStandStillWhileTheTimeScaleIsZero) {
  GameObject* a = make("A");
  moveBy(a, {1, 0, 0}, 1.0f);
  // Gives the run a second record to stand in, so that actionId 1 at the end shows the move was
  // completed.
  add(ParametersType::Delay, nullptr, 0.5f);
  runner->RunAction(0);
  run(2);
  Time::setTimeScale(0.0f);
  // At normal speed these frames would be 2.5 s, well past the end of the move.
  run(20);  // the frame before the freeze was already counted
  expectNear(at(a), {0.375f, 0, 0});
  Time::setTimeScale(1.0f);
  run(6);
  expectNear(at(a), {1, 0, 0});
  EXPECT_EQ(runner->actionId, 1);
}

// All three records have zero length, so the whole run is over when RunAction returns and the
// drawn values can be compared directly with what the object received.
TEST_F(GameObjectActionTest, RandomDrawsAreWrittenBackIntoTheRecord) {
  GameObject* a = make("A");
  a->AddComponent<SpriteRenderer>();
  IntervalAction& move = add(ParametersType::MoveBy, a, 0.0f);
  move.boolVar1 = true;  // duration drawn from [0, 0]
  move.floatVar1 = move.floatVar2 = 0.0f;
  move.boolVar2 = true;
  move.vector3Var1 = {1, 2, 3};
  move.vector3Var2 = {2, 4, 6};
  // The move record is fully set by now; its reference must not be used after this add.
  IntervalAction& tint = add(ParametersType::TintTo, a, 0.0f);
  tint.boolVar2 = true;
  tint.colorVar1 = Color(0, 0, 0, 0);
  tint.colorVar2 = Color(1, 0.5f, 1, 1);
  IntervalAction& turn = add(ParametersType::RotateTo, a, 0.0f);
  turn.boolVar2 = true;
  turn.floatVar4 = 10.0f;
  turn.floatVar5 = 20.0f;
  runner->RunAction(0);
  const IntervalAction& m = runner->actionList[0];
  EXPECT_EQ(m.floatVar, 0.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(m.vector3Var[i], m.vector3Var1[i]);
    EXPECT_LE(m.vector3Var[i], m.vector3Var2[i]);
  }
  // The object started at the origin, so its position equals the drawn offset.
  expectNear(at(a), m.vector3Var);
  const Color c = runner->actionList[1].colorVar;
  // The lower colour is all zero and the upper has half as much green as red, so a shared factor
  // keeps green at half of red; separate draws would break that.
  EXPECT_NEAR(c.g, c.r * 0.5f, 1e-5f) << "one factor for all four channels";
  EXPECT_NEAR(c.b, c.r, 1e-5f);
  EXPECT_EQ(a->GetComponent<SpriteRenderer>()->color, c);
  // RotateTo draws between floatVar4 and floatVar5 and stores the angle in floatVar3, where a
  // fixed angle would stand.
  const float angle = runner->actionList[2].floatVar3;
  EXPECT_GE(angle, 10.0f);
  EXPECT_LE(angle, 20.0f);
  EXPECT_NEAR(a->transform().eulerAngles().z, angle, 1e-3f);
}

// ---- loops ----

TEST_F(GameObjectActionTest, LoopsCountPassesPerRunner) {
  struct Case {
    const char* name;
    int passes;        // intVar1 of the first loop
    int secondPasses;  // intVar1 of a second loop over B, or 0 for none
    int frames;        // frames to run
    float a, b;        // A's and B's x
    int stops;
  };
  // The endless loop reaches 11 in 10 frames because the first pass happens inside RunAction and
  // each later one takes a frame. In the last case B gets two passes although three are asked for,
  // since the count left by the first loop still applies.
  const Case cases[] = {
      {"three passes", 3, 0, 10, 3, 0, 1},
      {"0 and 1 run once", 0, 0, 10, 1, 0, 1},
      {"1 runs once", 1, 0, 10, 1, 0, 1},
      {"for ever: one pass a frame", -1, 0, 10, 11, 0, 0},
      {"a second loop starts from the count the first left", 2, 3, 10, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The probe and the runner serve all the cases, so events from an earlier one must not be
    // counted here.
    probe->heard.clear();
    GameObject* a = make("A");
    GameObject* b = make("B");
    runner->actionList.clear();
    moveBy(a, {1, 0, 0}, 0.0f);
    IntervalAction& loop = add(ParametersType::Loop);
    // The index of the record to go back to, here A's move; the second loop goes back to index 2,
    // B's move.
    loop.intVar = 0;
    loop.intVar1 = c.passes;
    if (c.secondPasses != 0) {
      moveBy(b, {1, 0, 0}, 0.0f);
      IntervalAction& second = add(ParametersType::Loop);
      second.intVar = 2;
      second.intVar1 = c.secondPasses;
    }
    runner->RunAction(0);
    run(c.frames);
    EXPECT_FLOAT_EQ(at(a).x, c.a);
    EXPECT_FLOAT_EQ(at(b).x, c.b);
    EXPECT_EQ(stops(), c.stops);
    // Ends the endless loop before its target is destroyed. It comes after the count of stops
    // because it may raise one itself.
    runner->StopAction();
    Destroy(a);
    Destroy(b);
    run(1);
  }
}

// ---- kinds without a step, triggers, timelines ----

TEST_F(GameObjectActionTest, AKindWithoutAStepHoldsTheRunUntilANewRunStarts) {
  GameObject* a = make("A");
  add(ParametersType::FadeIn);
  moveBy(a, {1, 0, 0}, 0.0f);
  runner->RunAction(0);
  // Longer than the record's one second, so the run is held for good and not just for its
  // duration.
  run(10);
  EXPECT_EQ(runner->actionId, 0);
  EXPECT_EQ(stops(), 0);
  expectNear(at(a), {0, 0, 0});
  runner->RunAction(1);
  expectNear(at(a), {1, 0, 0});
  EXPECT_EQ(stops(), 1);
}

TEST_F(GameObjectActionTest, ATriggerRaisesItsEventWithTheRecordIndexAndWaitsAFrame) {
  GameObject* a = make("A");
  // Puts the trigger at index 1, so the number it reports cannot be mistaken for a default of 0.
  add(ParametersType::None);
  add(ParametersType::Trigger)
      .OnTriggerEvent1.listeners.push_back(
          {probe->gameObject().handle(), "TestActionProbe", "OnTrigger", {}});
  moveBy(a, {1, 0, 0}, 0.0f);
  runner->RunAction(0);
  EXPECT_EQ(heard(), (std::vector<std::string>{began(), "trigger 1"}));
  // The trigger is heard within RunAction, but the move behind it must wait for the next frame
  // even though it has no length.
  expectNear(at(a), {0, 0, 0});
  run(1);
  expectNear(at(a), {1, 0, 0});
  EXPECT_EQ(stops(), 1);
}

TEST_F(GameObjectActionTest, ATimeLineRecordPlaysTheTimelineForItsDurationAndAFrameMore) {
  GameObject* player = make("Player");
  auto* director = player->AddComponent<PlayableDirector>();
  director->playOnAwake = false;
  director->playableAsset = std::make_shared<TimelineAsset>();
  director->playableAsset->duration = 0.5;
  // With playOnAwake off and this stop, the Playing state seen below can come from the record
  // alone.
  director->Stop();
  // The record's own floatVar is 1 s, yet the run ends after five frames, 0.625 s: the length is
  // taken from the timeline.
  add(ParametersType::TimeLine).playableDirector = director->handle<PlayableDirector>();
  runner->RunAction(0);
  EXPECT_EQ(director->state(), PlayState::Playing);
  run(4);  // 0.5 s
  EXPECT_EQ(director->state(), PlayState::Playing);
  run(1);  // past 0.6 s
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_EQ(stops(), 1);
}

// ---- faults ----

TEST_F(GameObjectActionTest, ARecordWithoutItsObjectLogsOneLineAndEndsTheRun) {
  struct Case {
    ParametersType type;
    bool withTarget;
    const char* says;
  };
  // The TintTo case has a target, but one without the component it needs, so the lookup of the
  // component is what fails.
  const Case cases[] = {
      {ParametersType::MoveTo, false, "record 1 (MoveTo) has no target"},
      {ParametersType::JumpBy, false, "record 1 (JumpBy) has no target"},
      {ParametersType::TintTo, true, "record 1 (TintTo) has a target without a SpriteRenderer"},
      {ParametersType::TimeLine, false, "record 1 (TimeLine) has no playableDirector"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(parametersTypeName(c.type));
    probe->heard.clear();
    runner->actionList.clear();
    GameObject* a = make("A");
    moveBy(a, {1, 0, 0}, 0.0f);
    add(c.type, c.withTarget ? a : nullptr);
    moveBy(a, {1, 0, 0}, 0.0f);
    runner->RunAction(0);
    // Both events come within RunAction, so the fault ends the run at once and with the ordinary
    // stop event.
    EXPECT_EQ(heard(), (std::vector<std::string>{began(), stop()}));
    // One unit and not two: the move before the faulty record was played, the one after it was
    // not.
    expectNear(at(a), {1, 0, 0});
    EXPECT_EQ(linesWith(std::string("GameObjectAction on \"Runner\": ") + c.says).size(), 1u);
    Destroy(a);
    run(1);
  }
}

TEST_F(GameObjectActionTest, ATargetDestroyedDuringAMoveEndsTheRunWithOneLine) {
  GameObject* a = make("A");
  moveBy(a, {1, 0, 0}, 1.0f);
  add(ParametersType::Delay, nullptr, 5.0f);
  runner->RunAction(0);
  run(2);
  // A quarter of the way through the move, so the target is lost between two steps and not at the
  // start of a record.
  Destroy(a);
  run(2);
  EXPECT_EQ(stops(), 1);
  EXPECT_EQ(linesWith("record 0 (MoveBy) lost its target").size(), 1u);
  // Still on the move: the run ended there and did not go on to the delay.
  EXPECT_EQ(runner->actionId, 0);
}

TEST_F(GameObjectActionTest, ALoopBackToARecordBeforeTheListEndsTheRunWithOneLine) {
  IntervalAction& loop = add(ParametersType::Loop);
  loop.intVar = -3;
  // Loops for ever, so the jump to the impossible index is sure to be tried.
  loop.intVar1 = -1;
  runner->RunAction(0);
  run(1);
  EXPECT_EQ(stops(), 1);
  EXPECT_EQ(linesWith("no record -3 in a list of 1; the run stops").size(), 1u);
}

// ---- scene data ----

TEST_F(GameObjectActionTest, ARecordListAuthoredInSceneDataRuns) {
  // Objects are referred to by name, and a kind may be given by name or by number; 3 is the Delay.
  const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Door", "position": [0, 0, 0]},
    {"name": "Mark", "position": [2, 0, 0]},
    {"name": "Doorman", "components": [{"type": "GameObjectAction", "playOnAwake": true,
      "actionList": [
        {"type": "MoveTo", "target": "Door", "transformVar": "Mark", "floatVar": 0.25,
         "note": "to the mark"},
        {"type": 3, "floatVar": 0.25},
        {"type": "ScaleTo", "target": "Door", "vector3Var": [2, 2, 1], "floatVar": 0}
      ]}]}]})");
  std::vector<std::shared_ptr<GameObject>> roots = SceneLoader::buildScene(doc, "test.scene.json");
  // The runner has playOnAwake set, so entering the world starts the run and no call is needed.
  for (auto& root : roots) addToWorld(root, nullptr);
  GameObject* door = roots[0].get();
  auto* doorman = roots[2]->GetComponent<GameObjectAction>();
  ASSERT_EQ(doorman->actionList.size(), 3u);
  EXPECT_EQ(doorman->actionList[1].type, ParametersType::Delay);
  EXPECT_EQ(doorman->actionList[0].note, "to the mark");
  EXPECT_FLOAT_EQ(doorman->actionList[2].floatVar2, 1.0f) << "unset fields keep their defaults";
  run(2);
  expectNear(at(door), {2, 0, 0});
  // Two frames for the delay; the scale has no length and lands in the frame that ends it.
  run(2);
  EXPECT_EQ(door->transform().localScale(), glm::vec3(2, 2, 1));
  // Writing gives back the readable form, kind names and object names in place of numbers and
  // handles.
  const nlohmann::json written =
      TypeRegistry::global().find("GameObjectAction")->findField("actionList")->write(*doorman);
  EXPECT_EQ(written[0]["type"], "MoveTo");
  EXPECT_EQ(written[0]["target"], "Door");
  // A copy keeps the list, its references pointing into the copy.
  Handle<GameObject> copy = Instantiate(*roots[2]);
  // The door lies outside the copied object, so the copy's record still refers to the original
  // door.
  EXPECT_EQ(copy->GetComponent<GameObjectAction>()->actionList[0].target.get(), door);
}

TEST_F(GameObjectActionTest, AMistakeInARecordFailsTheLoadWithOneLine) {
  struct Case {
    const char* record;
    const char* says;
  };
  // In order: a misspelt field, an unknown kind name, a number that stands for no kind, a path to
  // no object, and a record that is not an object. The messages lead to the exact place, with the
  // record's index and the field where there is one.
  const Case cases[] = {
      {R"({"type": "MoveTo", "flotVar": 1})",
       "Runner: GameObjectAction.actionList[0].flotVar: unknown field of IntervalAction"},
      {R"({"type": "Spin"})", "actionList[0].type: expected a kind name"},
      {R"({"type": 18})", "actionList[0].type: expected a kind name"},
      {R"({"type": "MoveTo", "target": "Nowhere"})",
       "actionList[0].target: the path \"Nowhere\" names no object"},
      {R"([1, 2])", "actionList[0]: expected an object of IntervalAction fields"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const nlohmann::json doc = nlohmann::json::parse(
        std::string(R"({"objects": [{"name": "Runner", "components": [{"type": "GameObjectAction",
          "actionList": [)") +
        c.record + "]}]}]}");
    try {
      SceneLoader::buildScene(doc, "bad.scene.json");
      // Reached when nothing was thrown, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tess::test
