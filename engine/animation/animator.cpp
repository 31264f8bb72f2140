/*
 * Connects an animator component to the runtime that evaluates its controller. Enabling registers
 * it with the AnimationSystem, which then calls Advance; that evaluates the runtime, whose event
 * callback leads to DeliverEvent, and afterwards writes the resulting poses to the transforms. The
 * runtime is a cache derived from the controller field: Runtime builds it on demand and replaces
 * it when the field points to another controller. Event handlers run in the middle of an
 * evaluation and may disable the animator or swap its controller, so Advance checks its state
 * again before applying poses.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animation_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {
namespace {

// An argument of kind None becomes a default-constructed Value, which is still passed to the
// receiver.
Value ToValue(const AnimationEventArg& arg) {
  switch (arg.Kind) {
    case AnimationEventArgKind::None: return Value();
    case AnimationEventArgKind::Float: return Value(arg.FloatValue);
    case AnimationEventArgKind::Int: return Value(arg.IntValue);
    case AnimationEventArgKind::String: return Value(arg.StringValue);
  }
  return Value();
}

}  // namespace

void Animator::Register(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator")
      .Field("controller", &Animator::_controller)
      .Field("speed", &Animator::Speed)
      .Field("keepStateOnDisable", &Animator::KeepStateOnDisable)
      .Field("unscaledTime", &Animator::UnscaledTime)
      .Getter("state", [](const Animator& a) { return Value(a.GetCurrentAnimatorStateInfo(0).Name); })
      .Getter("normalizedTime", [](const Animator& a) { return Value(a.GetCurrentAnimatorStateInfo(0).NormalizedTime); })
      .Getter("inTransition", [](const Animator& a) { return Value(a.IsInTransition(0)); })
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger);
}

// The insert succeeds only for a new key. Nothing here clears the set, so a problem stays reported
// across disabling and controller changes. The prefixes "layer ", "event " and "path " keep the
// kinds of key apart.
bool Animator::FirstReport(const std::string& key) const { return _reported.insert(key).second; }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The file name has to be read before the next line moves the pointer away.
  _controller.Path = controller ? controller->FileName() : std::string();
  _controller.Controller = std::move(controller);
  // Built on first use, so this also works before the animator is attached to an object.
  _runtime.reset();
}

// Comparing controller pointers catches a field that was written directly, without SetController.
// A rebuilt runtime carries over nothing from the old one, so parameters set earlier are gone.
const std::shared_ptr<AnimatorRuntime>& Animator::Runtime() const {
  const std::shared_ptr<const AnimatorController>& controller = _controller.Controller;
  if (!controller) {
    _runtime.reset();
  } else if (!_runtime || _runtime->SharedController() != controller) {
    // The runtime only mirrors the controller field, so building it from a const query is safe;
    // the callback needs the animator itself, which is never a const object.
    Animator* self = const_cast<Animator*>(this);
    _runtime = std::make_shared<AnimatorRuntime>(controller);
    _runtime->SetLogName(GetSceneObject().GetPath());
    _runtime->SetEventCallback(
        [self](const std::string& method, const AnimationEventArg& arg) { self->DeliverEvent(method, arg); });
  }
  return _runtime;
}

AnimatorRuntime* Animator::RuntimeFor(const char* action) const {
  if (AnimatorRuntime* runtime = Runtime().get()) return runtime;
  // All actions share one key: after a warning about setting a trigger, a later attempt to read a
  // bool is silent.
  if (FirstReport("no controller")) {
    LogWarning(GetSceneObject().GetPath() + ": cannot " + action +
               ": the animator has no controller (set its \"controller\" field to a file under animators/)");
  }
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  // The runtime is built here if needed and then kept, so a trigger can be set before the first
  // evaluation.
  if (AnimatorRuntime* r = RuntimeFor("set a trigger")) r->SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
  if (AnimatorRuntime* r = RuntimeFor("reset a trigger")) r->ResetTrigger(name);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (AnimatorRuntime* r = RuntimeFor("set a bool")) r->SetBool(name, value);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (AnimatorRuntime* r = RuntimeFor("set an integer")) r->SetInt(name, value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (AnimatorRuntime* r = RuntimeFor("set a float")) r->SetFloat(name, value);
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (AnimatorRuntime* r = RuntimeFor("set a float")) r->SetFloat(name, value, dampTime, deltaTime);
}
bool Animator::GetBool(std::string_view name) const {
  AnimatorRuntime* r = RuntimeFor("read a bool");
  // Without a controller the getters fall back to false, 0 and 0.0f.
  return r && r->GetBool(name);
}
int Animator::GetInteger(std::string_view name) const {
  AnimatorRuntime* r = RuntimeFor("read an integer");
  return r ? r->GetInt(name) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  AnimatorRuntime* r = RuntimeFor("read a float");
  return r ? r->GetFloat(name) : 0.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (AnimatorRuntime* r = RuntimeFor("play a state")) r->Play(state, normalizedTime);
}

bool Animator::CheckLayer(int layer) const {
  if (layer == 0) return true;
  // The key includes the number, so layers 1 and 2 each get their own warning.
  if (FirstReport("layer " + std::to_string(layer))) {
    LogWarning(GetSceneObject().GetPath() + ": animator layer " + std::to_string(layer) +
               " does not exist; controllers have only layer 0");
  }
  return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  // Uses Runtime rather than RuntimeFor, so polling state info without a controller gives a
  // default result and no warning.
  const AnimatorRuntime* r = CheckLayer(layer) ? Runtime().get() : nullptr;
  return r ? r->CurrentStateInfo() : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const AnimatorRuntime* r = CheckLayer(layer) ? Runtime().get() : nullptr;
  return r ? r->NextStateInfo() : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  const AnimatorRuntime* r = CheckLayer(layer) ? Runtime().get() : nullptr;
  return r && r->IsInTransition();
}

void Animator::Advance(float deltaTime) {
  // This local copy keeps the runtime alive through Evaluate: a handler that calls SetController
  // drops the member's reference while the runtime is still running.
  std::shared_ptr<AnimatorRuntime> runtime = Runtime();
  if (!runtime) return;
  // At Speed 0.5 a 0.02 s step advances 0.01 s. At a negative Speed the step is 0, but the
  // evaluation still takes place.
  runtime->Evaluate(deltaTime * std::max(Speed, 0.0f));
  // An event handler may have disabled the animator (and reset it) or replaced its controller.
  if (IsActiveAndEnabled() && runtime == _runtime) ApplyPoses();
}

void Animator::DeliverEvent(const std::string& method, const AnimationEventArg& arg) {
  SceneObject& object = GetSceneObject();
  // Returning here also avoids the missing-receiver error for an inactive object.
  if (!object.ActiveInHierarchy()) return;
  struct Receiver {
    Ref<Behaviour> behaviour;
    const MethodInfo* method;
  };
  // Collected first: a receiver may add or remove components while the event is delivered.
  std::vector<Receiver> receivers;
  for (const auto& component : object.Components()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    // Skips components that are not behaviours, those already due for destruction, and those
    // without type info, which have no method table to search.
    if (!behaviour || behaviour->IsPendingDestroy() || !behaviour->GetTypeInfo()) continue;
    if (const MethodInfo* info = behaviour->GetTypeInfo()->FindMethod(method)) receivers.push_back({behaviour, info});
  }
  if (receivers.empty()) {
    if (FirstReport("event " + method)) {
      LogError(object.GetPath() + ": animation event \"" + method + "\" of " + _controller.Path +
               " has no receiver: no behaviour on this object registers a method of that name");
    }
    return;
  }
  Value value = ToValue(arg);
  for (const Receiver& receiver : receivers) {
    // A receiver may deactivate the object; the rest then no longer get it.
    if (!object.ActiveInHierarchy()) break;
    // The reference is resolved again just before the call, and a receiver that no longer resolves
    // is skipped.
    if (Behaviour* behaviour = receiver.behaviour.Get()) receiver.method->invoke(*behaviour, value);
  }
}

// Needs a non-null _runtime, which Advance has ensured by comparing it with the runtime it just
// evaluated.
void Animator::ApplyPoses() {
  Transform& root = GetTransform();
  for (const TransformPose& pose : _runtime->Poses()) {
    // An empty path means the animator's own object; other paths are looked up from it.
    Transform* target = pose.Path.empty() ? &root : root.Find(pose.Path);
    if (!target) {
      if (FirstReport("path " + pose.Path)) {
        LogWarning(GetSceneObject().GetPath() + ": " + _controller.Path + " animates \"" + pose.Path +
                   "\", which is not a child of this object");
      }
      // Only this pose is skipped; the rest of the clip still applies. The lookup is repeated at
      // each evaluation, so a child added later starts to move.
      continue;
    }
    // Unchanged poses are not written, so a resting clip does not count as a transform edit.
    if (pose.HasPosition && target->LocalPosition() != pose.Position) target->SetLocalPosition(pose.Position);
    if (pose.HasRotation && target->LocalRotation() != pose.Rotation) target->SetLocalRotation(pose.Rotation);
  }
}

void Animator::OnEnable() {
  // Looked up at each enable and cleared in OnDisable, so the pointer is held only while the
  // animator is enabled.
  _system = GetSceneObject().GetEngine().FindSystem<AnimationSystem>();
  if (_system) {
    _system->Add(*this);
  } else if (FirstReport("no system")) {
    LogWarning(GetSceneObject().GetPath() +
               ": the engine has no AnimationSystem, so this animator does not play (add one with Engine::AddSystem)");
  }
}

void Animator::OnDisable() {
  // Safe during the animation pass too, for instance from an event handler, because the system
  // then only blanks the slot.
  if (_system) _system->Remove(*this);
  _system = nullptr;
  // Tests the member instead of calling Runtime, so disabling an animator that was never used does
  // not build a runtime just to reset it.
  if (!KeepStateOnDisable && _runtime) _runtime->Reset();
}

}  // namespace engine
