// The answers a native host sends back to the game. A host pushes them from whatever thread its
// platform calls it on; the engine drains them on the main thread once per frame, so the game
// only ever sees answers between frames and never needs a lock of its own.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace tess {

// One answer: the message name ("onNativeUseCoinDidClose") and its one string argument.
struct HostAnswer {
  std::string message;
  std::string arg;
  bool operator==(const HostAnswer&) const = default;
};

class HostAnswerQueue {
 public:
  using Handler = std::function<void(const std::string& message, const std::string& arg)>;

  // Safe from any thread.
  void push(std::string message, std::string arg);

  // Main thread: hands every answer queued so far to the handler, oldest first. Answers pushed
  // while draining (also by the handler itself) wait for the next drain, so one frame's
  // delivery always ends.
  void drain(const Handler& handler);

  // Safe from any thread.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  mutable std::mutex mutex_;
  std::deque<HostAnswer> answers_;
};

}  // namespace tess
