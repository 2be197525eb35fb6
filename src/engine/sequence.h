#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   engine::Sequence MoveDone(int t) {
//     co_await engine::wait_seconds(0.2f);
//     ...
//   }
//   start_sequence(MoveDone(3));
//
// A sequence runs at once up to its first wait, then resumes on a later frame once its wait is
// over (in scaled time). It dies with its component, and when the component's object is hidden.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct Time;

class Sequence {
 public:
  struct promise_type {
    const Time* time = nullptr;          // set by the owner before the first resume
    double wake_at = 0;                  // resume once time >= wake_at ...
    std::uint64_t wake_after_frame = 0;  // ... and on a frame after this one
    bool realtime = false;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  double wake_at() const { return handle_ ? handle_.promise().wake_at : 0; }
  bool realtime() const { return handle_ && handle_.promise().realtime; }
  Handle handle() const { return handle_; }
  // Resumes `h` when its wait is over; true while the sequence still has work. Works on a copy of
  // the handle because the code it runs may move the wrapper that owns it.
  static bool poll(Handle h, const Time& now);
  static void resume(Handle h);

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await wait_seconds(s): resume on the first frame at or after s more seconds of scaled time.
struct WaitSeconds {
  float seconds;
  bool realtime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait_seconds(float s) {
  return {s};
}
inline WaitSeconds wait_seconds_realtime(float s) {
  return {s, true};
}
// co_await next_frame(): resume on the next frame.
inline WaitSeconds next_frame() {
  return {0};
}

}  // namespace engine
