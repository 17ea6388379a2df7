// What a tap touched: the 2D point test (front-most collider, the object's own collider only),
// the 3D ray test (nearest collider) and the count of colliders on the ray, all through the main
// camera; the depth scale and the minutes-and-seconds text; the wrong-tap hook and the shake.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "core/WrongTapOutline.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/ComfortOptions.h"
#include "platform/ui/Image.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

// An orthographic main camera at z = -10 looking along +z: the screen's centre (540, 960) is the
// world's origin and one world unit is 192 pixels (10 units over 1920 pixels).
class TouchTest : public FreshGameTest {
 protected:
  // The camera's size of 5 is half the visible height, which gives the 10 units the touch points
  // are worked out from. The blur sits on the camera's own object, where the shake tests read it.
  void SetUp() override {
    FreshGameTest::SetUp();
    GameObject* eye = make("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.0f, 0.0f, -10.0f});
    camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    blur = eye->AddComponent<FastBlur>();
  }

  // The screen point of a world point in the x-y plane, as a finger gives it (z = 0).
  static glm::vec3 touchAt(float x, float y) {
    // World x 0.5 becomes 540 + 96 = 636 pixels. The numbers hold only for a 1080 by 1920 screen
    // and the camera placed in SetUp.
    return {540.0f + x * 192.0f, 960.0f + y * 192.0f, 0};
  }

  GameObject* box2D(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject* o = make(name, parent);
    o->transform().setPosition(at);
    // A size of 2 reaches one unit to each side of the object's position.
    o->AddComponent<BoxCollider2D>()->size = {2.0f, 2.0f};
    return o;
  }

  GameObject* box3D(const std::string& name, glm::vec3 at) {
    GameObject* o = make(name);
    o->transform().setPosition(at);
    o->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    return o;
  }

  Camera* camera = nullptr;
  FastBlur* blur = nullptr;
};

TEST_F(TouchTest, TheTwoDimensionalTestCountsOnlyTheFrontMostCollidersOwnObject) {
  GameObject* front = box2D("Front", {0.0f, 0.0f, 0.0f});
  // Front covers x from -1 to 1 and Back from 0.5 to 2.5, one unit further from the camera. The
  // tap at 0.5 meets both, at Back's very edge, and the one at 2.2 meets Back alone.
  GameObject* back = box2D("Back", {1.5f, 0.0f, 1.0f});
  GameObject* parent = make("Parent");
  parent->transform().setPosition({0.0f, 3.0f, 0.0f});
  // The parent has no collider of its own and lies at the same point, so a hit reported for it
  // could only have come from the child.
  GameObject* child = box2D("Child", {0.0f, 3.0f, 0.0f}, parent);

  struct Case {
    const char* name;
    GameObject* object;
    glm::vec3 touch;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{
           {"front where both lie", front, touchAt(0.5f, 0.0f), true},
           {"back where both lie", back, touchAt(0.5f, 0.0f), false},
           {"back where it lies alone", back, touchAt(2.2f, 0.0f), true},
           {"front outside its box", front, touchAt(2.2f, 0.0f), false},
           {"the child's own collider", child, touchAt(0.0f, 3.0f), true},
           {"the parent over its child's collider", parent, touchAt(0.0f, 3.0f), false},
           {"nothing there", front, touchAt(-3.0f, -3.0f), false},
           {"a missing object", nullptr, touchAt(0.5f, 0.0f), false},
       }) {
    EXPECT_EQ(GlobalObject::Object2DHitByTouch(c.object, c.touch), c.expected) << c.name;
  }
}

TEST_F(TouchTest, TheThreeDimensionalTestCountsOnlyTheNearestCollider) {
  GameObject* nearBox = box3D("Near", {0.0f, 0.0f, 0.0f});
  GameObject* farBox = box3D("Far", {1.5f, 0.0f, 5.0f});
  GameObject* off = box3D("Off", {0.0f, -3.0f, 0.0f});
  // The object stays active and only its collider is off, which must be enough to take it out of
  // both the hit test and the count.
  off->GetComponent<BoxCollider>()->setEnabled(false);

  struct Case {
    const char* name;
    GameObject* object;
    glm::vec3 touch;
    bool expected;
    // The count is of colliders along the ray and does not depend on the object passed: the
    // missing object still gives 2 where both boxes lie.
    int count;
  };
  for (const Case& c : std::vector<Case>{
           {"near where both lie", nearBox, touchAt(0.5f, 0.0f), true, 2},
           {"far where both lie", farBox, touchAt(0.5f, 0.0f), false, 2},
           {"far where it lies alone", farBox, touchAt(2.2f, 0.0f), true, 1},
           {"a switched-off collider", off, touchAt(0.0f, -3.0f), false, 0},
           {"nothing there", nearBox, touchAt(-3.0f, 3.0f), false, 0},
           {"a missing object", nullptr, touchAt(0.5f, 0.0f), false, 2},
       }) {
    EXPECT_EQ(GlobalObject::Object3DHitByTouch(c.object, c.touch), c.expected) << c.name;
    EXPECT_EQ(GlobalObject::Object3DHitCountByTouch(c.object, c.touch), c.count) << c.name;
  }
}

TEST_F(TouchTest, WithoutACameraEveryTapMisses) {
  GameObject* flat = box2D("Flat", {0.0f, 0.0f, 0.0f});
  GameObject* solid = box3D("Solid", {0.0f, 0.0f, 0.0f});
  // Shows that the tap does hit while the camera works, so the misses below come from the camera
  // alone.
  ASSERT_TRUE(GlobalObject::Object2DHitByTouch(flat, touchAt(0.0f, 0.0f)));
  camera->setEnabled(false);
  EXPECT_FALSE(GlobalObject::Object2DHitByTouch(flat, touchAt(0.0f, 0.0f)));
  EXPECT_FALSE(GlobalObject::Object3DHitByTouch(solid, touchAt(0.0f, 0.0f)));
  EXPECT_EQ(GlobalObject::Object3DHitCountByTouch(solid, touchAt(0.0f, 0.0f)), 0);
}

TEST(DepthScaleTest, NearObjectsGetTheLargestScaleAndFarOnesTheSmallest) {
  struct Case {
    float objZ, cameraZ;
    float expected;
  };
  // minScale 0.5, maxScale 2, maxDist 10.
  for (Case c : {Case{-10.0f, -10.0f, 2.0f}, Case{0.0f, -10.0f, 0.5f}, Case{10.0f, -10.0f, 0.5f},
                 Case{-5.0f, -10.0f, 1.25f}, Case{-15.0f, -10.0f, 2.75f}}) {
    EXPECT_FLOAT_EQ(GlobalObject::p2s(c.objZ, c.cameraZ, 0.5f, 2.0f, 10.0f), c.expected)
        << "objZ " << c.objZ;
  }
}

TEST(SecondsTextTest, MinutesAndSecondsWithoutLeadingZeros) {
  struct Case {
    float seconds;
    const char* expected;
  };
  for (Case c :
       {Case{125.7f, "2:5"}, Case{59.9f, "0:59"}, Case{60.0f, "1:0"}, Case{0.0f, "0:0"},
        Case{0.99f, "0:0"}, Case{601.0f, "10:1"}, Case{3599.5f, "59:59"}, Case{3600.0f, "60:0"}}) {
    EXPECT_EQ(GlobalObject::stringFromSeconds(c.seconds), c.expected) << c.seconds;
  }
}

// Adds a frame-by-frame record of a shake to the touch fixture. A test sets game and starts the
// shake first, then runShake() steps the engine while isShaking holds. The cap of 120 frames keeps
// a shake that never ends from hanging the test, which is why tests check isShaking again
// afterwards.
class ShakeTest : public TouchTest {
 protected:
  // Runs frames until the shake is over (at most two seconds), noting the y scale and blur.
  void runShake(GameObject* target) {
    for (int frame = 0; frame < 120 && game->isShaking; ++frame) {
      engine().step();
      // A null or destroyed target only leaves out the scale; the blur and the frame count are
      // still noted.
      if (target != nullptr && !target->isDestroyed())
        ys.push_back(target->transform().localScale().y);
      blurs.push_back(blur->blurSize);
      iterations.push_back(blur->iterations);
      ++frames;
    }
  }

