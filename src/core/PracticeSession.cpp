/*
 * Plays one level outside the run by swapping state in the shared GlobalObject. start checks the
 * request, keeps the run, overwrites the collectible, tap and score state and loads the level;
 * finish puts the kept run back and loads the return scene. active_ joins the two: it turns away a
 * second start, makes finish do nothing outside a practice and answers practising().
 */
#include "core/PracticeSession.h"

#include <algorithm>

#include "core/Album.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"

namespace tess {

PracticeSession& PracticeSession::current() {
  return Engine::current().service<PracticeSession>();
}

bool PracticeSession::practising() {
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return false;
  // findService may return null, which counts as not practising; asking does not need a session to
  // exist.
  const PracticeSession* session = engine->findService<PracticeSession>();
  return session != nullptr && session->active_;
}

bool PracticeSession::start(GlobalObject& game, const Setup& setup,
                            const std::string& returnScene) {
  // A second start would replace kept_ with the practice's own state and lose the run.
  if (active_) {
    log("Practice: row ", setup.row, " asked for while row ", row_, " is played; not started");
    return false;
  }
  // A Setup whose row was never set has -1 and is refused here; with 12 levels, rows 0 to 11 pass.
  if (setup.row < 0 || setup.row >= static_cast<int>(game.levels.size())) {
    log("Practice: the level table has no row ", setup.row, "; not started");
    return false;
  }
  const std::string scene = game.levels[static_cast<std::size_t>(setup.row)].name;
  if (!SceneManager::sceneExists(scene)) {
    log("Practice: row ", setup.row, " names the scene \"", scene, "\", which does not exist");
    return false;
  }
  // The checks come first, so a refused start changes nothing. The capture must precede the resets
  // below, or finish would give back the practice's values.
  kept_ = game.captureRun();
  active_ = true;
  row_ = setup.row;
  outcome_ = Outcome::None;
  returnScene_ = returnScene;

  // Nothing is hidden in a level played alone: every spot shows its empty look.
  std::fill(game.hpBonusState.begin(), game.hpBonusState.end(), false);
  std::fill(game.monologState.begin(), game.monologState.end(), -1);
  for (const Album::Keepsake& kind : Album::keepsakes())
    std::fill((game.*kind.spots).begin(), (game.*kind.spots).end(), false);
  if (!setup.drawState.empty()) game.drawState = setup.drawState;
  if (!setup.secretIdList.empty()) game.secretIdList = setup.secretIdList;
  game.setCurrentLevelID(setup.row);
  game.tap = 0;
  game.score = 0;
  game.isPaused = false;

  Trace::emit("practice_start", {{"row", setup.row}, {"scene", scene}});
  // The day's music, as the run plays it under its levels (the first level starts its own).
  game.PlayBGM("background", 0.0f, true);
  SceneManager::LoadSceneAsync(scene);
  return true;
}

void PracticeSession::finish(bool cleared) {
  if (!active_) return;
  active_ = false;
  outcome_ = cleared ? Outcome::Cleared : Outcome::NotCleared;
  GlobalObject* game = GlobalObject::Instance();
  game->StopBGM();
  game->restoreRun(kept_);
  // A level left from its pause menu leaves the game's time running again.
  Time::setTimeScale(1.0f);
  Trace::emit("practice_end", {{"row", row_}, {"cleared", cleared}});
  SceneManager::LoadScene(returnScene_);
}

PracticeSession::Outcome PracticeSession::takeOutcome() {
  const Outcome o = outcome_;
  outcome_ = Outcome::None;
  return o;
}

}  // namespace tess
