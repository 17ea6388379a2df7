/*
 * Gives game code the current engine's clock. Without an engine the getters return neutral values,
 * 1 for timeScale and gameSpeed and 0 for the rest, and the setters do nothing.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace tess::Time {
namespace {
const TimeState* state() {
  Engine* e = Engine::currentOrNull();
  return e != nullptr ? &e->time() : nullptr;
}
}  // namespace

float deltaTime() {
  return state() ? state()->deltaTime : 0.0f;
}
float unscaledDeltaTime() {
  return state() ? state()->unscaledDeltaTime : 0.0f;
}
float timeScale() {
  return state() ? state()->timeScale : 1.0f;
}
void setTimeScale(float scale) {
  if (Engine* e = Engine::currentOrNull()) e->time().timeScale = scale < 0.0f ? 0.0f : scale;
}
float gameSpeed() {
  return state() ? state()->gameSpeed : 1.0f;
}
void setGameSpeed(float speed) {
  // Values outside the range become full speed, not the nearest limit: 0.5 is kept, while 0, -2
  // and 1.5 all give 1.
  if (Engine* e = Engine::currentOrNull())
    e->time().gameSpeed = speed > 0.0f && speed < 1.0f ? speed : 1.0f;
}
float time() {
  return state() ? static_cast<float>(state()->gameTime) : 0.0f;
}
float unscaledTime() {
  return state() ? static_cast<float>(state()->realTime) : 0.0f;
}
float realtimeSinceStartup() {
  return unscaledTime();
}
long frameCount() {
  Engine* e = Engine::currentOrNull();
  return e != nullptr ? e->frameCount() : 0;
}

}  // namespace tess::Time
