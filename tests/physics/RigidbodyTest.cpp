// Rigid bodies in the frame's physics step: velocity, forces, drag and gravity over fixed steps,
// and the collision-begin messages a touch sends, once per touch.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tess {
namespace {

// Writes down the touch messages its object hears.
class ContactLog : public Component {
 public:
  // The prefix keeps both kinds of message apart in one list, so a test comparing the whole list
  // also checks that the other kind never came.
  void OnCollisionEnter(const std::string& other) { heard.push_back("collision " + other); }
  void OnTriggerEnter(const std::string& other) { heard.push_back("trigger " + other); }
  // Nothing clears this list, so expected contents count from the start of the test.
  std::vector<std::string> heard;
};

// The registry is global and outlasts a single test, while SetUp runs before each one; call_once
// keeps the type from being added again.
void registerContactLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::global()
        .add<ContactLog>("ContactLog")
        .method("OnCollisionEnter", &ContactLog::OnCollisionEnter)
        .method("OnTriggerEnter", &ContactLog::OnTriggerEnter);
  });
}

// Must equal the engine's fixed step, as the expected drag and fall distances are worked out from
// it.
constexpr float kStep = 1.0f / 60.0f;

class RigidbodyTest : public ::testing::Test {
 protected:
  void SetUp() override { registerContactLog(); }

  // Gravity is off so that only what the test sets moves the body. There is no collider either;
  // tests about touching add their own.
  Rigidbody* body(const std::string& name, glm::vec3 position = {0, 0, 0}) {
    GameObject* o = GameObject::Create(name).get();
    o->transform().setPosition(position);
    auto* b = o->AddComponent<Rigidbody>();
    b->useGravity = false;
    return b;
  }
  // Has no Rigidbody, so it stays where it is put and serves as the still partner in a touch.
  GameObject* box(const std::string& name, glm::vec3 position) {
    GameObject* o = GameObject::Create(name).get();
    o->transform().setPosition(position);
    o->AddComponent<BoxCollider>();
    o->AddComponent<ContactLog>();
    return o;
  }

  Engine engine;  // fixed steps of 1/60 s
};

TEST_F(RigidbodyTest, VelocityMovesTheBodyByGameTime) {
  Rigidbody* b = body("Ball", {1, 0, 0});
  b->velocity = {3, 0, -1.5f};
  // 60 steps of 1/60 s make one second, so x goes from 1 to 1 + 3 = 4.
  engine.runFrames(60);
  const glm::vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 4, 1e-3f);
  EXPECT_NEAR(p.z, -1.5f, 1e-3f);

  Time::setTimeScale(0);  // a paused game stands still
  engine.runFrames(30);
  EXPECT_NEAR(b->transform().position().x, 4, 1e-3f);
}

TEST_F(RigidbodyTest, GravityAndForcesAccelerate) {
  Rigidbody* falling = body("Falling");
  falling->useGravity = true;
  Rigidbody* pushed = body("Pushed");
  pushed->mass = 2;
  Rigidbody* kicked = body("Kicked");
  kicked->mass = 4;
  kicked->AddForce({8, 0, 0}, ForceMode::Impulse);  // once: +2 units per second

  for (int i = 0; i < 60; ++i) {
    // Forces last for a single step, so a steady push has to be added again before each one: 4 /
    // mass 2 gives 2 units per second squared.
    pushed->AddForce({0, 0, 4});  // every frame: 2 units per second squared
    engine.step();
  }
  EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(pushed->velocity.z, 2, 1e-3f);
  EXPECT_NEAR(kicked->velocity.x, 2, 1e-5f);
  // The impulse 8 / mass 4 is in the velocity from the first step on, so the full second is
  // travelled at speed 2.
  EXPECT_NEAR(kicked->transform().position().x, 2, 1e-3f);
  // Semi-implicit steps: distance = a * t^2 / 2 plus half a step's worth.
  const float expected = 0.5f * 9.81f * (1 + kStep);
  // Velocity is updated before position, so n steps add up to g * h^2 * n * (n + 1) / 2. For 60
  // steps that is about 4.987, against 4.905 for the exact curve.
  EXPECT_NEAR(falling->transform().position().y, -expected, 1e-3f);

  // A force pushed once is used up in one step.
  pushed->AddForce({0, 0, 60 * 2.0f});
  engine.step();
  // The 120 / mass 2 over one step adds 60 / 60 = 1, from 2 to 3. This second step would take it
  // to 4 if the force were kept.
  engine.step();
  EXPECT_NEAR(pushed->velocity.z, 3, 1e-3f);
}

