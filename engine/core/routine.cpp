/*
 * Turns each co_await into a RoutineWait stored in the awaiting routine's promise. The Wait
 * functions only fill in a kind, a relative time or a predicate; WaitAwaiter::await_suspend then
 * stamps it with the scheduler's clock, and the scheduler reads it back at its resume points.
 * Awaiting a Routine instead hands the child frame to the scheduler and links it to the parent.
 * Both paths need the promise's scheduler pointer, which StartChild sets before the first resume.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

// Once this returns, the routine goes on to final_suspend like one that finished, so a parent
// awaiting it continues.
void Routine::promise_type::unhandled_exception() {
  // Game logic does not throw; a routine that does ends here instead of taking the frame down.
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    LogError("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
  // The scheduler owns the frame from here on; without the release this Routine's destructor would
  // destroy it a second time.
  Handle child = Release();
  RoutineScheduler* scheduler = parent.promise().scheduler;
  // Runs the child up to its first wait while its continuation is still empty. Were the
  // continuation set earlier, a child that finishes at once would resume the parent from inside
  // this call.
  uint64_t childId = scheduler->StartChild(parent.promise().owner, child);
  (void)childId;
  if (child.done()) return false;  // finished without waiting: the parent goes straight on
  child.promise().continuation = parent;
  // No resume point matches Kind::Child, so the parent continues only through the child's
  // FinalAwaiter.
  parent.promise().wait = RoutineWait{};
  parent.promise().wait.kind = RoutineWait::Kind::Child;
  return true;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
  const RoutineScheduler::Clock& clock = h.promise().scheduler->GetClock();
  wait.armedFrame = clock.frame;
  wait.armedStep = clock.fixedSteps;
  wait.armedAtEndOfFrame = clock.inEndOfFrame;
  // Turns the duration into a clock time: WaitSeconds(0.5) armed at game time 10 gets the target
  // 10.5.
  if (wait.kind == RoutineWait::Kind::Seconds) wait.target += clock.gameTime;
  if (wait.kind == RoutineWait::Kind::RealSeconds) wait.target += clock.realTime;
  h.promise().wait = std::move(wait);
}
}  // namespace detail

namespace {
detail::WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds = 0.0, std::function<bool()> predicate = {}) {
  detail::WaitAwaiter awaiter;
  awaiter.wait.kind = kind;
  awaiter.wait.target = seconds;
  awaiter.wait.predicate = std::move(predicate);
  return awaiter;
}
}  // namespace

detail::WaitAwaiter WaitNextFrame() { return MakeWait(RoutineWait::Kind::NextFrame); }
detail::WaitAwaiter WaitSeconds(double seconds) {
  if (seconds <= 0.0) return WaitNextFrame();
  return MakeWait(RoutineWait::Kind::Seconds, seconds);
}
detail::WaitAwaiter WaitSecondsRealtime(double seconds) { return MakeWait(RoutineWait::Kind::RealSeconds, seconds); }
detail::WaitAwaiter WaitEndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }
detail::WaitAwaiter WaitPhysicsStep() { return MakeWait(RoutineWait::Kind::PhysicsStep); }
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return MakeWait(RoutineWait::Kind::Until, 0.0, std::move(condition));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return MakeWait(RoutineWait::Kind::While, 0.0, std::move(condition));
}

}  // namespace engine
