#pragma once
// The engine's list of running routines, resumed at the frame's resume points in start order.
#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  struct Clock {
    uint64_t frame = 0;       // current frame number
    uint64_t fixedSteps = 0;  // fixed steps run so far
    double gameTime = 0.0;
    double realTime = 0.0;
    bool inEndOfFrame = false;
  };

  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Registers and runs the routine until its first wait.
  RoutineHandle Start(Behaviour* owner, Routine routine);
  // Used by a routine awaiting another: registers the child under the same owner.
  uint64_t StartChild(Behaviour* owner, Routine::Handle child);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;

  // Resume points.
  void ResumeFrameWaits();
  void ResumePhysicsStepWaits();
  void ResumeEndOfFrameWaits();

  Clock& GetClock() { return _clock; }
  const Clock& GetClock() const { return _clock; }
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id = 0;
    uint64_t parentId = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    bool stopped = false;
    bool running = false;
  };

  template <class ShouldResume>
  void ResumeWhere(ShouldResume shouldResume);
  void RunOnce(size_t index);
  void Compact();
  Entry* FindEntry(uint64_t id);
  void MarkStopped(uint64_t id);
  bool OwnerIsLive(const Entry& entry) const;

  std::vector<Entry> _entries;
  uint64_t _nextId = 1;
  int _passDepth = 0;
  Clock _clock;
};

}  // namespace engine
