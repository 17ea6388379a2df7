/*
 * Runs the engine's coroutines: it takes over their frames, resumes them when their waits are due
 * and destroys them when they end. As a coroutine suspends, its wait is written into the shared
 * RoutineState; resumeFrameWaits and resumeEndOfFrame later read that record to decide whom to
 * resume. The scheduler's list holds the states, while owners and lists of waiters keep weak
 * pointers to them. Return and stop both lead to finish, which frees the frame and resumes whoever
 * waited.
 */
#include "platform/engine/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tess {

using detail::RoutineState;
using detail::WaitKind;

namespace detail {

// Seconds become an absolute deadline on the matching clock: game time 4.0 plus 0.5 gives until
// 4.5. The frame number keeps a frame or time wait from ending in the frame it began, so even a
// zero-second wait begun in frame 10 is due in frame 11 at the earliest.
void suspendOn(RoutineState& state, WaitKind kind, double seconds) {
  state.wait = kind;
  const Engine& engine = Engine::current();
  state.suspendFrame = engine.frameCount();
  if (kind == WaitKind::GameSeconds) state.until = engine.time().gameTime + seconds;
  if (kind == WaitKind::RealSeconds) state.until = engine.time().realTime + seconds;
}

std::shared_ptr<RoutineState> startChild(Component* owner, Routine&& child) {
  return Engine::current().routines().startState(owner, std::move(child));
}

}  // namespace detail

// Rethrows the exception in flight to learn its type, logs it and swallows it. The coroutine then
// reaches its final suspend as if it had returned, so routines waiting for it still go on.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    log("A routine ended with an error: ", e.what());
  } catch (...) {
    log("A routine ended with an unknown error");
  }
}

// The child runs up to its first wait right here, before the parent is asked to suspend. A child
// that ends without waiting is already finished when await_ready looks, and the parent carries on
// without a pause.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{detail::startChild(state->owner, std::move(child))};
}

void Routine::promise_type::ChildAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& me = h.promise().state;
  me->wait = WaitKind::Routine;
  // The waiter holds its target strongly but the target lists the waiter weakly, so the two states
  // do not keep each other alive.
  me->waitingOn = child;
  child->waiters.push_back(me);
}

void Routine::promise_type::HandleAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& me = h.promise().state;
  me->wait = WaitKind::Routine;
  me->waitingOn = target;
  target->waiters.push_back(me);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines_) {
    // A running coroutine is skipped, because destroying one that is not suspended is undefined
    // behaviour.
    if (s->handle && !s->running) {
      s->handle.destroy();
      s->handle = nullptr;
    }
  }
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine&& routine) {
  return RoutineHandle(startState(owner, std::move(routine)));
}

std::shared_ptr<RoutineState> RoutineScheduler::startState(Component* owner, Routine&& routine) {
  auto h = routine.release();
  if (!h) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->handle = h;
  state->owner = owner;
  h.promise().state = state;
  // Both lists get the state before the first resume, so code run by that resume can already find
  // and stop the routine.
  routines_.push_back(state);
  if (owner != nullptr) owner->routineStates_.push_back(state);
  resume(state);
  return state;
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& state) {
  if (state->finished || state->stopped || state->running || !state->handle) return;
  // The old wait is cleared first, so the coroutine can record its next one while it runs.
  state->wait = WaitKind::None;
  state->waitingOn.reset();
  state->running = true;
  state->handle.resume();
  state->running = false;
  // A stop requested during the resume only set the flag; the frame is destroyed here, once
  // control is back.
  if (state->handle.done() || state->stopped) finish(state);
}

void RoutineScheduler::finish(const std::shared_ptr<RoutineState>& state) {
  if (state->handle) {
    state->handle.destroy();
    state->handle = nullptr;
  }
  state->finished = true;
  // Whoever waits for this routine goes on at once, as if the wait had returned.
  auto waiters = std::move(state->waiters);
  // If A waits for B and B for C, the end of C resumes B, and if B then returns, A resumes within
  // the same call. A waiter that has since moved on to another wait is passed over.
  for (auto& w : waiters) {
    if (auto waiter = w.lock(); waiter && waiter->waitingOn == state) resume(waiter);
  }
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished) return;
  state->stopped = true;
  // A routine that stops itself is destroyed when it next suspends, not under its own feet.
  if (!state->running) finish(state);
}

void RoutineScheduler::stopAllOf(Component* owner) {
  // The list is taken away first, because stopping a routine can resume a waiter that starts new
  // routines on this owner and so adds to it.
  auto states = std::move(owner->routineStates_);
  owner->routineStates_.clear();
  for (auto& w : states) {
    if (auto s = w.lock()) stop(s);
  }
}

void RoutineScheduler::resumeFrameWaits(long frame, double gameTime, double realTime) {
  const size_t count = routines_.size();  // routines started while resuming wait for next frame
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    // A copy, not a reference: resuming may start routines and make the vector move its elements.
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->finished || s->stopped || s->running) continue;
    bool due = false;
    switch (s->wait) {
      case WaitKind::NextFrame:
        due = frame > s->suspendFrame;
        break;
      case WaitKind::GameSeconds:
        due = frame > s->suspendFrame && gameTime >= s->until;
        break;
      case WaitKind::RealSeconds:
        due = frame > s->suspendFrame && realTime >= s->until;
        break;
      case WaitKind::Routine:
        // Waiters are normally resumed by finish; this picks up one whose target has already
        // ended.
        due = !s->waitingOn || s->waitingOn->finished;
        break;
      case WaitKind::None:
      case WaitKind::EndOfFrame:
        break;
    }
    if (due) resume(s);
  }
  // Finished entries are removed only after the scan, so the indexes above stay valid.
  prune();
}

void RoutineScheduler::resumeEndOfFrame() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (!s->finished && !s->stopped && !s->running && s->wait == WaitKind::EndOfFrame) resume(s);
  }
  prune();
}

void RoutineScheduler::prune() {
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

size_t RoutineScheduler::liveCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& s) { return !s->finished; }));
}

}  // namespace tess
