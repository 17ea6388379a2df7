/*
 * Sends each line to standard error, then to the log file, then to the listeners, as far as each
 * is in use. All functions work on one LogState, created on first use.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

namespace tess::Log {
namespace {

struct LogState {
  bool echo = true;
  std::unique_ptr<std::ofstream> file;
  std::map<int, Listener> listeners;
  int nextId = 1;
  bool inListener = false;  // a listener that logs must not recurse into itself
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void line(std::string_view text) {
  LogState& s = state();
  if (s.echo) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    *s.file << text << '\n';
    // Flushed per line, so that the file is complete up to the last line if the process dies.
    s.file->flush();
  }
  // A line logged from inside a listener still reaches standard error and the file, but no
  // listener.
  if (!s.inListener && !s.listeners.empty()) {
    s.inListener = true;
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(text);
    s.inListener = false;
  }
}

bool setFile(const std::string& path) {
  LogState& s = state();
  // The old file is closed first, so after a failed open no file is written and the message below
  // goes to the remaining outputs.
  s.file.reset();
  if (path.empty()) return true;
  auto f = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*f) {
    line("Cannot open the log file " + path);
    return false;
  }
  s.file = std::move(f);
  return true;
}

void setEchoToStderr(bool echo) {
  state().echo = echo;
}

int addListener(Listener listener) {
  LogState& s = state();
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void removeListener(int id) {
  state().listeners.erase(id);
}

}  // namespace tess::Log
