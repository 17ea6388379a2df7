#include "platform/host/HostAnswerQueue.h"

#include <utility>

namespace tess {

void HostAnswerQueue::push(std::string message, std::string arg) {
  std::lock_guard lock(mutex_);
  answers_.push_back({std::move(message), std::move(arg)});
}

void HostAnswerQueue::drain(const Handler& handler) {
  std::deque<HostAnswer> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(answers_);
  }
  // The handler runs without the lock: it may push, and a host thread must never wait on it.
  for (const HostAnswer& answer : batch) handler(answer.message, answer.arg);
}

std::size_t HostAnswerQueue::size() const {
  std::lock_guard lock(mutex_);
  return answers_.size();
}

}  // namespace tess
