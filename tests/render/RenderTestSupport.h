// A small world for drawing tests: a 100x200 logical screen, an orthographic camera ten units
// high (20 pixels a unit) looking at the origin, and helpers to add sprites and read pixels.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

// Tests derive from RenderTest, fill the scene through addSprite, and read a drawn surface back
// with pixelAt and expectColour. SetUp sets the screen size before it makes the camera. A test
// owns its engine, but the screen size is static and outlives it, so TearDown sets the size again
// for whatever runs next.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba pixelAt(SDL_Surface* s, int x, int y) {
  // Rows lie pitch bytes apart, which can be more than four times the width, so the row is found
  // in bytes before x counts 32-bit pixels. Neither coordinate is range-checked.
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

inline void expectColour(const Rgba& got, const Rgba& want, int tolerance = 3) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(100, 200);
    GameObject* cameraObject = GameObject::Create("Main Camera").get();
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    // Ten units high on this narrow screen too: the pixels the tests read follow from it.
    camera->fitDesignArea = false;
  }
  void TearDown() override { Screen::setSize(1080, 1920); }

  SpriteRenderer* addSprite(const std::string& name, const std::string& sprite,
                            const glm::vec3& position, const Color& color) {
    GameObject* o = GameObject::Create(name).get();
    o->transform().setLocalPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Resources::Load<Sprite>(sprite);
    r->color = color;
    return r;
  }

  Engine engine;
  Camera* camera = nullptr;
};

}  // namespace tess
