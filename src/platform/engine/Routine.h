// Timed routines: C++20 coroutines owned by a component. Starting one runs it at once up to its
// first wait; the engine resumes it at the frame's routine step (or at the frame's end for
// WaitForEndOfFrame). A routine stops when it returns, when it is stopped by handle, when its
// owner is destroyed or when the owner's object is deactivated; disabling only the component
// leaves it running.
//
//   Routine Door::coOpen() {
//     co_await WaitForSeconds(0.5f);      // game time: frozen while the time scale is 0
//     co_await coSlide();                 // runs another routine and waits for it
//     co_await WaitForRealSeconds(1.0f);  // real time
//   }
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Coroutine.h"

namespace tess {

class Component;
class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Routine };

struct RoutineState {
  coro::coroutine_handle<> handle;
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  long suspendFrame = 0;
  std::shared_ptr<RoutineState> waitingOn;
  std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one to finish
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

// Records what the current suspension waits for; defined in Routine.cpp.
void suspendOn(RoutineState& state, WaitKind kind, double seconds);
std::shared_ptr<RoutineState> startChild(Component* owner, Routine&& child);

}  // namespace detail

// A handle to a started routine: stop it, ask whether it still runs, or co_await it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

  bool isRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
  }
  explicit operator bool() const { return isRunning(); }
  const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return a.state_.lock() == b.state_.lock();
  }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // co_await on a routine object runs it as a child owned by the same component.
    struct ChildAwaiter {
      std::shared_ptr<detail::RoutineState> child;
      bool await_ready() const noexcept { return !child || child->finished || child->stopped; }
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);

    struct HandleAwaiter {
      std::shared_ptr<detail::RoutineState> target;
      bool await_ready() const noexcept { return !target || target->finished || target->stopped; }
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() const noexcept {}
    };
    HandleAwaiter await_transform(const RoutineHandle& other) {
      return HandleAwaiter{other.state().lock()};
    }

    template <class Awaitable>
    requires(!std::is_same_v<std::remove_cvref_t<Awaitable>, RoutineHandle> &&
             !std::is_same_v<std::remove_cvref_t<Awaitable>, Routine>) Awaitable &&
        await_transform(Awaitable&& a)
    noexcept { return static_cast<Awaitable&&>(a); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame to the scheduler.
  coro::coroutine_handle<promise_type> release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  coro::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <WaitKind Kind>
struct WaitAwaiter {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
    suspendOn(*h.promise().state, Kind, seconds);
  }
  void await_resume() const noexcept {}
};

// A wait whose kind is chosen at run time (the next frame or the end of this one). One awaiter
// type instead of two on the branches of an if also keeps clang 14's coroutine pass at -O2 from
// crashing on the web build.
struct FrameWait {
  WaitKind kind = WaitKind::NextFrame;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
    suspendOn(*h.promise().state, kind, 0.0);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes at the routine step of the next frame.
inline detail::WaitAwaiter<detail::WaitKind::NextFrame> WaitForNextFrame() {
  return {};
}
// Resumes once this many seconds of game time have passed (scaled, frozen at time scale 0).
inline detail::WaitAwaiter<detail::WaitKind::GameSeconds> WaitForSeconds(float seconds) {
  return {seconds};
}
// Resumes once this many seconds of real time have passed, whatever the time scale.
inline detail::WaitAwaiter<detail::WaitKind::RealSeconds> WaitForRealSeconds(float seconds) {
  return {seconds};
}
// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter<detail::WaitKind::EndOfFrame> WaitForEndOfFrame() {
  return {};
}

// The engine's list of live routines, resumed at fixed points of the frame.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle start(Component* owner, Routine&& routine);
  std::shared_ptr<detail::RoutineState> startState(Component* owner, Routine&& routine);
  void stop(const std::shared_ptr<detail::RoutineState>& state);
  void stopAllOf(Component* owner);

  // Resumes the routines waiting for a frame, game or real seconds, or another routine.
  void resumeFrameWaits(long frame, double gameTime, double realTime);
  // Resumes the routines waiting for the end of the frame.
  void resumeEndOfFrame();

  size_t liveCount() const;

 private:
  void resume(const std::shared_ptr<detail::RoutineState>& state);
  void finish(const std::shared_ptr<detail::RoutineState>& state);
  void prune();

  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace tess
