// Keyframe tracks: each built-in property and a generic field track, sampled at chosen times of
// a one-second clip played in 0.125 s frames.
#include "AnimTestSupport.h"

#include "platform/ui/Image.h"

namespace tess::testing {
namespace {

using AnimationClips = AnimTest;

// A controller with one state playing this clip.
std::string playing(const std::string& clip) {
  // The clip text goes in without quotes of its own, so the caller passes a whole JSON object. No
  // default state is named; the single state plays from the start.
  return R"({"states": [{"name": "Play", "clip": )" + clip + "}]}";
}

// Plays the clip on Root (with a child "Glow" carrying the test components) to time t.
class ClipAt : public AnimTest {
 protected:
  // Builds the child and its component before the first frame, so that tracks with the path "Glow"
  // have something to write to. Each frame is 0.125 s: frames = 4 leaves the clip at 0.5 s.
  GameObject* play(const std::string& clip, int frames) {
    Animator* a = animated(playing(clip));
    root = &a->gameObject();
    glowObject = GameObject::Create("Glow", root).get();
    glow = glowObject->AddComponent<Glow>();
    run(frames);
    return root;
  }
  // These stay null until play() has run. Tests that call animated() themselves, to set up the
  // objects differently, must use their own pointers instead.
  GameObject* root = nullptr;
  GameObject* glowObject = nullptr;
  Glow* glow = nullptr;
};

// Two frames are 0.25 s, a quarter of the way: 4, -2 and 8 become 1, -0.5 and 2. Six more reach
// the last key at 1 s.
TEST_F(ClipAt, PositionIsInterpolatedBetweenKeys) {
  play(R"({"tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [4, -2, 8]]]}]})", 2);
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, -0.5f, 2));
  run(6);
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(4, -2, 8));
  run(4);  // held after the last key
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(4, -2, 8));
}

TEST_F(ClipAt, OneAxisLeavesTheOthersAlone) {
  Animator* a = animated(playing(
      R"({"tracks": [{"path": "Glow", "property": "position.y", "keys": [[0, 0], [1, 8]]}]})"));
  GameObject* g = GameObject::Create("Glow", &a->gameObject()).get();
  // x and z get values the track never mentions, so a track that wrote the whole vector would
  // show. At 0.5 s only y has moved, halfway from 0 to 8.
  g->transform().setLocalPosition({5, 0, 7});
  run(4);
  EXPECT_EQ(g->transform().localPosition(), glm::vec3(5, 4, 7));
}

TEST_F(ClipAt, KeysAtTheSameTimeJump) {
  // Two keys share the time 0.5. At 0.375 s the value is still between the first two keys, both 1.
  // At exactly 0.5 s the later key of the pair wins and gives 3, and at 0.75 s the value is
  // halfway from 3 to 5.
  play(R"({"tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [1, 1, 1]],
                                                      [0.5, [3, 3, 3]], [1, [5, 5, 5]]]}]})",
       3);
  EXPECT_EQ(root->transform().localScale(), glm::vec3(1, 1, 1));
  run(1);
  EXPECT_EQ(root->transform().localScale(), glm::vec3(3, 3, 3));
  run(2);
  EXPECT_EQ(root->transform().localScale(), glm::vec3(4, 4, 4));
}

TEST_F(ClipAt, ScaleOfOneAxis) {
  // At 0.5 s x is halfway from 1 to 3, while y and z keep the scale of 1 they started with.
  play(R"({"tracks": [{"property": "scale.x", "keys": [[0, 1], [1, 3]]}]})", 4);
  EXPECT_EQ(root->transform().localScale(), glm::vec3(2, 1, 1));
}

TEST_F(ClipAt, RotationWithNumbersTurnsAboutZ) {
  // A key that is a plain number is an angle in degrees about z, so half of 80 is 40. The
  // comparison allows a small error because the angle is read back as Euler angles.
  play(R"({"tracks": [{"property": "rotation", "keys": [[0, 0], [1, 80]]}]})", 4);
  EXPECT_NEAR(root->transform().localEulerAngles().z, 40.0f, 1e-3f);
}

