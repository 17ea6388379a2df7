/*
 * Runs a level as a fixed sequence of steps, with virtual methods where a derived level adds its
 * own. Start works out the time limit before levelStart, so the level's set-up can rely on
 * gameDuration. Update then moves the clock and passes a touch through a chain in which the first
 * taker ends the handling. Winning or losing sets _gameover, which closes the level's own tap step
 * but leaves the clock and the collectibles running unless an override stops them.
 */
#include "play/LevelController.h"

#include "core/GlobalObject.h"
#include "framework/LevelTap.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "play/Difficulty.h"
#include "play/GameButtons.h"
#include "play/LevelHelpers.h"

namespace tess {

namespace {

void traceDecision(const char* event) {
  GlobalObject* g = GlobalObject::Instance();
  Trace::emit(event, {{"row", g->currentLevelID()}, {"scene", SceneManager::activeSceneName()}});
}

}  // namespace

// Linear between the two limits: with 20 and 240, v = 0.25 gives 240 x 0.75 + 0.25 x 20 = 185
// seconds. v is not clamped, so a stored difficulty below 0 gives more than the maximum.
float LevelController::timeLimit(float minDuration, float maxDuration, float v) {
  return maxDuration * (1.0f - v) + v * minDuration;
}

void LevelController::Start() {
  GlobalObject::Instance()->noteGameSpeed();
  computeDuration();
  levelStart();
}

void LevelController::computeDuration() {
  float v = 0.0f;
  if (Difficulty* d = difficulty()) {
    v = d->GetValue();
  } else {
    log(gameObject().path(), ": the level has no Difficulty; its time limit is the longest");
  }
  gameDuration = timeLimit(minGameDuration, maxGameDuration, v);
  if (sharesDuration()) GlobalObject::Instance()->gameDuration = gameDuration;
}

void LevelController::Update() {
  // At 60 of 240 seconds the display gets 180 left and a bar of 0.75, and the score gets 180. Past
  // the limit the bar and the score stay at 0, while the rest time passed to the display goes
  // negative.
  if (clockRuns()) {
    _timeElapsed += Time::deltaTime();
    const float rest = gameDuration - _timeElapsed;
    const float used = _timeElapsed / gameDuration;
    if (GameButtons* display = buttons()) {
      display->UpdateRestTime(rest);
      display->UpdateProgress(used < 1.0f ? 1.0f - used : 0.0f);
    }
    if (keepsRunningScore()) GlobalObject::Instance()->updateScore(used < 1.0f ? rest : 0.0f);
  }
  // Runs even when the clock is stopped or touches are closed, so an override must check those
  // itself.
  levelUpdate();
  if (!touchesOpen()) return;

  const auto touch = LevelTap::newTouch();
  if (!touch) {
    levelIdle();
    levelLateUpdate();
    return;
  }
  if (LevelTap::overUi() || LevelTap::shaking()) {
    levelIdle();
    return;
  }
  LevelTap::count(_canvas.get());
  // Offered before the _gameover test, so a collectible can still be taken once the level is
  // decided. A taken touch also skips levelLateUpdate.
  if (offerToCollectibles(*touch)) return;
  if (_gameover) {
    wrongTap();
    return;
  }
  if (!OnTap(*touch)) wrongTap();
  levelLateUpdate();
}

bool LevelController::OnTap(const glm::vec3&) {
  return false;
}

std::vector<TouchTakerKind> LevelController::collectibleOrder() const {
  return {TouchTakerKind::Monolog, TouchTakerKind::HPBonus, TouchTakerKind::SecretItem};
}

bool LevelController::offerToCollectibles(const glm::vec3& touchPos) {
  return level::offerToCollectibles(&gameObject(), touchPos, collectibleOrder());
}

void LevelController::wrongTap() {
  LevelTap::wrong(&gameObject());
}

void LevelController::levelWon() {
  _gameover = true;
  if (Difficulty* d = difficulty()) d->Succeed();
  traceDecision("level_won");
}

void LevelController::levelLost() {
  _gameover = true;
  if (Difficulty* d = difficulty()) d->Failed();
  traceDecision("level_lost");
}

void LevelController::setAnimBool(const char* name, bool value) {
  if (Animator* a = animator()) a->SetBool(name, value);
}

GameButtons* LevelController::buttons() const {
  GameObject* canvas = _canvas.get();
  return canvas != nullptr ? canvas->GetComponent<GameButtons>() : nullptr;
}

Animator* LevelController::animator() const {
  return gameObject().GetComponent<Animator>();
}

Difficulty* LevelController::difficulty() const {
  return gameObject().GetComponent<Difficulty>();
}

}  // namespace tess
