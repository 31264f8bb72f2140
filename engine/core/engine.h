#pragma once
// Engine: owns the objects, the active scene, time, the routines and the systems, and runs one
// frame at a time. One frame, in this order:
//   1. clocks advance; systems' frame-begin (input, queued events); pending first-frame hooks
//   2. fixed steps due (0..n): physics-step hooks, systems' physics step (simulation and contact
//      callbacks), routines waiting for a physics step, pending first-frame hooks
//   3. systems' input dispatch (screen interface)
//   4. pending first-frame hooks, then the frame update of every live behaviour
//   5. routines waiting for a frame, seconds or a condition; pending first-frame hooks
//   6. systems after the frame update (navigation), animators, then the late update
//   7. deferred destruction; systems before drawing and drawing; routines waiting for the end of
//      the frame; a pending scene switch
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

class Behaviour;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code talks to; the most recently constructed one still alive.
  static Engine* Current();

  // One frame of realDelta seconds of real time.
  void RunFrame(double realDelta);

  // --- systems ---
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    _systems.push_back({std::type_index(typeid(T)), std::move(system)});
    return raw;
  }
  template <class T>
  T* FindSystem() const {
    for (const auto& entry : _systems) {
      if (auto* t = dynamic_cast<T*>(entry.system.get())) return t;
    }
    return nullptr;
  }

  // --- objects ---
  // A new live root object of the active scene (or a child of parent).
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  // A new object that is not yet live: the scene loader builds whole trees this way and then
  // calls ActivateLoaded. prototype: a template's master copy, never live.
  SceneObject* CreateDetachedObject(const std::string& name, SceneObject* parent, Scene* scene, bool prototype);
  // Creation hooks of every live object of the trees (parents before children, in order), then
  // enable hooks; first-frame hooks follow at the next flush.
  void ActivateLoaded(const std::vector<SceneObject*>& roots);
  // A copy of original with fresh identifiers, references into the copied tree remapped to the copy.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                           SceneObject* parent = nullptr);
  // Deferred to the end of the frame, or delaySeconds of game time later. The object stays usable until then.
  void Destroy(SceneObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component);
  // Keeps a root object across scene changes.
  void DontDestroyOnLoad(SceneObject* object);
  size_t ObjectCount() const { return _objects.size(); }

  // --- scenes ---
  Scene& ActiveScene() { return *_activeScene; }
  Scene& PersistentScene() { return *_persistentScene; }
  // Destroys every object of the active scene (disable and destroy hooks) and makes a new
  // empty active scene with that name; the caller then builds and activates its objects.
  Scene& ReplaceActiveScene(const std::string& name, int buildIndex);
  // Runs at the end of the current frame (after end-of-frame routines); a second request while
  // one is pending is ignored and returns false.
  bool RequestSceneSwitch(std::function<void()> switchAction);
  bool IsSceneSwitchPending() const { return static_cast<bool>(_pendingSceneSwitch); }
  // Notifies systems that a new scene's objects exist.
  void NotifySceneLoaded(Scene& scene);
  // Objects found anywhere among the live scenes by name, or by path from a scene root.
  SceneObject* FindObject(const std::string& nameOrPath) const;

  // --- time and routines ---
  Clocks& GetClocks() { return _clocks; }
  const Clocks& GetClocks() const { return _clocks; }
  RoutineScheduler& Routines() { return _routines; }

  // --- lifecycle, used by SceneObject and Behaviour ---
  void OnActiveChanged(SceneObject& object);
  void OnBehaviourEnabledChanged(Behaviour& behaviour);
  void OnComponentAttached(Component& component);

  // Visits every behaviour of the live scenes (frame-loop order) — for systems and tools.
  template <class F>
  void ForEachBehaviour(F&& f) const {
    for (Behaviour* b : _behaviours) {
      if (b) f(*b);
    }
  }

 private:
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<System> system;
  };
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double dueTime;
  };

  void AdvanceClocks(double realDelta);
  void FlushPendingStarts();
  void RunFixedSteps();
  void RunFrameUpdate();
  void RunLateUpdate();
  void FlushDestroyQueue();
  void FreeObjectTree(SceneObject& root);
  void FreeComponent(Component& component);
  void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
  void GoLive(const std::vector<SceneObject*>& objects);
  void GoDormant(const std::vector<SceneObject*>& objects);
  void CallEnable(Behaviour& behaviour);
  void CallDisable(Behaviour& behaviour);
  void RegisterBehaviour(Behaviour& behaviour);
  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);
  void CompactLists();
  template <class Hook>
  void ForEachSystem(Hook&& hook) {
    for (size_t i = 0; i < _systems.size(); ++i) hook(*_systems[i].system);
  }

  friend class SceneObject;

  std::vector<SystemEntry> _systems;
  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<Behaviour*> _behaviours;  // registration order; null slots compacted after frees
  std::vector<Behaviour*> _pendingStarts;
  std::vector<SceneObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<DelayedDestroy> _delayedDestroys;
  std::unique_ptr<Scene> _activeScene;
  std::unique_ptr<Scene> _persistentScene;
  std::vector<std::unique_ptr<Scene>> _retiredScenes;
  std::function<void()> _pendingSceneSwitch;
  RoutineScheduler _routines;
  Clocks _clocks;
  Engine* _previousCurrent = nullptr;
  bool _listsDirty = false;
};

}  // namespace engine