TEST_F(RigidbodyTest, DragSlowsAndKinematicBodiesAreLeftAlone) {
  Rigidbody* slowed = body("Slowed");
  slowed->drag = 2;
  slowed->velocity = {10, 0, 0};
  engine.step();
  // Drag divides the velocity by 1 + drag * step, here 10 / 1.0333, about 9.677. A division cannot
  // turn the velocity round, however large the drag.
  EXPECT_NEAR(slowed->velocity.x, 10 / (1 + 2 * kStep), 1e-4f);
  engine.runFrames(59);
  EXPECT_NEAR(slowed->velocity.x, 10 * std::pow(1 + 2 * kStep, -60.0f), 1e-3f);
  // The stepped result is about 1.398, slightly above the continuous decay's 1.353, so the limit
  // leaves ten percent of room.
  EXPECT_LT(slowed->velocity.x, 10 * std::exp(-2.0f) * 1.1f);

  Rigidbody* held = body("Held", {0, 5, 0});
  held->isKinematic = true;
  held->useGravity = true;
  held->velocity = {1, 0, 0};
  // Gravity, velocity and force are all set at once; none may move a kinematic body, hence the
  // exact comparison below.
  held->AddForce({100, 0, 0});
  engine.runFrames(10);
  EXPECT_EQ(held->transform().position(), glm::vec3(0, 5, 0));
}

TEST_F(RigidbodyTest, ACollisionBeginsOnceForBothObjects) {
  Rigidbody* b = body("Bicycle", {-3, 0, 0});
  b->gameObject().AddComponent<BoxCollider>();
  auto* log = b->gameObject().AddComponent<ContactLog>();
  GameObject* tree = box("Tree", {0, 0, 0});
  b->velocity = {60, 0, 0};  // one unit per frame: touching from the second frame on

  // The bicycle is now at x -2, its box ending at -1.5, a full unit short of the tree's face at
  // -0.5.
  engine.step();
  EXPECT_TRUE(log->heard.empty());
  engine.runFrames(3);  // touching through these frames
  EXPECT_EQ(log->heard, std::vector<std::string>{"collision Tree"});
  // The tree hears it too, though it has no body of its own, and each side is given the other's
  // name.
  EXPECT_EQ(tree->GetComponent<ContactLog>()->heard, std::vector<std::string>{"collision Bicycle"});

  engine.runFrames(3);  // apart again at x = 4
  b->velocity = {-60, 0, 0};
  // Passes x 3, 2, 1 and 0, so it meets the tree again. Having been apart in between makes this a
  // new touch with a second message.
  engine.runFrames(4);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"collision Tree", "collision Tree"}));
}

TEST_F(RigidbodyTest, SwitchingAColliderOffAndOnBeginsAFreshTouch) {
  Rigidbody* b = body("Ball");
  b->gameObject().AddComponent<SphereCollider>();
  // The wall covers x 0..1 and the ball reaches 0.5, so they overlap from the start and neither
  // ever moves.
  GameObject* wall = box("Wall", {0.5f, 0, 0});
  auto* log = wall->GetComponent<ContactLog>();
  engine.runFrames(2);
  EXPECT_EQ(log->heard.size(), 1u);
  wall->GetComponent<BoxCollider>()->setEnabled(false);
  // This step runs with the wall's collider off and ends the touch, so switching it back on counts
  // as a new one.
  engine.step();
  wall->GetComponent<BoxCollider>()->setEnabled(true);
  engine.step();
  EXPECT_EQ(log->heard.size(), 2u);
}

TEST_F(RigidbodyTest, TriggersAndCollidersOnAChildOfTheBody) {
  Rigidbody* b = body("Snow", {0, 2, 0});
  auto* bodyLog = b->gameObject().AddComponent<ContactLog>();
  GameObject* flake = GameObject::Create("Flake", &b->gameObject()).get();
  flake->transform().setLocalPosition({0, 0, 0});
  flake->AddComponent<SphereCollider>()->radius = 0.25f;
  auto* flakeLog = flake->AddComponent<ContactLog>();
  GameObject* hands = box("Hands", {0, 0, 0});
  // One trigger of the pair is enough to make it a trigger message for both sides; the flake's
  // sphere is an ordinary collider.
  hands->GetComponent<BoxCollider>()->isTrigger = true;
  b->velocity = {0, -60, 0};

  // The flake passes y 1, 0 and -1 and overlaps the hands only at 0, so one message is due.
  engine.runFrames(3);
  EXPECT_EQ(flakeLog->heard, std::vector<std::string>{"trigger Hands"});
  // The collider sits on the child, but the object holding the Rigidbody is told as well.
  EXPECT_EQ(bodyLog->heard, std::vector<std::string>{"trigger Hands"});
  EXPECT_EQ(hands->GetComponent<ContactLog>()->heard,
            std::vector<std::string>{"trigger Snow/Flake"});
}

TEST_F(RigidbodyTest, CollidersOfOneBodyDoNotTouchEachOtherAndStaticOnesNeverTouch) {
  Rigidbody* b = body("Body");
  b->gameObject().AddComponent<BoxCollider>();
  auto* log = b->gameObject().AddComponent<ContactLog>();
  GameObject* part = GameObject::Create("Part", &b->gameObject()).get();
  part->AddComponent<BoxCollider>();
  GameObject* a = box("A", {10, 0, 0});
  // Overlaps A by half a unit, but neither has a Rigidbody, so no message is sent.
  box("B", {10.5f, 0, 0});
  engine.runFrames(3);
  EXPECT_TRUE(log->heard.empty());
  EXPECT_TRUE(a->GetComponent<ContactLog>()->heard.empty());
}

}  // namespace
}  // namespace tess
