#pragma once
// Routines are C++20 coroutines returning Routine, started with Behaviour::startRoutine. They run
// at once up to their first wait, then resume from the frame loop when the wait is over. A routine
// belongs to its behaviour's object and stops when that object is deactivated or destroyed.
// Write routines as member functions or free functions taking their inputs by value; a
// coroutine lambda with captures dies with the lambda.
#include <functional>
#include <memory>
#include <utility>

#include "platform/coroutine.h"

namespace brio {

class AsyncLoadState;

struct RoutineWait {
  enum class Kind { Frame, ScaledSeconds, RealSeconds, Until, Load } kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<AsyncLoadState> load;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool waiting = false;  // set by an awaiter until the scheduler takes the wait
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = std::move(wait);
    h.promise().waiting = true;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after `t` seconds of scaled game time (stalls while the time scale is 0).
inline detail::WaitAwaiter seconds(double t) { return {{RoutineWait::Kind::ScaledSeconds, t, {}, {}}}; }
// Resumes after `t` seconds of real time.
inline detail::WaitAwaiter realSeconds(double t) { return {{RoutineWait::Kind::RealSeconds, t, {}, {}}}; }
// Resumes on the next frame, paused or not.
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::Frame, 0, {}, {}}}; }
// Resumes on the first frame on which `predicate` holds.
inline detail::WaitAwaiter until(std::function<bool()> predicate) {
  return {{RoutineWait::Kind::Until, 0, std::move(predicate), {}}};
}

}  // namespace brio
