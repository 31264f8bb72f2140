/*
 * Owns the coroutine frames of started routines and resumes those whose wait has ended. StartChild
 * registers a frame and runs it to its first wait; later the three Resume functions pass a test
 * for their kinds of wait to ResumeWhere, which walks the list and calls RunOnce. Stopping only
 * marks entries. Finished and stopped frames are freed by Compact, which runs when _passDepth is
 * back to 0, so entries keep their index while any pass or routine is on the stack.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
// Game time is a sum of frame deltas; a wait whose target lies within this of the clock counts
// as reached so that 180 frames of 1/60 s end a 3 s wait.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : _entries) {
    if (entry.handle) entry.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  // An empty routine gives id 0, which Stop ignores because such a handle tests false.
  if (!routine.Valid()) return {};
  Routine::Handle handle = routine.Release();
  uint64_t id = StartChild(owner, handle);
  return RoutineHandle{id};
}

uint64_t RoutineScheduler::StartChild(Behaviour* owner, Routine::Handle child) {
  Entry entry;
  entry.id = _nextId++;
  entry.handle = child;
  entry.owner = owner;
  // Must be set before the first resume, since the body's first co_await reads the scheduler and
  // owner from its promise.
  child.promise().scheduler = this;
  child.promise().owner = owner;
  child.promise().id = entry.id;
  _entries.push_back(entry);
  uint64_t id = entry.id;
  // Holds off Compact while the new routine runs, even if its body starts or stops others.
  ++_passDepth;
  RunOnce(_entries.size() - 1);
  --_passDepth;
  // At the outermost level a routine that finished without waiting is freed here, so its returned
  // id may already have no entry. A nested child survives this call, which lets
  // Routine::await_suspend still ask whether it is done.
  if (_passDepth == 0) Compact();
  return id;
}

void RoutineScheduler::RunOnce(size_t index) {
  uint64_t id = _entries[index].id;
  Routine::Handle handle = _entries[index].handle;
  _entries[index].running = true;
  // Returns when the routine waits or ends. If it ends with a continuation, the parent runs within
  // this same call.
  handle.resume();
  // The body may have started routines, so the vector may have moved.
  if (Entry* entry = FindEntry(id)) entry->running = false;
}

// The pointer holds only until _entries grows or is compacted, so callers look the entry up again
// after running a body.
RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
  auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
  return it == _entries.end() ? nullptr : &*it;
}

void RoutineScheduler::MarkStopped(uint64_t id) {
  Entry* entry = FindEntry(id);
  if (!entry || entry->stopped) return;
  entry->stopped = true;
  // A routine awaited by a stopped one is stopped with it.
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].parentId == id) MarkStopped(_entries[i].id);
  }
  // Children are registered as their own entries; find them by continuation.
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& other = _entries[i];
    // An awaited child holds its parent's frame address as continuation. If A awaits B and B
    // awaits C, stopping A reaches B here, and the recursive call for B reaches C.
    if (!other.stopped && other.handle && !other.handle.done() && other.handle.promise().continuation &&
        other.handle.promise().continuation.address() == entry->handle.address()) {
      MarkStopped(other.id);
      entry = FindEntry(id);
    }
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  MarkStopped(handle.id);
  // Inside a pass the entry stays in the list, marked, until the outermost pass ends.
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].owner == owner) MarkStopped(_entries[i].id);
  }
  if (_passDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const Entry& entry : _entries) {
    // True for a routine that is merely waiting too; false once it is stopped or has reached its
    // end.
    if (entry.id == handle.id) return !entry.stopped && entry.handle && !entry.handle.done();
  }
  return false;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) {
    return !e.stopped && e.handle && !e.handle.done();
  }));
}

bool RoutineScheduler::OwnerIsLive(const Entry& entry) const {
  // A routine without an owner is not tied to any object's life. For the others only pending
  // destruction counts here, not whether the object is active.
  if (!entry.owner) return true;
  return !entry.owner->IsPendingDestroy() && !entry.owner->GetSceneObject().IsPendingDestroy();
}

template <class ShouldResume>
void RoutineScheduler::ResumeWhere(ShouldResume shouldResume) {
  ++_passDepth;
  // Routines started during the pass are appended and armed in this frame, so they wait.
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& entry = _entries[i];
    // Resuming a coroutine that is not suspended, or has reached its end, is undefined behaviour.
    // The running flag matters when a pass is entered from inside a routine's body.
    if (entry.stopped || entry.running || !entry.handle || entry.handle.done()) continue;
    if (!OwnerIsLive(entry)) continue;
    if (!shouldResume(entry.handle.promise().wait)) continue;
    // The entry reference must not be used after this call, because the body may start routines
    // and move the vector.
    RunOnce(i);
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
  const Clock clock = _clock;
  ResumeWhere([&clock](RoutineWait& wait) {
    using Kind = RoutineWait::Kind;
    switch (wait.kind) {
      case Kind::NextFrame: return clock.frame > wait.armedFrame;
      // The frame test keeps a wait from ending in the frame that armed it, even when its target
      // falls within the tolerance.
      case Kind::Seconds: return clock.frame > wait.armedFrame && clock.gameTime + kTimeTolerance >= wait.target;
      case Kind::RealSeconds: return clock.realTime >= wait.target;
      // An empty predicate keeps Until waiting, while the While case below ends at the next frame.
      // The frame test comes first, so the predicate is not called in the arming frame.
      case Kind::Until: return clock.frame > wait.armedFrame && wait.predicate && wait.predicate();
      case Kind::While: return clock.frame > wait.armedFrame && !(wait.predicate && wait.predicate());
      default: return false;
    }
  });
}

void RoutineScheduler::ResumePhysicsStepWaits() {
  const Clock clock = _clock;
  ResumeWhere([&clock](RoutineWait& wait) {
    return wait.kind == RoutineWait::Kind::PhysicsStep && clock.fixedSteps > wait.armedStep;
  });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  // Waits armed during this pass record the flag through GetClock, which tells them apart from
  // waits armed earlier in the frame.
  _clock.inEndOfFrame = true;
  const Clock clock = _clock;
  ResumeWhere([&clock](RoutineWait& wait) {
    // A wait armed in the update of frame 7 resumes at the end of frame 7; one armed during that
    // end-of-frame pass resumes in frame 8.
    return wait.kind == RoutineWait::Kind::EndOfFrame && (clock.frame > wait.armedFrame || !wait.armedAtEndOfFrame);
  });
  _clock.inEndOfFrame = false;
}

void RoutineScheduler::Compact() {
  // Destroy finished and stopped frames; a stopped frame that is running is destroyed after it yields.
  std::vector<Routine::Handle> toDestroy;
  auto removable = [](const Entry& e) { return !e.running && (e.stopped || !e.handle || e.handle.done()); };
  for (Entry& entry : _entries) {
    if (removable(entry) && entry.handle) toDestroy.push_back(entry.handle);
  }
  // remove_if keeps the order of the remaining entries, and with it the start order in which
  // routines resume.
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), removable), _entries.end());
  // Destroying a frame runs the destructors of its locals, which may call back into the scheduler,
  // so the entries are already gone by then.
  for (Routine::Handle h : toDestroy) h.destroy();
}

}  // namespace engine
