// What the WAL journal of the preference store holds when the store opens: the journal is empty
// or gone after every finished checkpoint and after a clean close, so a journal with frames was
// left by a run that ended before its last commits reached the store file. SQLite replays the
// frames up to the last whole commit that checks out and silently drops the rest; reading them
// first tells an unfinished save (dropped, as it should be) from a damaged journal (whose later
// saves are lost), so that each gets its line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tess {

struct StoreJournal {
  enum class State {
    empty,       // no journal, or nothing in it
    whole,       // every frame belongs to a finished commit
    unfinished,  // frames after the last commit: a save that never finished
    damaged,     // a frame or the header fails its checksum: what follows cannot be read
  };
  State state = State::empty;
  int commits = 0;          // finished commits that can be read
  int lostCommits = 0;      // commits after the damage (they cannot be read)
  int unfinishedPages = 0;  // pages of the unfinished save
  std::string damage;       // what is wrong, for the log line

  // Reads the journal of this store file ("<file>-wal").
  static StoreJournal inspect(const std::filesystem::path& storeFile);
};

}  // namespace tess