TEST_F(ClipAt, RotationOfThreeAngles) {
  // Keys with three numbers are angles about x, y and z. Halfway to 60 about y is 30, and z must
  // not pick up a share of it.
  play(R"({"tracks": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 60, 0]]]}]})", 4);
  const glm::vec3 e = root->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 30.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST_F(ClipAt, ColourWritesTheColourOfTheObject) {
  // The keys mix both ways of writing a colour, a list of numbers and a hex string, and still
  // blend. At 0.5 s red is halfway from 1 to 0. The hex alpha 80 is 128 of 255, so alpha is half
  // of that, about 0.251.
  play(R"({"tracks": [{"path": "Glow", "property": "color",
                       "keys": [[0, [1, 1, 1, 0]], [1, "#00000080"]]}]})",
       4);
  EXPECT_NEAR(glow->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(glow->color.a, 0.5f * (128.0f / 255.0f), 1e-5f);
}

TEST_F(ClipAt, ColourReachesTheGamesOwnGraphics) {
  Animator* a = animated(playing(
      R"({"tracks": [{"path": "Title", "property": "color", "keys": [[0, [0, 0, 0]], [1, [1, 1, 1]]]},
                     {"path": "Title", "component": "Image", "field": "enabled",
                      "keys": [[0, true], [0.5, false]]}]})"));
  // The child is made after the Animator but before the first frame, which is early enough for the
  // tracks to find it. The colour keys have three numbers, and alpha reads 1.
  Image* title = GameObject::Create("Title", &a->gameObject())->AddComponent<Image>();
  run(2);
  EXPECT_EQ(title->color, Color(0.25f, 0.25f, 0.25f, 1));
  EXPECT_TRUE(title->enabled());
  // Now at 0.5 s, exactly on the second key of the "enabled" track, which takes effect in that
  // same frame.
  run(2);
  EXPECT_FALSE(title->enabled());
}

TEST_F(ClipAt, ActiveFlagSteps) {
  // At 0.375 s the first key still holds; the frame that lands on 0.5 s switches the child on. The
  // track can do so because the Animator sits on the parent, which stays active.
  play(R"({"tracks": [{"path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]]}]})",
       3);
  EXPECT_FALSE(glowObject->activeSelf());
  run(1);
  EXPECT_TRUE(glowObject->activeSelf());
}

TEST_F(ClipAt, AFloatFieldOfAnyRegisteredComponent) {
  // The value rises to 1 at 0.5 s and falls again. 0.25 s and 0.75 s lie equally far from the
  // peak, so both samples read 0.5, the first on the way up and the second on the way down.
  play(R"({"tracks": [{"path": "Glow", "component": "TestGlow", "field": "alpha",
                       "keys": [[0, 0], [0.5, 1], [1, 0]]}]})",
       2);
  EXPECT_FLOAT_EQ(glow->alpha, 0.5f);
  run(4);
  EXPECT_FLOAT_EQ(glow->alpha, 0.5f);
}

TEST_F(ClipAt, AColourFieldByName) {
  // Two frames are halfway to the key at 0.5 s, so alpha alone has moved, to 0.5.
  play(R"({"tracks": [{"path": "Glow", "component": "TestGlow", "field": "color",
                       "keys": [[0, [1, 1, 1, 0]], [0.5, [1, 1, 1, 1]]]}]})",
       2);
  EXPECT_EQ(glow->color, Color(1, 1, 1, 0.5f));
}

TEST_F(ClipAt, AVectorField) {
  // A key with two numbers fills a two-part vector, blended part by part: half of 2 and -4 is 1
  // and -2.
  play(R"({"tracks": [{"path": "Glow", "component": "TestGlow", "field": "offset",
                       "keys": [[0, [0, 0]], [1, [2, -4]]]}]})",
       4);
  EXPECT_EQ(glow->offset, glm::vec2(1, -2));
}

