// Practice: one level already reached, played alone from the album at its stored difficulty,
// outside the run. The run in memory is put aside when the practice starts and given back, as it
// was, when it ends; in between the level plays with nothing hidden in it, and nothing it does
// reaches the store: no save, no achievement, no difficulty change. Its end, whichever way it
// comes, leads back to the album:
//
//   the level's fader asks for the next row (GlobalObject::LoadLevel)   cleared
//   the level is lost or left (GlobalObject::GameOverWithType and the
//   game-over screen's other openings)                                   not cleared
//
// The writers that must stay still ask practising(): the save through LoadLevel, the
// achievements, the difficulty. One session per engine, made on first use.
#pragma once

#include <string>
#include <vector>

#include "core/GlobalObject.h"
#include "platform/engine/Engine.h"

namespace tess {

class PracticeSession : public EngineService {
 public:
  enum class Outcome { None, Cleared, NotCleared };

  // What the level is given: its row, and what it asks the player to remember (the drawing
  // variants of drawState, the order of the picture pieces); empty lists keep the run's own.
  struct Setup {
    int row = -1;
    std::vector<int> drawState;
    std::vector<int> secretIdList;
  };

  explicit PracticeSession(Engine& /*engine*/) {}

  // The current engine's session.
  static PracticeSession& current();
  // A practice is being played in the current engine (false when no engine runs).
  static bool practising();

  // Puts the run aside and loads the row's scene alone; `returnScene` opens when it ends. False
  // (with a log line) when the row has no level to play or a practice already runs.
  bool start(GlobalObject& game, const Setup& setup, const std::string& returnScene);
  // Gives the run back as it was and opens the return scene.
  void finish(bool cleared);

  bool active() const { return active_; }
  // The row of the running or the last practice, and how the last one ended (None after
  // takeOutcome() or before any).
  int row() const { return row_; }
  Outcome outcome() const { return outcome_; }
  // The last outcome, forgotten once read (the album shows it once).
  Outcome takeOutcome();

 private:
  bool active_ = false;
  int row_ = -1;
  Outcome outcome_ = Outcome::None;
  std::string returnScene_;
  GlobalObject::RunState kept_;
};

}  // namespace tess
