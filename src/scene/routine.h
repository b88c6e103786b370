// routine.h: timed routines, written as C++20 coroutines returning Routine.
//
//   scene::Routine Reload() {
//     co_await scene::wait_seconds(0.5f);   // game time: follows the time scale
//     co_await scene::next_frame();         // resumes in the next frame's routine step
//     co_await scene::end_of_frame();       // resumes after drawing, this frame
//     co_await scene::wait_until([&] { return ready; });  // checked once a frame
//   }
//   start_routine(Reload());
//
// A routine runs at once up to its first wait when it is started. It belongs to
// the script that started it and is stopped when that script's object is
// deactivated or destroyed, or by stop_routine / stop_all_routines. An
// exception ends the routine (it is logged); awaiting another Routine waits
// until that one has finished.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "scene/coro.h"

namespace scene {

class Script;
class Scheduler;

enum class WaitKind : std::uint8_t {
  none,         // runnable now (just started)
  next_frame,   // next routine step
  game_time,    // until game time reaches `until`
  real_time,    // until real (unscaled) time reaches `until`
  end_of_frame, // this frame's end-of-frame step
  condition,    // until `condition()` is true, checked once a frame
  child,        // until the child routine has finished
};

struct RoutineId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
  bool operator==(const RoutineId&) const = default;
};

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    RoutineId id{};
    WaitKind wait = WaitKind::none;
    double until = 0;
    long frame = 0;  // frame in which the wait began
    std::function<bool()> condition;
    RoutineId child{};
    std::exception_ptr error;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Routine frames come from a pool so that routines started every shot do
    // not go to the general allocator each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { destroy(); }

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting a routine from another routine starts it as a child of the same
  // script and resumes the awaiting one when it has finished.
  bool await_ready() const noexcept { return !h_; }
  bool await_suspend(Handle parent);  // false: the child finished at once
  void await_resume() const noexcept {}

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

namespace detail {
struct Wait {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (scaled by the time scale). At least one frame.
[[nodiscard]] inline detail::Wait wait_seconds(float seconds) { return {WaitKind::game_time, seconds, {}}; }
// Waits `seconds` of real time, whatever the time scale.
[[nodiscard]] inline detail::Wait wait_real_seconds(float seconds) { return {WaitKind::real_time, seconds, {}}; }
// Resumes in the next frame's routine step.
[[nodiscard]] inline detail::Wait next_frame() { return {WaitKind::next_frame, 0, {}}; }
// Resumes at the end of this frame, after drawing.
[[nodiscard]] inline detail::Wait end_of_frame() { return {WaitKind::end_of_frame, 0, {}}; }
// Resumes in the first routine step (from the next frame on) in which cond() holds.
[[nodiscard]] inline detail::Wait wait_until(std::function<bool()> cond) {
  return {WaitKind::condition, 0, std::move(cond)};
}

}  // namespace scene
