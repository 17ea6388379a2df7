// Cameras: which camera is the main one, and the conversions between world points, screen pixels
// and screen rays for orthographic and perspective views.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "support/ExpectNear.h"

namespace tess {
namespace {

// Fixes the argument type to glm::vec3, so that calls can pass plain brace lists such as {540,
// 960, 10}, and sets the usual tolerance.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  test::expectNear(a, b, eps);
}

// The screen size is shared by the whole process and several tests change it, so it is set both
// before and after each test.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::setSize(1080, 1920); }
  void TearDown() override { Screen::setSize(1080, 1920); }

  Camera* makeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* o = GameObject::Create(name).get();
    o->setTag(tag);
    return o->AddComponent<Camera>();
  }

  // Each test gets a new fixture object and with it a new engine, so it starts without cameras
  // left by the test before.
  Engine engine;
};

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOrInactiveOnes) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = makeCamera("Plain");
  EXPECT_EQ(Camera::main(), plain);

  // The tagged camera is created second, so it is the tag that wins here and not the order of
  // creation.
  Camera* tagged = makeCamera("Tagged", "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);

  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  // Enabled again before its object is made inactive, so that the next result comes from the
  // inactive object alone.
  tagged->setEnabled(true);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), plain);

  // The tagged camera is still inactive at this point, so no usable camera remains.
  plain->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInRisingDepth) {
  Camera* front = makeCamera("Front");
  front->depth = 2;
  Camera* back = makeCamera("Back");
  back->depth = -1;
  // Keeps its default depth, which must lie between -1 and 2 for the expected order. That order
  // also differs from the order of creation.
  Camera* middle = makeCamera("Middle");
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, middle, front}));
}

TEST_F(CameraTest, OrthographicViewOfATwoDimensionalScene) {
  Camera* cam = makeCamera("Cam");
  cam->transform().setPosition({0, 0, -10});
  // The centre of the scene is the centre of the screen; the top edge is orthographicSize up.
  expectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
  // Five units up reaches the top edge, so the default half height of 5 units covers 960 pixels,
  // or 192 pixels a unit.
  expectNear(cam->WorldToScreenPoint({0, 5, 0}), {540, 1920, 10});
  // The half width follows from the aspect ratio: 5 * 1080 / 1920 = 2.8125 units. The third screen
  // coordinate is the distance along the view, here 2 - (-10) = 12.
  expectNear(cam->WorldToScreenPoint({-5.0f * 1080 / 1920, -5, 2}), {0, 0, 12});
  expectNear(cam->ScreenToWorldPoint({1080, 1920, 10}), {5.0f * 1080 / 1920, 5, 0});

  const Ray ray = cam->ScreenPointToRay({540, 1920, 0});
  // The ray starts on the near plane, not at the camera's own depth, and in an orthographic view
  // its origin moves with the pixel while its direction stays the same.
  expectNear(ray.origin, {0, 5, -10 + cam->nearClipPlane});
  expectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, PerspectiveViewWidensWithDistance) {
  Camera* cam = makeCamera("Cam");
  cam->orthographic = false;
  cam->fieldOfView = 90;  // the top edge rises one unit per unit of distance
  // A square screen gives x and y the same scale. The point (-2, -2, 4) lies at -2 / 4 = -0.5 of
  // the half width, and (-0.5 + 1) / 2 * 1000 = 250.
  Screen::setSize(1000, 1000);
  expectNear(cam->WorldToScreenPoint({0, 3, 3}), {500, 1000, 3});
  expectNear(cam->WorldToScreenPoint({-2, -2, 4}), {250, 250, 4});
  expectNear(cam->ScreenToWorldPoint({1000, 0, 8}), {8, -8, 8});

  const Ray ray = cam->ScreenPointToRay({1000, 1000, 0});
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  expectNear(ray.direction, glm::normalize(glm::vec3(1, 1, 1)));
  // The corner ray passes through x = y = z, so on the default near plane, 0.3 away, it starts at
  // 0.3 on every axis.
  expectNear(ray.origin, {0.3f, 0.3f, 0.3f});
}

struct RoundTripCase {
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
  int width, height;
};

class CameraRoundTripTest : public CameraTest,
                            public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTripTest, WorldToScreenToWorldAndBack) {
  const RoundTripCase& c = GetParam();
  Screen::setSize(c.width, c.height);
  Camera* cam = makeCamera("Cam");
  cam->orthographic = c.orthographic;
  cam->orthographicSize = 3.5f;
  cam->fieldOfView = 50;
  cam->transform().setPosition(c.position);
  cam->transform().setEulerAngles(c.euler);
  cam->transform().setLocalScale({2, 3, 4});  // scale leaves the view alone

  // These points lie in front of the camera in every case below, which the perspective division
  // needs to be reversible.
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2, 3), glm::vec3(-4, 1, 7)}) {
    const glm::vec3 screen = cam->WorldToScreenPoint(world);
    expectNear(cam->ScreenToWorldPoint(screen), world);
    // The screen ray through the point passes through the world point.
    const Ray ray = cam->ScreenPointToRay(screen);
    // The direction has unit length, so the dot product is the distance along the ray to the point
    // nearest to world. If the ray missed, GetPoint would land beside it.
    const float along = glm::dot(world - ray.origin, ray.direction);
    expectNear(ray.GetPoint(along), world);
    // The matrices the drawing code uses agree with the conversions.
    const glm::vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(world, 1);
    // Dividing by w gives coordinates from -1 to 1 inside the view, which the next lines map to
    // pixels: 0 becomes (0 + 1) * 0.5 * 1080 = 540. Both systems count y upwards, so nothing is
    // flipped.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1) * 0.5f * c.width, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * c.height, screen.y, 1e-2f);
  }
  // The depths are not zero because in a perspective view all pixels meet in one point at depth 0
  // and could not be told apart on the way back.
  for (const glm::vec3 screen : {glm::vec3(0, 0, 1), glm::vec3(300, 700, 15)}) {
    expectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 1e-2f);
  }
}

// Each projection runs once unrotated and once turned about all three axes, and both portrait and
// landscape screens occur.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, CameraRoundTripTest,
    ::testing::Values(RoundTripCase{true, {0, 0, -10}, {0, 0, 0}, 1080, 1920},
                      RoundTripCase{true, {2, -1, -20}, {10, 30, 45}, 1280, 720},
                      RoundTripCase{false, {0, 0, -10}, {0, 0, 0}, 1080, 1920},
                      RoundTripCase{false, {3, 4, -25}, {-15, 20, 5}, 720, 1280}));

TEST_F(CameraTest, RayThroughTheCentreOfARotatedCameraFollowsItsForward) {
  Camera* cam = makeCamera("Cam");
  cam->orthographic = false;
  cam->transform().setPosition({1, 2, 3});
  cam->transform().setEulerAngles({0, 90, 0});  // now looking along +x
  // (540, 960) is the centre of the 1080 x 1920 screen from SetUp. The ray starts 0.3 along the
  // turned forward axis, so x goes from 1 to 1.3 while y and z stay.
  const Ray ray = cam->ScreenPointToRay({540, 960, 0});
  expectNear(ray.direction, {1, 0, 0});
  expectNear(ray.origin, {1.3f, 2, 3});
}

}  // namespace
}  // namespace tess