  GlobalObject* game = nullptr;
  std::vector<float> ys, blurs;
  std::vector<int> iterations;
  int frames = 0;
};

// The wrong-tap hook answers with the shake (the tutorial promises that a wrong tap shakes the
// picture), or with reduced motion the outline's pulse, and takes nothing but the tap counted.
TEST_F(ShakeTest, TheWrongTapHookShakesThePictureAndCostsNothingElse) {
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "reduced motion" : "motion");
    game = GlobalObject::Instance();
    // Set after Instance(), because start-up applies the stored settings and would undo it.
    ComfortOptions::edit().reducedMotion = calm;
    // Values other than zero, so that both a loss and a reset would show in the checks at the end.
    game->hp = 3;
    game->tap = 7;
    GameObject* target = make(calm ? "CalmTarget" : "Target");
    // Both passes share the fixture, so the scales of the first are dropped before the second
    // looks for its highest.
    ys.clear();
    game->shake(target);
    EXPECT_TRUE(game->isShaking) << "taps wait until the shake is over";
    float strongest = 0.0f;
    for (int frame = 0; frame < 120 && game->isShaking; ++frame) {
      engine().step();
      ys.push_back(target->transform().localScale().y);
      const Image* outline = WrongTapOutline::find(game->gameObject());
      // An outline that does not exist or is switched off leaves the strength at 0, which is what
      // the pass with motion expects.
      if (outline != nullptr && outline->gameObject().activeInHierarchy())
        strongest = std::max(strongest, outline->color.a);
    }
    ASSERT_FALSE(game->isShaking);
    const float highest = *std::max_element(ys.begin(), ys.end());
    if (calm) {
      EXPECT_FLOAT_EQ(highest, 1.0f) << "nothing moves";
      EXPECT_FLOAT_EQ(strongest, 1.0f) << "the outline pulses instead";
    } else {
      EXPECT_GT(highest, 1.03f) << "the picture shakes";
      EXPECT_FLOAT_EQ(strongest, 0.0f);
    }
    EXPECT_EQ(game->hp, 3);
    EXPECT_EQ(game->tap, 7);
    EXPECT_FLOAT_EQ(blur->blurSize, 0.0f);
  }
}

