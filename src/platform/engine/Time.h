// Frame time: game time (scaled, capped for one long frame) and real time (unscaled).
#pragma once

namespace tess {

struct TimeState {
  double gameTime = 0.0;  // seconds of game time since the engine started
  double realTime = 0.0;  // seconds of real time since the engine started
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a stall does not teleport the game
};

// The current engine's clock, for game code.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float timeScale();
void setTimeScale(float scale);
// Seconds of game time and of real time since start.
float time();
float unscaledTime();
float realtimeSinceStartup();
long frameCount();
}  // namespace Time

}  // namespace tess