TEST_F(ClipAt, BoolWholeNumberAndTextFieldsStep) {
  play(R"({"tracks": [
      {"path": "Glow", "component": "TestGlow", "field": "lit", "keys": [[0, false], [0.5, true]]},
      {"path": "Glow", "component": "TestGlow", "field": "frame", "keys": [[0, 0], [0.5, 1], [1, 2]]},
      {"path": "Glow", "component": "TestGlow", "field": "label", "keys": [[0, "a"], [0.75, "b"]]}]})",
       3);
  EXPECT_FALSE(glow->lit);
  EXPECT_EQ(glow->frame, 0);  // not 0.75: whole numbers do not blend
  EXPECT_EQ(glow->label, "a");
  // At 0.75 s "lit" and "frame" hold their keys from 0.5 s, although a blend would put "frame" at
  // 1.5. The key of "label" lies exactly at this time and already counts.
  run(3);
  EXPECT_TRUE(glow->lit);
  EXPECT_EQ(glow->frame, 1);
  EXPECT_EQ(glow->label, "b");
}

TEST_F(ClipAt, TheEnabledFlagOfABehaviour) {
  Animator* a = animated(playing(
      R"({"tracks": [{"component": "TestLamp", "field": "enabled", "keys": [[0, false], [0.5, true]]}]})"));
  // The track has no path, so it writes to a component on the Animator's own object. Disabling the
  // lamp does not stop the track from enabling it again at 0.5 s.
  Lamp* lamp = a->gameObject().AddComponent<Lamp>();
  run(1);
  EXPECT_FALSE(lamp->enabled());
  run(3);
  EXPECT_TRUE(lamp->enabled());
}

TEST_F(ClipAt, ALoopingClipStartsOver) {
  play(R"({"loop": true, "length": 1,
           "tracks": [{"property": "position.x", "keys": [[0, 0], [1, 8]]}]})",
       10);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 2.0f);  // 1.25 s: a quarter into loop 2
}

TEST_F(ClipAt, AHeldPoseDoesNotFightCodeThatMovesTheObject) {
  // Five frames are 0.625 s, past the last key at 0.5 s. From there the pose is no longer written
  // each frame, so the 3 set by code below survives three more frames instead of returning to 1.
  play(R"({"tracks": [{"property": "position.y", "keys": [[0, 0], [0.5, 1]]}]})", 5);
  EXPECT_FLOAT_EQ(root->transform().localPosition().y, 1.0f);
  root->transform().setLocalPosition({0, 3, 0});  // a level moves it on
  run(3);
  EXPECT_FLOAT_EQ(root->transform().localPosition().y, 3.0f);
}

TEST_F(ClipAt, AMissingChildIsOneLogLineAndTheOtherTracksPlay) {
  // The track without a target comes first, to show that it does not stop the one after it. Six
  // frames run in all, yet the missing child is logged once; 0.75 s of the way to 8 gives 6.
  play(R"({"tracks": [{"path": "Gone", "property": "position.x", "keys": [[0, 0], [1, 1]]},
                      {"property": "position.x", "keys": [[0, 0], [1, 8]]}]})",
       4);
  run(2);
  EXPECT_EQ(linesWith("has no child \"Gone\""), 1u);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 6.0f);
}

TEST_F(ClipAt, ClipsAreResourcesToo) {
  // "Anim/Wave" is tests/anim/data/resources/Anim/Wave.anim.json.
  useTestResources();
  auto clip = Resources::Load<AnimationClip>("Anim/Wave");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->loop);
  EXPECT_FLOAT_EQ(clip->length, 2.0f);
  // Here the state names its clip by resource path, in quotes, where the other tests write the
  // clip out in place.
  Animator* a = animated(R"({"states": [{"name": "Wave", "clip": "Anim/Wave"}]})");
  run(4);
  EXPECT_NEAR(a->gameObject().transform().localEulerAngles().z, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace tess::testing
