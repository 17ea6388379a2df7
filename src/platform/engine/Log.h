// The engine's log: plain lines, without levels or categories, to standard error and, when
// asked, to a file. Listeners (the automation trace) see every line too.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace tess {

namespace Log {

// Writes one line. Newlines inside the text are kept as they are.
void line(std::string_view text);

// Also appends every line to this file (empty path: stop writing to a file).
bool setFile(const std::string& path);

// Stops or restarts the copy to standard error (tests keep their output quiet with it).
void setEchoToStderr(bool echo);

using Listener = std::function<void(std::string_view)>;
// Adds a listener called with every line; returns an id for removeListener.
int addListener(Listener listener);
void removeListener(int id);

}  // namespace Log

// Writes the concatenation of the values as one log line: log("New BestProgress: ", best).
template <class... Args>
void log(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  Log::line(out.str());
}

}  // namespace tess
