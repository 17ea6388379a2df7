// The window's letterbox and how its mouse and finger events become game input in logical
// pixels with the origin at the bottom-left.
#include <gtest/gtest.h>

#include "platform/render/GameWindow.h"
#include "platform/render/RenderSystem.h"

namespace tess {
namespace {

TEST(LetterboxTest, FitsThePortraitScreenAndCentresIt) {
  struct Case {
    int outW, outH;
    Letterbox want;
  };
  const Case cases[] = {
      {1080, 1920, {0, 0, 1080, 1920, 1.0f}},                // the same shape
      {1000, 1000, {218, 0, 563, 1000, 1000.0f / 1920.0f}},  // square: bars left and right
      {540, 1920, {0, 480, 540, 960, 0.5f}},                 // very tall: bars above and below
  };
  for (const Case& c : cases) {
    const Letterbox b = Letterbox::fit(c.outW, c.outH, 1080, 1920);
    EXPECT_EQ(b.x, c.want.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(b.y, c.want.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(b.w, c.want.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(b.h, c.want.h) << c.outW << "x" << c.outH;
    EXPECT_FLOAT_EQ(b.scale, c.want.scale);
  }
}

TEST(WindowInputTest, PointerEventsBecomeLogicalPointsFromTheBottomLeft) {
  // A 200x200 window (a 400x400 high-density output) showing a 100x200 screen between bars.
  const Letterbox box = Letterbox::fit(400, 400, 100, 200);
  auto translate = [&](const SDL_Event& e) {
    return GameWindow::translate(e, box, 200, 200, 400, 400, 200);
  };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;  // the window's centre
  down.button.y = 0;    // its top edge
  auto e = translate(down);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(e->id, 0);
  EXPECT_FLOAT_EQ(e->position.x, 50.0f);
  EXPECT_FLOAT_EQ(e->position.y, 200.0f);

  SDL_Event finger{};
  finger.type = SDL_FINGERUP;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.25f;  // the left edge of the screen, past the bar
  finger.tfinger.y = 1.0f;   // the bottom
  e = translate(finger);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::FingerUp);
  EXPECT_EQ(e->id, 3);
  EXPECT_FLOAT_EQ(e->position.x, 0.0f);
  EXPECT_FLOAT_EQ(e->position.y, 0.0f);

  SDL_Event right = down;
  right.type = SDL_MOUSEBUTTONUP;
  right.button.button = SDL_BUTTON_RIGHT;
  e = translate(right);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::MouseUp);
  EXPECT_EQ(e->id, 1);
}

TEST(WindowInputTest, WheelTurnsArriveAsTheWheelTurnedWhateverTheDesktopFlips) {
  const Letterbox box = Letterbox::fit(100, 200, 100, 200);
  struct Case {
    Uint32 direction;
    float x, y;
    glm::vec2 want;
  };
  const Case cases[] = {{SDL_MOUSEWHEEL_NORMAL, 0.0f, -1.0f, {0.0f, -1.0f}},
                        {SDL_MOUSEWHEEL_NORMAL, 0.5f, 2.5f, {0.5f, 2.5f}},
                        {SDL_MOUSEWHEEL_FLIPPED, 0.0f, 1.0f, {0.0f, -1.0f}}};
  for (const auto& c : cases) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.direction = c.direction;
    wheel.wheel.preciseX = c.x;
    wheel.wheel.preciseY = c.y;
    const auto e = GameWindow::translate(wheel, box, 100, 200, 100, 200, 200);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEvent::Kind::MouseWheel);
    EXPECT_EQ(e->scroll, c.want) << c.y;
  }
}

TEST(WindowInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
  const Letterbox box = Letterbox::fit(100, 200, 100, 200);
  SDL_Event fake{};
  fake.type = SDL_MOUSEMOTION;
  fake.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(GameWindow::translate(fake, box, 100, 200, 100, 200, 200));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(GameWindow::translate(wheel, box, 100, 200, 100, 200, 200));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(GameWindow::translate(key, box, 100, 200, 100, 200, 200));
}

}  // namespace
}  // namespace tess
