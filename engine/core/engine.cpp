/*
 * Drives the frame and carries objects from creation through enabling and starting to destruction.
 * GoLive and OnComponentAttached register behaviours in one list, CallEnable queues their
 * first-frame hook, and the frame loops visit those that have started. Destroy marks and queues;
 * FlushDestroyQueue later runs the hooks and frees the memory. Because hooks can create, disable
 * or destroy things while a loop is running, loops go by index, freed behaviours leave null slots,
 * and the slots are removed at the end of the frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// A fixed step is due when its time lies within this of the game clock (double sums of frame deltas).
constexpr double kStepTolerance = 1e-9;
}  // namespace

Engine::Engine()
    : _activeScene(std::make_unique<Scene>("Untitled", -1)),
      _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      _previousCurrent(g_current) {
  g_current = this;
}

Engine::~Engine() {
  // Tear down as a scene unload would, so behaviours get their destroy hooks and routines end.
  for (auto& entry : _systems) entry.system->OnSceneUnloading(*_activeScene);
  // Walks all objects instead of the scenes' root lists, so persistent objects and template
  // masters, which no root list holds, are torn down too.
  std::vector<SceneObject*> roots;
  for (auto& object : _objects) {
    if (!object->GetTransform().Parent()) roots.push_back(object.get());
  }
  // Roots already queued by a Destroy earlier this frame stay queued once.
  for (SceneObject* root : roots) Destroy(root);
  FlushDestroyQueue();
  // Releases what destroy hooks created during the flush. The systems go afterwards, so they still
  // exist while these components are destructed.
  _objects.clear();
  _systems.clear();
  if (g_current == this) g_current = _previousCurrent;
}

Engine* Engine::Current() { return g_current; }

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunFrame(double realDelta) {
  // 1. Clocks, frame-begin systems, first-frame hooks of behaviours that became live.
  AdvanceClocks(realDelta);
  ForEachSystem([](System& s) { s.OnFrameBegin(); });
  FlushPendingStarts();
  // 2. Fixed steps.
  RunFixedSteps();
  // 3. Pointer dispatch.
  ForEachSystem([](System& s) { s.OnInputDispatch(); });
  // 4. Frame update.
  FlushPendingStarts();
  RunFrameUpdate();
  // 5. Frame resume point.
  _routines.ResumeFrameWaits();
  FlushPendingStarts();
  // 6. Agents, animators, late update.
  const float dt = _clocks.deltaTime;
  ForEachSystem([dt](System& s) { s.OnAfterFrameUpdate(dt); });
  ForEachSystem([dt](System& s) { s.OnAnimate(dt); });
  RunLateUpdate();
  // 7. Destruction, drawing, end of frame, scene switch.
  FlushDestroyQueue();
  // Systems before drawing get real time, which keeps advancing when timeScale is 0.
  const float unscaled = _clocks.unscaledDeltaTime;
  ForEachSystem([unscaled](System& s) { s.OnBeforeRender(unscaled); });
  ForEachSystem([](System& s) { s.OnRender(); });
  _routines.ResumeEndOfFrameWaits();
  // End-of-frame routines may have destroyed objects; these are freed now, before a scene switch,
  // not a frame later.
  FlushDestroyQueue();
  if (_pendingSceneSwitch) {
    // The request is moved out and cleared before it runs, so the action can itself request
    // another switch, which then waits for the end of the next frame.
    auto action = std::move(_pendingSceneSwitch);
    _pendingSceneSwitch = nullptr;
    action();
  }
  CompactLists();
  _retiredScenes.clear();
}

void Engine::AdvanceClocks(double realDelta) {
  if (realDelta < 0.0) realDelta = 0.0;
  Clocks& c = _clocks;
  // Keeps the cap at one fixed step or more.
  c.maximumDeltaTime = std::max(c.maximumDeltaTime, c.fixedDeltaTime);
  c.unscaledDeltaTime = static_cast<float>(realDelta);
  // Scaling comes before the cap: with a timeScale of 1 and a cap of 0.1, a 0.5 second hitch moves
  // game time by 0.1, while unscaled time moves by the full 0.5.
  c.deltaTime = std::min(static_cast<float>(realDelta) * c.timeScale, c.maximumDeltaTime);
  c.gameTime += c.deltaTime;
  c.unscaledTime += realDelta;
  ++c.frameCount;
  RoutineScheduler::Clock& rc = _routines.GetClock();
  // The scheduler keeps its own clock, which has to match before any routine starts or resumes in
  // this frame.
  rc.frame = c.frameCount;
  rc.gameTime = c.gameTime;
  rc.realTime = c.unscaledTime;
  SetLogClock(c.gameTime);
}

void Engine::RunFixedSteps() {
  Clocks& c = _clocks;
  if (c.timeScale <= 0.0f) return;
  // Time left over carries into the next frame. With a step of 0.02, fixedTime 0.10 and gameTime
  // 0.15, steps run at 0.12 and 0.14; 0.16 is not due yet, so 0.01 remains.
  while (c.fixedTime + c.fixedDeltaTime <= c.gameTime + kStepTolerance) {
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    RoutineScheduler::Clock& rc = _routines.GetClock();
    // Routines started or resumed inside the step measure time from the step, not from the frame;
    // the frame's time is put back after the step.
    rc.gameTime = c.fixedTime;
    // A hook may register behaviours and so reallocate the vector, hence the index. Newcomers lie
    // beyond n and have not started, so they miss nothing here.
    for (size_t i = 0, n = _behaviours.size(); i < n; ++i) {
      Behaviour* b = _behaviours[i];
      if (b && b->_started && b->IsActiveAndEnabled()) b->OnPhysicsStep();
    }
    const float step = c.fixedDeltaTime;
    ForEachSystem([step](System& s) { s.OnPhysicsStep(step); });
    ++rc.fixedSteps;
    _routines.ResumePhysicsStepWaits();
    c.inFixedStep = false;
    rc.gameTime = c.gameTime;
    // Behaviours enabled during this step get their first-frame hook before the next step of the
    // same frame.
    FlushPendingStarts();
  }
}

void Engine::RunFrameUpdate() {
  for (size_t i = 0, n = _behaviours.size(); i < n; ++i) {
    Behaviour* b = _behaviours[i];
    // The started flag keeps OnFrame from running before OnStart for a behaviour enabled since the
    // last flush.
    if (b && b->_started && b->IsActiveAndEnabled()) b->OnFrame();
  }
}

void Engine::RunLateUpdate() {
  for (size_t i = 0, n = _behaviours.size(); i < n; ++i) {
    Behaviour* b = _behaviours[i];
    if (b && b->_started && b->IsActiveAndEnabled()) b->OnLateFrame();
  }
}

void Engine::FlushPendingStarts() {
  if (_pendingStarts.empty()) return;
  // Behaviours queued by these hooks wait for the next flush.
  std::vector<Behaviour*> batch;
  // Swapping leaves the member list empty, so hooks can queue behaviours without disturbing the
  // batch being walked.
  batch.swap(_pendingStarts);
  std::vector<Behaviour*> notLive;
  for (size_t i = 0; i < batch.size(); ++i) {
    Behaviour* b = batch[i];
    if (!b) continue;
    if (b->_started) {
      b->_startQueued = false;
      continue;
    }
    if (!b->IsActiveAndEnabled()) {
      // Keeps its queued flag set, so enabling it again does not add a second entry.
      notLive.push_back(b);
      continue;
    }
    // Set before the hook runs: a behaviour that disables and enables itself inside OnStart is
    // then not queued again by CallEnable.
    b->_started = true;
    b->_startQueued = false;
    b->OnStart();
  }
  // Behaviours still waiting go in front of those the hooks just queued, which preserves the order
  // of queuing.
  _pendingStarts.insert(_pendingStarts.begin(), notLive.begin(), notLive.end());
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
  SceneObject* object = CreateDetachedObject(name, parent, parent ? parent->_scene : _activeScene.get(), false);
  // An object active in the hierarchy goes live right here, before it is returned, so
  // OnComponentAttached delivers the hooks of components added to it later.
  OnActiveChanged(*object);
  return object;
}

SceneObject* Engine::CreateDetachedObject(const std::string& name, SceneObject* parent, Scene* scene, bool prototype) {
  _objects.push_back(std::make_unique<SceneObject>(*this, name));
  SceneObject* object = _objects.back().get();
  // Everything built under a template's master copy becomes part of the template, whatever the
  // argument says. Likewise a parent's scene takes precedence over the scene passed in.
  object->_prototype = prototype || (parent && parent->_prototype);
  object->_scene = parent ? parent->_scene : scene;
  if (parent) {
    object->_transform._parent = &parent->_transform;
    parent->_transform._children.push_back(&object->_transform);
  } else if (!object->_prototype) {
    AddRoot(*object);
  }
  return object;
}

void Engine::AddRoot(SceneObject& object) {
  if (object._prototype) return;
  if (!object._scene) object._scene = _activeScene.get();
  auto& roots = object._scene->_roots;
  // The search makes adding the same root twice harmless.
  if (std::find(roots.begin(), roots.end(), &object) == roots.end()) roots.push_back(&object);
}

void Engine::RemoveRoot(SceneObject& object) {
  if (!object._scene) return;
  auto& roots = object._scene->_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
}

void Engine::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
  // Parents come before their children, an order that creation hooks follow and FreeObjectTree
  // reverses when it releases components.
  out.push_back(&root);
  for (Transform* child : root._transform.Children()) CollectSubtree(child->GetSceneObject(), out);
}

void Engine::ActivateLoaded(const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> objects;
  for (SceneObject* root : roots) CollectSubtree(*root, objects);
  GoLive(objects);
}

void Engine::OnActiveChanged(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  // The whole subtree is handed over, but GoLive and GoDormant test each object again, since a
  // child may be inactive through its own flag.
  if (object.ActiveInHierarchy()) GoLive(subtree);
  else GoDormant(subtree);
}

void Engine::GoLive(const std::vector<SceneObject*>& objects) {
  // Creation hooks for the whole batch first, then enable hooks, so that creation code of every
  // object can find the others before any of them is enabled.
  std::vector<SceneObject*> becameLive;
  for (SceneObject* o : objects) {
    if (o->_wasLive || o->_pendingDestroy || !o->ActiveInHierarchy()) continue;
    // Marked before any hook runs, so a nested activation from a creation hook does not process
    // the object twice, and components attached by such a hook take the OnComponentAttached path.
    o->_wasLive = true;
    becameLive.push_back(o);
  }
  for (SceneObject* o : becameLive) {
    // The size is read again on each pass because OnCreate may attach components to this object.
    // Those were already created by OnComponentAttached, and the created flag skips them.
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      if (c->_created) continue;
      c->_created = true;
      // Registration order is the order in which the frame loops call behaviours. It happens once,
      // along with creation; reactivating an object adds no second entry.
      if (auto* b = dynamic_cast<Behaviour*>(c)) RegisterBehaviour(*b);
      c->OnCreate();
    }
  }
  for (SceneObject* o : becameLive) {
    if (!o->ActiveInHierarchy()) continue;  // a creation hook deactivated it again
    for (size_t i = 0; i < o->_components.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(o->_components[i].get())) {
        // The delivered flag skips behaviours that were already enabled during the creation pass,
        // and the hierarchy is checked again because an earlier enable hook may have deactivated
        // the object.
        if (b->_enabled && !b->_enableDelivered && !b->IsPendingDestroy() && o->ActiveInHierarchy()) CallEnable(*b);
      }
    }
  }
}

void Engine::GoDormant(const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) {
    if (!o->_wasLive || o->ActiveInHierarchy()) continue;
    // Clearing the mark lets a later GoLive pick the object up again; the components stay created,
    // so they then get the enable hook without another creation hook.
    o->_wasLive = false;
    for (size_t i = 0; i < o->_components.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(o->_components[i].get())) {
        if (b->_enableDelivered) CallDisable(*b);
      }
    }
  }
}

void Engine::RegisterBehaviour(Behaviour& behaviour) { _behaviours.push_back(&behaviour); }

void Engine::CallEnable(Behaviour& behaviour) {
  // Set before the hook, so a behaviour that switches itself off inside OnEnable is seen as
  // enabled and gets its matching OnDisable.
  behaviour._enableDelivered = true;
  if (!behaviour._started && !behaviour._startQueued) {
    behaviour._startQueued = true;
    _pendingStarts.push_back(&behaviour);
  }
  behaviour.OnEnable();
}

void Engine::CallDisable(Behaviour& behaviour) {
  behaviour._enableDelivered = false;
  behaviour.OnDisable();
}

void Engine::OnBehaviourEnabledChanged(Behaviour& behaviour) {
  // Before creation only the flag changes; GoLive reads it when the object first becomes active.
  if (!behaviour._created) return;
  // Compares the wanted state with the delivered one. Enabling a behaviour on an inactive object
  // gives live false and delivered false, so no hook runs until the object is activated.
  bool live = behaviour._enabled && !behaviour.IsPendingDestroy() && behaviour.GetSceneObject().ActiveInHierarchy();
  if (live && !behaviour._enableDelivered) CallEnable(behaviour);
  else if (!live && behaviour._enableDelivered) CallDisable(behaviour);
}

void Engine::OnComponentAttached(Component& component) {
  SceneObject& o = component.GetSceneObject();
  // On an object that is not live the component waits, and GoLive will create it together with the
  // rest.
  if (!o._wasLive) return;
  component._created = true;
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (behaviour) RegisterBehaviour(*behaviour);
  component.OnCreate();
  // Checked after OnCreate, since that hook may have switched the behaviour off, or off and on
  // again, in which case the enable was already delivered.
  if (behaviour && behaviour->_enabled && o.ActiveInHierarchy() && !behaviour->_enableDelivered) CallEnable(*behaviour);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::Destroy(SceneObject* object, float delaySeconds) {
  if (!object || object->_pendingDestroy) return;
  if (delaySeconds > 0.0f) {
    // The object is not marked yet, so it can still be destroyed sooner. With gameTime 10 and a
    // delay of 2, the first flush at 12 or later takes it.
    _delayedDestroys.push_back({Ref<SceneObject>(object), _clocks.gameTime + delaySeconds});
    return;
  }
  std::vector<SceneObject*> subtree;
  CollectSubtree(*object, subtree);
  // Marking the descendants makes a later Destroy on one of them return at once, as the tree is
  // freed as a whole.
  for (SceneObject* o : subtree) o->_pendingDestroy = true;
  _destroyQueue.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->_pendingDestroy) return;
  component->_pendingDestroy = true;
  _componentDestroyQueue.push_back(component);
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  // Passing a child moves its whole tree, because the scene lists hold roots.
  SceneObject* root = &object->_transform.Root()->GetSceneObject();
  // Must come before the scene pointers change, as RemoveRoot finds the list through the object's
  // current scene.
  RemoveRoot(*root);
  std::vector<SceneObject*> subtree;
  CollectSubtree(*root, subtree);
  for (SceneObject* o : subtree) o->_scene = _persistentScene.get();
  AddRoot(*root);
}

void Engine::FlushDestroyQueue() {
  // Delayed destroys that are due join the queue.
  for (auto& delayed : _delayedDestroys) {
    if (delayed.object && _clocks.gameTime + kStepTolerance >= delayed.dueTime) {
      Destroy(delayed.object.Get());
      // Clearing the reference lets the erase below drop this entry along with those whose object
      // is already gone.
      delayed.object = nullptr;
    }
  }
  _delayedDestroys.erase(std::remove_if(_delayedDestroys.begin(), _delayedDestroys.end(),
                                        [](const DelayedDestroy& d) { return !d.object; }),
                         _delayedDestroys.end());
  // Destroy hooks may destroy more; keep going until both queues are empty.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    // Hooks run while freeing may queue more, so each round works on swapped-out lists and the
    // outer loop picks up the additions.
    std::vector<Component*> components;
    components.swap(_componentDestroyQueue);
    for (Component* c : components) {
      // A component of a doomed object is left to FreeObjectTree, which runs its hooks with those
      // of the rest of the tree.
      if (!c->GetSceneObject()._pendingDestroy) FreeComponent(*c);
    }
    std::vector<SceneObject*> objects;
    objects.swap(_destroyQueue);
    for (SceneObject* o : objects) {
      // A tree whose ancestor is also being destroyed is freed with it.
      bool ancestorQueued = false;
      // If a child was queued and then its parent, both are in this list; the child is skipped and
      // freed once, through the parent.
      for (Transform* t = o->_transform.Parent(); t; t = t->Parent()) {
        if (std::find(objects.begin(), objects.end(), &t->GetSceneObject()) != objects.end()) ancestorQueued = true;
      }
      if (!ancestorQueued) FreeObjectTree(*o);
    }
  }
}

void Engine::FreeComponent(Component& component) {
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    if (b->_enableDelivered) CallDisable(*b);
  }
  if (component._created) component.OnDestroy();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    // Stopped after the hooks, so a routine started by OnDisable or OnDestroy ends too.
    _routines.StopAllOwnedBy(b);
    // Nulled instead of erased, because a frame loop may be indexing the list; CompactLists
    // removes the slot later.
    std::replace(_behaviours.begin(), _behaviours.end(), b, static_cast<Behaviour*>(nullptr));
    std::replace(_pendingStarts.begin(), _pendingStarts.end(), b, static_cast<Behaviour*>(nullptr));
  }
  auto& list = component.GetSceneObject()._components;
  // This deletes the component, so the references to it held by the scheduler and the lists had to
  // go first.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }), list.end());
  _listsDirty = true;
}

void Engine::FreeObjectTree(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(root, subtree);
  // Hooks first, for the whole tree, while everything is still in place.
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->_components.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(o->_components[i].get())) {
        if (b->_enableDelivered) CallDisable(*b);
      }
    }
  }
  // A separate pass, so every disable hook in the tree has run before the first destroy hook.
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      if (c->_created) c->OnDestroy();
    }
  }
  for (SceneObject* o : subtree) {
    for (auto& c : o->_components) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        _routines.StopAllOwnedBy(b);
        std::replace(_behaviours.begin(), _behaviours.end(), b, static_cast<Behaviour*>(nullptr));
        std::replace(_pendingStarts.begin(), _pendingStarts.end(), b, static_cast<Behaviour*>(nullptr));
      }
    }
    // Drops single-component destroys queued for this object, possibly by the hooks above, since
    // their pointers would outlive the components.
    _componentDestroyQueue.erase(std::remove_if(_componentDestroyQueue.begin(), _componentDestroyQueue.end(),
                                                [o](Component* c) { return &c->GetSceneObject() == o; }),
                                 _componentDestroyQueue.end());
  }
  // Unlinks the tree from whatever survives it; links inside the tree need no care because all of
  // it goes.
  if (Transform* parent = root._transform.Parent()) {
    auto& siblings = parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root._transform), siblings.end());
    root._transform._parent = nullptr;
  } else {
    RemoveRoot(root);
  }
  // Components go before their objects, children before parents.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    (*it)->_components.clear();
    (*it)->_freeing = true;
  }
  // One pass over the flagged objects releases the whole tree without a search for each of them.
  _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                [](const std::unique_ptr<SceneObject>& o) { return o->_freeing; }),
                 _objects.end());
  _listsDirty = true;
}

void Engine::CompactLists() {
  if (!_listsDirty) return;
  // Runs at the end of the frame, when no behaviour loop is indexing the list, so slots can shift.
  _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), nullptr), _behaviours.end());
  _pendingStarts.erase(std::remove(_pendingStarts.begin(), _pendingStarts.end(), nullptr), _pendingStarts.end());
  _listsDirty = false;
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& Engine::ReplaceActiveScene(const std::string& name, int buildIndex) {
  Scene& old = *_activeScene;
  for (auto& entry : _systems) entry.system->OnSceneUnloading(old);
  // Takes the active scene's roots alone; objects moved by DontDestroyOnLoad are listed under the
  // persistent scene and survive.
  std::vector<SceneObject*> roots = old._roots;
  for (SceneObject* root : roots) Destroy(root);
  // Frees the old objects now, with the old scene still in place for their hooks, instead of at
  // the end of the frame.
  FlushDestroyQueue();
  _delayedDestroys.clear();
  old.SetLoaded(false);
  // The old scene object may still be named by code running in this frame; keep it until the end.
  _retiredScenes.push_back(std::move(_activeScene));
  _activeScene = std::make_unique<Scene>(name, buildIndex);
  _clocks.sceneStartTime = _clocks.gameTime;
  return *_activeScene;
}

void Engine::NotifySceneLoaded(Scene& scene) {
  // The flag is set first, so systems see a loaded scene in their callback.
  scene.SetLoaded(true);
  for (auto& entry : _systems) entry.system->OnSceneLoaded(scene);
}

bool Engine::RequestSceneSwitch(std::function<void()> switchAction) {
  // The first request wins until the frame loop takes it.
  if (_pendingSceneSwitch) return false;
  _pendingSceneSwitch = std::move(switchAction);
  return true;
}

SceneObject* Engine::FindObject(const std::string& nameOrPath) const {
  // The active scene is searched first, so it wins when both scenes hold the same name. A slash
  // anywhere in the text selects the path lookup.
  for (Scene* scene : {_activeScene.get(), _persistentScene.get()}) {
    if (nameOrPath.find('/') != std::string::npos) {
      if (SceneObject* o = scene->FindByPath(nameOrPath)) return o;
    } else if (SceneObject* o = scene->FindByName(nameOrPath)) {
      return o;
    }
  }
  return nullptr;
}

}  // namespace engine