TEST_F(ShakeTest, GrowsWithABlurPulseHoldsThenShrinksAndClears) {
  game = GlobalObject::Instance();
  GameObject* target = make("Target");
  game->bad(target);
  EXPECT_TRUE(game->isShaking);
  runShake(target);
  ASSERT_FALSE(game->isShaking);
  // About 0.1 s growing, 0.25 s held, 0.1 s shrinking, at 60 frames a second.
  EXPECT_NEAR(frames, 27, 3);
  const float highest = *std::max_element(ys.begin(), ys.end());
  EXPECT_GT(highest, 1.03f);
  // The peak is checked as a range because the scale is only seen once a frame. The blur below is
  // treated the same way, with more than 4 and at most 6.
  EXPECT_LE(highest, 1.05f);
  EXPECT_GT(*std::max_element(blurs.begin(), blurs.end()), 4.0f);
  EXPECT_LE(*std::max_element(blurs.begin(), blurs.end()), 6.0f);
  EXPECT_NE(std::find(iterations.begin(), iterations.end(), 3), iterations.end());
  // Shrinking starts from 1.01; the object ends at its own scale again.
  EXPECT_EQ(target->transform().localScale(), glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(blur->blurSize, 0.0f);
  EXPECT_EQ(blur->iterations, 1);
}

// Reduced motion: nothing grows and nothing blurs; a red outline around the screen pulses in
// and out instead, over the same frames, and is gone when the shake is over.
TEST_F(ShakeTest, WithReducedMotionARedOutlinePulsesInTheSameTime) {
  game = GlobalObject::Instance();  // start-up applies the stored settings (none)
  ComfortOptions::edit().reducedMotion = true;
  GameObject* target = make("Target");
  game->bad(target);
  std::vector<float> strengths;
  for (int frame = 0; frame < 120 && game->isShaking; ++frame) {
    engine().step();
    const Image* outline = WrongTapOutline::find(game->gameObject());
    // A frame without a visible outline is noted as 0, so the list keeps one entry per frame and
    // shows when the pulse begins.
    strengths.push_back(
        outline != nullptr && outline->gameObject().activeInHierarchy() ? outline->color.a : 0.0f);
    ys.push_back(target->transform().localScale().y);
    blurs.push_back(blur->blurSize);
    ++frames;
  }
  ASSERT_FALSE(game->isShaking);
  EXPECT_NEAR(frames, 27, 3) << "the shake's own length";
  EXPECT_FLOAT_EQ(*std::max_element(ys.begin(), ys.end()), 1.0f);
  EXPECT_FLOAT_EQ(*std::max_element(blurs.begin(), blurs.end()), 0.0f);
  EXPECT_FLOAT_EQ(*std::max_element(strengths.begin(), strengths.end()), 1.0f);
  const auto shown =
      std::find_if(strengths.begin(), strengths.end(), [](float a) { return a > 0.0f; });
  ASSERT_NE(shown, strengths.end());
  // The first visible frame must be weaker than full strength; an outline switched straight to
  // full would fail here.
  EXPECT_LT(*shown, 1.0f) << "it pulses in";
  const Image* outline = WrongTapOutline::find(game->gameObject());
  ASSERT_NE(outline, nullptr);
  // Only the red channel is compared, since the alpha changes during the pulse.
  EXPECT_EQ(outline->color.r, WrongTapOutline::RED.r);
  // The outline is switched off rather than destroyed, so find() still returns it after the shake.
  EXPECT_FALSE(outline->gameObject().activeInHierarchy()) << "gone once the shake is over";
  EXPECT_FALSE(outline->raycastTarget) << "taps go through it";
}

TEST_F(ShakeTest, ANewShakeReplacesTheRunningOne) {
  game = GlobalObject::Instance();
  GameObject* first = make("First");
  GameObject* second = make("Second");
  game->bad(first);
  // Ten frames are about 0.17 s, which puts the first shake in its hold, well before its end.
  engine().runFrames(10);
  // The handle is copied because the next bad() puts the new routine in the member; the copy still
  // tells about the old one.
  const RoutineHandle firstRoutine = game->shakeCoroutine;
  game->bad(second);
  EXPECT_FALSE(firstRoutine.isRunning());
  EXPECT_TRUE(game->isShaking);
  // Read after the second call, so the later comparison shows whether anything still moves the
  // first object while the second shake runs.
  const glm::vec3 firstScale = first->transform().localScale();
  runShake(second);
  EXPECT_FALSE(game->isShaking);
  EXPECT_EQ(first->transform().localScale(), firstScale) << "the first shake no longer runs";
  // Counting starts after the second call. Had the new shake taken over the old one's progress,
  // only about 17 frames would remain.
  EXPECT_NEAR(frames, 27, 3) << "the second shake runs its whole length";
}

TEST_F(ShakeTest, ADestroyedTargetEndsTheShakeEarlyAndStillClearsIt) {
  game = GlobalObject::Instance();
  GameObject* target = make("Target");
  game->bad(target);
  // Two frames in, the target is still growing, so it disappears in the middle of the first phase.
  engine().runFrames(2);
  Destroy(target);
  // The target is gone, so null is passed and only the blur and the frames are followed.
  runShake(nullptr);
  EXPECT_FALSE(game->isShaking);
  EXPECT_FLOAT_EQ(blur->blurSize, 0.0f);
  // The hold of 0.25 s is about 15 frames, so fewer than 20 means that the growing and shrinking
  // phases did not run on without their target.
  EXPECT_LT(frames, 20) << "only the hold remains once the target is gone";
}

}  // namespace
}  // namespace tess::test
