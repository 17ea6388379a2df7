/*
 * Keeps int and bool keys, a consent flag and top-score lists in memory and mirrors them to one
 * JSON file. The constructor loads the file once. After that, reads are served from memory, and
 * each setter changes memory first and then has save() write the whole document again. When load()
 * meets content it cannot use, it keeps the good parts and passes the first problem to
 * moveAside(), which renames the file and saves a fresh one. The writable_ flag ties these
 * together: once it is false, save() does nothing and changes last only as long as the object.
 */
#include "platform/host/HostStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/prefs/DataFolderSync.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The parser stores non-negative literals as unsigned and negative ones as signed, so each kind
// needs its own range check. For example, 3000000000 arrives unsigned, exceeds 2147483647 and is
// refused, while -5 takes the signed branch and passes. A fraction such as 1.0 is neither kind and
// fails.
bool fitsInt(const json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    auto v = value.get<long long>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  return value.is_number_unsigned() &&
         value.get<unsigned long long>() <=
             static_cast<unsigned long long>(std::numeric_limits<int>::max());
}

// Writes the whole text to path through a temp file beside it; false (and errno) on failure.
bool writeAtomically(const fs::path& path, const std::string& text, std::string& error) {
  fs::path temp = path;
  // The temp file sits in the same folder because rename can only replace a file atomically within
  // one filesystem.
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (ok && left > 0) {
    ssize_t n = ::write(fd, data, left);
    // A signal interrupted the write before any byte was taken, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
    } else {
      // write may accept only part of the buffer; advance past what was taken and loop for the
      // rest.
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  // The data must reach the disk before the rename, or a crash could leave the final name pointing
  // at incomplete content.
  ok = ok && ::fsync(fd) == 0;
  // Copy the error text now, since close below may overwrite errno.
  if (!ok) error = std::strerror(errno);
  ::close(fd);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    // Removing the temp file is best effort; its own failure must not hide the error already
    // recorded.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  // The rename itself is durable only once the folder is synced.
  int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is not a failure: the new file is already in place under its
  // final name.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

HostStore::HostStore(fs::path file) : file_(std::move(file)) {
  load();
}

bool HostStore::hasKey(const std::string& key) const {
  return keys_.count(key) != 0;
}

int HostStore::getInteger(const std::string& key) const {
  auto it = keys_.find(key);
  if (it == keys_.end()) return 0;
  // The variant holds either an int or a bool, and the cast turns true into 1, so getBool can rely
  // on this one lookup for both kinds.
  return std::visit([](auto v) { return static_cast<int>(v); }, it->second);
}

bool HostStore::getBool(const std::string& key) const {
  return getInteger(key) != 0;
}

void HostStore::setInteger(const std::string& key, int value) {
  // Assigning an int selects the int alternative even if the key held a bool before, so the last
  // setter decides the type that is stored and written.
  keys_[key] = value;
  save();
}

void HostStore::setBool(const std::string& key, bool value) {
  keys_[key] = value;
  save();
}

void HostStore::setPolicyAgreed() {
  policyAgreed_ = true;
  save();
}

void HostStore::addScore(const std::string& catalog, int score) {
  std::vector<int>& board = leaderboards_[catalog];
  board.push_back(score);
  std::sort(board.begin(), board.end(), std::greater<>());
  // The list is already sorted in descending order, so cutting the tail drops the lowest score.
  // With ten scores kept, an eleventh below them all is added, sorted last and removed again.
  // Equal scores each take a place.
  if (board.size() > LEADERBOARD_SIZE) board.resize(LEADERBOARD_SIZE);
  save();
}

std::vector<int> HostStore::scores(const std::string& catalog) const {
  auto it = leaderboards_.find(catalog);
  return it != leaderboards_.end() ? it->second : std::vector<int>{};
}

void HostStore::load() {
  std::error_code ec;
  // With no file yet, the defaults stand and writable_ stays true, so the first change creates the
  // file.
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file does not end up here: copying nothing sets the fail bit on text, not on in. It
  // goes on to the parser, which rejects it, and is then moved aside.
  if (!in || in.bad()) {
    writable_ = false;
    log("Cannot read the host store ", file_.string(),
        "; the host keeps its values in memory only and leaves the file as it is");
    return;
  }

  json doc;
  try {
    doc = json::parse(text.str());
  } catch (const json::exception& e) {
    // Nothing has been read at this point, so the save() inside moveAside writes a store holding
    // only defaults.
    return moveAside("it " + jsonFaultText(e));
  }
  if (!doc.is_object()) return moveAside("it is not a JSON object");

  // Read what can be read; name the first thing that was wrong.
  std::string problem;
  // Only the first problem is kept, which gives one log line however many entries are bad; the
  // loop still goes on to collect the good ones.
  auto note = [&](const std::string& what) {
    if (problem.empty()) problem = what;
  };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& field = it.key();
    const json& value = it.value();
    if (field == "keys" && value.is_object()) {
      for (auto k = value.begin(); k != value.end(); ++k) {
        if (k.value().is_boolean())
          keys_[k.key()] = k.value().get<bool>();
        else if (fitsInt(k.value()))
          keys_[k.key()] = k.value().get<int>();
        else
          note("key \"" + k.key() + "\" is neither an int nor a bool");
      }
    } else if (field == "policyAgreed" && value.is_boolean()) {
      policyAgreed_ = value.get<bool>();
    } else if (field == "leaderboard" && value.is_object()) {
      for (auto b = value.begin(); b != value.end(); ++b) {
        bool good =
            b.value().is_array() && std::all_of(b.value().begin(), b.value().end(), fitsInt);
        if (good)
          leaderboards_[b.key()] = b.value().get<std::vector<int>>();
        else
          note("leaderboard \"" + b.key() + "\" is not a list of ints");
      }
    } else {
      note("field \"" + field + "\" is unknown or of the wrong type");
    }
  }
  // This has to come after the loop, because moveAside saves whatever has been gathered in memory
  // by then.
  if (!problem.empty()) moveAside(problem);
}

void HostStore::moveAside(const std::string& problem) {
  fs::path aside = file_;
  aside += ".damaged";
  std::error_code ec;
  // Look for a free name, since rename would replace an earlier damaged copy: first ".damaged",
  // then ".damaged-1", ".damaged-2" and so on.
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".damaged-" + std::to_string(n);
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    // The original is still under its own name, so saving is switched off to keep it from being
    // overwritten.
    writable_ = false;
    log("The host store ", file_.string(), " is damaged (", problem,
        ") and cannot be moved aside (", ec.message(),
        "); the host keeps its values in memory only");
    return;
  }
  log("The host store ", file_.string(), " is damaged (", problem, "); moved it aside to ",
      aside.string(), " and kept the values that could be read");
  save();
}

void HostStore::save() {
  if (!writable_) return;
  json keys = json::object();
  for (const auto& [key, value] : keys_) {
    const std::string& name = key;
    std::visit([&keys, &name](auto v) { keys[name] = v; }, value);
  }
  json doc = {{"keys", keys}, {"policyAgreed", policyAgreed_}, {"leaderboard", leaderboards_}};
  std::string error;
  if (!writeAtomically(file_, doc.dump(2) + "\n", error)) {
    log("Cannot write the host store ", file_.string(), ": ", error);
    // Memory keeps the new value and writable_ stays true, so the next change tries the full write
    // again. The data folder is reported as changed only after a successful write.
    return;
  }
  DataFolderSync::changed();
}

}  // namespace tess
