#pragma once
// Timed routines: C++20 coroutines owned by a behaviour. A routine body is a member function
// returning Routine that co_awaits the waits below:
//
//   Routine Door::Swing() {
//     co_await WaitSeconds(0.5f);          // scaled game time
//     co_await WaitUntil([this] { return _open; });
//     co_await Other();                    // runs another routine to its end
//   }
//
// Resume points (see engine.h for the frame order): next frame, seconds, real seconds, until and
// while resume after the frame update; physics-step waits after the next fixed step's contact
// callbacks; end-of-frame waits after drawing.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Behaviour;
class RoutineScheduler;

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, PhysicsStep, Until, While, Child };
  Kind kind = Kind::None;
  double target = 0.0;           // game or real time to reach (Seconds, RealSeconds)
  uint64_t armedFrame = 0;       // frame in which the wait began
  uint64_t armedStep = 0;        // fixed-step count when the wait began (PhysicsStep)
  bool armedAtEndOfFrame = false;
  std::function<bool()> predicate;  // Until / While
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    uint64_t id = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = _handle;
    _handle = nullptr;
    return h;
  }
  bool Valid() const { return static_cast<bool>(_handle); }

  // Awaiting a routine runs it until it finishes; the awaiting routine then continues.
  bool await_ready() const noexcept { return !_handle; }
  bool await_suspend(Handle parent);
  void await_resume() noexcept {}

 private:
  Handle _handle;
};

// Identifies a started routine; stopping through an expired handle does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
// Arms a wait of the given kind on the awaiting routine.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes at the next frame's resume point.
detail::WaitAwaiter WaitNextFrame();
// Resumes at the first resume point whose game time is at least now + seconds (scaled time;
// frozen while the time scale is 0). Zero or negative seconds behave as the next frame.
detail::WaitAwaiter WaitSeconds(double seconds);
// Real (unscaled) seconds; runs while the game is paused.
detail::WaitAwaiter WaitSecondsRealtime(double seconds);
// After this frame has been drawn (the next frame's, when already past that point).
detail::WaitAwaiter WaitEndOfFrame();
// After the next fixed physics step and its contact callbacks.
detail::WaitAwaiter WaitPhysicsStep();
// Tested first at the next resume point, then at each one, until the condition holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
// Tested first at the next resume point, then at each one, while the condition holds.
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace engine
