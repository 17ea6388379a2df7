// Frame time: game time (scaled, capped for one long frame) and real time (unscaled).
#pragma once

namespace tess {

struct TimeState {
  double gameTime = 0.0;  // seconds of game time since the engine started
  double realTime = 0.0;  // seconds of real time since the engine started
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  // The player's game speed (an assist): game time runs at this share of real time on top of
  // timeScale, which the game sets to 0 and back to 1 for its pauses.
  float gameSpeed = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a stall does not teleport the game
};

// The current engine's clock, for game code.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float timeScale();
void setTimeScale(float scale);
float gameSpeed();
// Clamped to (0, 1]: the assist only ever slows the game.
void setGameSpeed(float speed);
// Seconds of game time and of real time since start.
float time();
float unscaledTime();
float realtimeSinceStartup();
long frameCount();
}  // namespace Time

}  // namespace tess
