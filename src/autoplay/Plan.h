// A plan: what the player does in one scene, written as a C++20 coroutine that waits for what a
// person waits for (a fade, a moving target, a few seconds) and taps in between. The player
// resumes it at the end of every frame whose wait is over. A plan may await another plan (a
// shared step such as taking the collectibles on screen); destroying a plan destroys the plans it
// awaits, which is how the player drops a scene's plan when the game moves on to another scene.
#pragma once

#include <exception>
#include <utility>

#include "platform/engine/Coroutine.h"

namespace tess::autoplay {

class Plan {
 public:
  struct promise_type {
    // The plan that awaits this one, resumed when this one ends.
    coro::coroutine_handle<> parent;

    Plan get_return_object() {
      return Plan(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        coro::coroutine_handle<> parent = h.promise().parent;
        return parent ? parent : coro::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    // A plan throws nothing; a fault in one is a fault of the player.
    void unhandled_exception() { std::terminate(); }
  };

  Plan() = default;
  explicit Plan(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  Plan(Plan&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Plan& operator=(Plan&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;
  ~Plan() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs a plan that has not started yet up to its first wait.
  void begin() {
    if (handle_ && !handle_.done()) handle_.resume();
  }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  // Awaiting a plan runs it at once as a part of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> awaiting) noexcept {
    handle_.promise().parent = awaiting;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  coro::coroutine_handle<promise_type> handle_;
};

}  // namespace tess::autoplay

// Awaits a plan from inside another plan. GCC 12 destroys some temporaries of a co_await
// expression twice, so the awaited plan is held in a named variable of its own.
#define AWAIT_PLAN(...)                                   \
  do {                                                    \
    ::tess::autoplay::Plan awaited_plan_ = (__VA_ARGS__); \
    co_await awaited_plan_;                               \
  } while (false)
