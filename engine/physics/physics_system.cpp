/*
 * Mirrors rigidbodies, colliders and character controllers into a PhysicsWorld and carries the
 * results back. Add creates the world object and stores its handle in the component; Remove
 * destroys it and clears the handle. A step pushes edits made by game code into the world,
 * simulates, writes the poses of awake bodies to their transforms and then delivers contact
 * events. The synced values in the components tell game edits from the system's own writes.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/contact_dispatcher.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

uint64_t UserIdOf(const EngineObject& object) { return static_cast<uint64_t>(object.GetInstanceID()); }

// Pose of a collider's object relative to its body's object, in world units.
void RelativePose(const Transform& body, const Transform& collider, Vector3& position, Quaternion& rotation) {
  // Undoes the body's rotation on the world offset. With the body at (10, 0, 0) turned 90 degrees
  // about Y and the collider at (10, 0, -2), the offset (0, 0, -2) becomes (2, 0, 0).
  const Quaternion inverse = math::Inverse(body.Rotation());
  position = math::Rotate(inverse, collider.Position() - body.Position());
  rotation = inverse * collider.Rotation();
}

MoverSettings ControllerSettings(const CharacterController& controller) {
  const Transform& transform = controller.GetTransform();
  // Sizes use the absolute scale, so a mirrored object does not get a negative height or radius.
  // The centre below keeps the sign, because mirroring does move it to the other side.
  const Vector3 scale = glm::abs(transform.LossyScale());
  MoverSettings settings;
  settings.Position = transform.Position();
  settings.Centre = math::Rotate(transform.Rotation(), controller.GetCentre() * transform.LossyScale());
  settings.Height = controller.GetHeight() * scale.y;
  // A capsule is round, so the larger horizontal scale decides: radius 0.5 with scale (2, 1, 3)
  // gives 1.5.
  settings.Radius = controller.GetRadius() * std::max(scale.x, scale.z);
  settings.SkinWidth = controller.GetSkinWidth();
  settings.StepOffset = controller.GetStepOffset();
  settings.SlopeLimit = controller.GetSlopeLimit();
  settings.MinMoveDistance = controller.GetMinMoveDistance();
  settings.Layer = controller.GetSceneObject().GetLayer();
  settings.UserId = UserIdOf(controller);
  settings.ObjectId = UserIdOf(controller.GetSceneObject());
  return settings;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  // Keeps the order of the other entries, and does nothing when the item is not in the list.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsSystem::PhysicsSystem(const WorldSettings& settings) : _world(settings) {
  const LayerSettings& layers = settings.Layers;
  // Hands the same names to Layers that the world was created with, including the empty names of
  // unnamed layers.
  for (int layer = 0; layer < LayerSettings::COUNT; ++layer) Layers::SetLayerName(layer, layers.LayerName(layer));
  Layers::SetTags(layers.Tags());
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system must not reach back into it.
  for (Rigidbody* body : _bodies) {
    // A null _system turns later Remove calls into no-ops and also lets the component be added to
    // another system.
    body->_system = nullptr;
    body->_id = {};
  }
  for (Collider* collider : _colliders) {
    collider->_system = nullptr;
    collider->_id = {};
    collider->_body = nullptr;
  }
  for (CharacterController* controller : _controllers) {
    controller->_system = nullptr;
    controller->_id = {};
    controller->_mover = {};
  }
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
}

Collider* PhysicsSystem::FindCollider(uint64_t userId) const {
  const auto it = _colliderByUser.find(userId);
  return it == _colliderByUser.end() ? nullptr : it->second;
}

Rigidbody* PhysicsSystem::FindRigidbody(uint64_t userId) const {
  const auto it = _bodyByUser.find(userId);
  return it == _bodyByUser.end() ? nullptr : it->second;
}

// ---- The step ------------------------------------------------------------------------------------

void PhysicsSystem::OnPhysicsStep(float fixedDelta) {
  // The order matters: Step uses the delta set here, edits must arrive before it runs, and the
  // transforms must hold the new poses before handlers look at them.
  _world.SetFixedDelta(fixedDelta);
  SyncToWorld();
  _world.Step();
  SyncFromWorld();
  // Handlers may create, change and destroy physics objects; they read a copy of the events.
  const std::vector<ContactEvent> events = _world.Events();
  // The exits of colliders that left before this step are in these events; later departures wait
  // for the next step.
  std::unordered_map<uint64_t, Ref<Collider>> departed;
  // The swap empties _departed before any handler runs, so a removal made by a handler is recorded
  // for the next step and does not alter the map being read.
  departed.swap(_departed);
  Dispatch(events, departed);
}

void PhysicsSystem::SyncToWorld() {
  // With an unchanged edit count no transform has moved since the last sync, and the pose and
  // scale checks can be skipped.
  const bool moved = Transform::EditCount() != _syncedEdits;
  if (moved) {
    for (Rigidbody* body : _bodies) {
      const Transform& transform = body->GetTransform();
      const Vector3 position = transform.Position();
      const Quaternion rotation = transform.Rotation();
      // Game code moved the object: the body jumps there.
      if (position != body->_syncedPosition) _world.SetBodyPosition(body->_id, position);
      // Position and rotation are compared separately, so moving an object does not also push its
      // rotation.
      if (rotation != body->_syncedRotation) _world.SetBodyRotation(body->_id, rotation);
      body->_syncedPosition = position;
      body->_syncedRotation = rotation;
    }
  }
  for (Collider* collider : _colliders) {
    const int layer = collider->GetSceneObject().GetLayer();
    if (layer != collider->_syncedLayer) {
      _world.SetColliderLayer(collider->_id, layer);
      collider->_syncedLayer = layer;
    }
    // A layer change is not a transform edit, which is why the layer check above runs on each
    // step.
    if (!moved) continue;
    const Transform& transform = collider->GetTransform();
    const Vector3 scale = transform.LossyScale();
    if (scale != collider->_syncedScale) {
      // The world takes the scale together with the shape, so a new scale means sending the shape
      // again.
      _world.SetColliderShape(collider->_id, collider->MakeShape(), scale);
      collider->_syncedScale = scale;
    }
    Vector3 position;
    Quaternion rotation;
    bool changed;
    if (collider->_body) {
      // Under a body the relative pose is tracked, so a move of the whole body is no change: body
      // at x 0 with the collider at x 1, moved to 5 and 6, still gives an offset of 1.
      RelativePose(collider->_body->GetTransform(), transform, position, rotation);
      // Recomputed from world poses each time, so rounding is not a change.
      changed = !math::Equal(position, collider->_syncedPosition) || !math::Equal(rotation, collider->_syncedRotation);
    } else {
      position = transform.Position();
      rotation = transform.Rotation();
      changed = position != collider->_syncedPosition || rotation != collider->_syncedRotation;
    }
    if (!changed) continue;
    // A collider that moved may have moved to another body (a new parent).
    Rigidbody* owner = FindOwnerBody(*collider);
    if (owner != collider->_body) {
      // Attach sends and records the pose for the new owner itself, so the update below is not
      // needed.
      Attach(*collider, owner);
      continue;
    }
    _world.SetColliderPose(collider->_id, position, rotation);
    collider->_syncedPosition = position;
    collider->_syncedRotation = rotation;
  }
  for (CharacterController* controller : _controllers) {
    const MoverSettings wanted = ControllerSettings(*controller);
    const MoverSettings current = _world.GetMoverSettings(controller->_mover);
    // The centre depends on the object's rotation and scale, so it can change without a Refresh.
    // The tolerant comparison keeps rounding from reconfiguring the mover on each step.
    if (wanted.Layer != current.Layer || !math::Equal(wanted.Centre, current.Centre)) {
      _world.ConfigureMover(controller->_mover, wanted);
    }
  }
  _syncedEdits = Transform::EditCount();
}

void PhysicsSystem::SyncFromWorld() {
  for (Rigidbody* body : _bodies) {
    // A sleeping body has not moved, so its transform is left alone.
    if (_world.IsSleeping(body->_id)) continue;
    const Vector3 position = _world.GetBodyPosition(body->_id);
    const Quaternion rotation = _world.GetBodyRotation(body->_id);
    // Compares with the raw values last taken from the world. The synced values may differ from
    // these by rounding, since they are read back through the transform and its parents.
    if (position == body->_writtenPosition && rotation == body->_writtenRotation) continue;
    body->_writtenPosition = position;
    body->_writtenRotation = rotation;
    Transform& transform = body->GetTransform();
    transform.SetPositionAndRotation(position, rotation);
    // What the transform reads back, so the next sync sees no edit by game code.
    body->_syncedPosition = transform.Position();
    body->_syncedRotation = transform.Rotation();
  }
  // The writes above are edits as well; taking the count after them keeps the next sync from
  // treating them as game code's.
  _syncedEdits = Transform::EditCount();
}

void PhysicsSystem::Dispatch(const std::vector<ContactEvent>& events,
                             const std::unordered_map<uint64_t, Ref<Collider>>& departed) {
  // The dispatcher also gets the departed colliders, because an exit event may name one that is no
  // longer in the user-id map.
  const internal::ContactDispatcher dispatcher(*this, departed);
  for (const ContactEvent& event : events) dispatcher.Deliver(event);
}

// ---- Components ----------------------------------------------------------------------------------

Rigidbody* PhysicsSystem::FindOwnerBody(const Collider& collider) const {
  // The walk starts at the collider's own object, so the nearest body wins. A body without a
  // handle, or not registered here, is passed over in favour of one further up.
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    for (Rigidbody* body : t->GetSceneObject().GetComponents<Rigidbody>()) {
      if (body->_system == this && !body->_id.IsNull()) return body;
    }
  }
  return nullptr;
}

void PhysicsSystem::Attach(Collider& collider, Rigidbody* body) {
  const Transform& transform = collider.GetTransform();
  Vector3 position = transform.Position();
  Quaternion rotation = transform.Rotation();
  // The pose must fit the owner: relative to the body when there is one, otherwise in world space.
  if (body) RelativePose(body->GetTransform(), transform, position, rotation);
  _world.SetColliderBody(collider._id, body ? body->_id : BodyId{}, position, rotation);
  // A mesh cannot move with a body; the world refused and reported it, and the collider stays put.
  const BodyId actual = _world.GetColliderBody(collider._id);
  // Ownership follows what the world reports after the call and not what was asked for.
  collider._body = (body && actual == body->_id) ? body : nullptr;
  if (!collider._body && body) {
    // SyncToWorld compares world poses for a collider without a body, so the relative pose must
    // not be recorded after a refusal.
    position = transform.Position();
    rotation = transform.Rotation();
  }
  collider._syncedPosition = position;
  collider._syncedRotation = rotation;
}

void PhysicsSystem::Add(Rigidbody& body) {
  if (body._system) return;
  const Transform& transform = body.GetTransform();
  BodySettings settings;
  settings.Position = transform.Position();
  settings.Rotation = transform.Rotation();
  settings.Mass = body._mass;
  settings.Drag = body._drag;
  settings.AngularDrag = body._angularDrag;
  settings.UseGravity = body._useGravity;
  settings.IsKinematic = body._isKinematic;
  settings.AgentDriven = body._agentDriven;
  settings.UserId = UserIdOf(body);
  settings.ObjectId = UserIdOf(body.GetSceneObject());
  body._id = _world.CreateBody(settings);
  // The handle and the system must be set before the loop below, since FindOwnerBody accepts
  // registered bodies only.
  body._system = this;
  // Both pairs start from the creation pose, so the first sync sees neither a game edit nor a new
  // result until something moves.
  body._syncedPosition = body._writtenPosition = settings.Position;
  body._syncedRotation = body._writtenRotation = settings.Rotation;
  _bodies.push_back(&body);
  _bodyByUser[settings.UserId] = &body;
  // Colliders of its object and below that have no nearer body now move with it.
  for (Collider* collider : body.GetSceneObject().GetComponentsInChildren<Collider>()) {
    // Colliders not yet registered look for their body in their own Add. Controllers are movers in
    // the world and are not attached to bodies.
    if (collider->_system != this || collider->_id.IsNull() || dynamic_cast<CharacterController*>(collider)) continue;
    // A collider with a nearer body gets that one from the search and keeps it.
    if (FindOwnerBody(*collider) == &body) Attach(*collider, &body);
  }
}

void PhysicsSystem::Remove(Rigidbody& body) {
  if (body._system != this) return;
  // Copied because the component's handle is cleared before the world body is destroyed.
  const BodyId id = body._id;
  Erase(_bodies, &body);
  _bodyByUser.erase(UserIdOf(body));
  // Cleared before the loop so that FindOwnerBody passes over this body and finds the next one up.
  body._system = nullptr;
  body._id = {};
  // Its colliders go to the next body up, or become static.
  for (Collider* collider : _colliders) {
    if (collider->_body == &body) Attach(*collider, FindOwnerBody(*collider));
  }
  // The body goes last, after its colliders have been handed on with poses that suit their new
  // owners.
  _world.DestroyBody(id);
}

void PhysicsSystem::Add(Collider& collider) {
  // A controller is also a Collider, but the world represents it as a mover, so it takes its own
  // path.
  if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
    Add(*controller);
    return;
  }
  if (collider._system) return;
  const Transform& transform = collider.GetTransform();
  Rigidbody* body = FindOwnerBody(collider);
  ColliderSettings settings;
  settings.Shape = collider.MakeShape();
  settings.Scale = transform.LossyScale();
  settings.IsTrigger = collider._isTrigger;
  settings.Layer = collider.GetSceneObject().GetLayer();
  settings.UserId = UserIdOf(collider);
  settings.ObjectId = UserIdOf(collider.GetSceneObject());
  settings.Position = transform.Position();
  settings.Rotation = transform.Rotation();
  if (body) {
    settings.Body = body->_id;
    // Overwrites the world pose set above, since the pose of a collider with a body is relative to
    // it.
    RelativePose(body->GetTransform(), transform, settings.Position, settings.Rotation);
  }
  const ColliderId id = _world.CreateCollider(settings);
  // Leaves the component unregistered: with _system still null, Remove and Refresh ignore it and a
  // later Add can try again.
  if (id.IsNull()) return;  // the world reported why
  collider._id = id;
  collider._system = this;
  collider._body = body;
  collider._syncedPosition = settings.Position;
  collider._syncedRotation = settings.Rotation;
  collider._syncedScale = settings.Scale;
  collider._syncedLayer = settings.Layer;
  _colliders.push_back(&collider);
  _colliderByUser[settings.UserId] = &collider;
}

void PhysicsSystem::Remove(Collider& collider) {
  if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
    Remove(*controller);
    return;
  }
  if (collider._system != this) return;
  // Must run while _id still holds the handle, which is cleared below.
  _world.DestroyCollider(collider._id);
  Erase(_colliders, &collider);
  _colliderByUser.erase(UserIdOf(collider));
  // The exit events of this collider come with the next step, when the user-id map no longer knows
  // it.
  _departed[UserIdOf(collider)] = &collider;
  collider._system = nullptr;
  collider._id = {};
  collider._body = nullptr;
}

void PhysicsSystem::Refresh(Collider& collider) {
  if (collider._system != this) return;
  if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
    // All settings are read afresh, so any changed controller property reaches the mover through
    // this one call.
    _world.ConfigureMover(controller->_mover, ControllerSettings(*controller));
    return;
  }
  // Trigger flag and shape are sent without asking which of them changed; pose and layer are left
  // to SyncToWorld.
  _world.SetColliderTrigger(collider._id, collider._isTrigger);
  _world.SetColliderShape(collider._id, collider.MakeShape(), collider.GetTransform().LossyScale());
}

void PhysicsSystem::Add(CharacterController& controller) {
  if (controller._system) return;
  const MoverSettings settings = ControllerSettings(controller);
  controller._mover = _world.CreateMover(settings);
  // The mover has a collider of its own in the world, and its handle becomes the controller's
  // collider handle.
  controller._id = _world.GetMoverCollider(controller._mover);
  controller._system = this;
  // Controllers have a separate list, which keeps them out of the pose and attachment handling for
  // plain colliders.
  _controllers.push_back(&controller);
  // The user-id map is shared with colliders, so queries and contact events can find a controller
  // too.
  _colliderByUser[settings.UserId] = &controller;
}

void PhysicsSystem::Remove(CharacterController& controller) {
  if (controller._system != this) return;
  _world.DestroyMover(controller._mover);
  Erase(_controllers, &controller);
  _colliderByUser.erase(UserIdOf(controller));
  // Recorded like any other collider, so that exit events can still reach the controller.
  _departed[UserIdOf(controller)] = &controller;
  controller._system = nullptr;
  controller._id = {};
  controller._mover = {};
}

}  // namespace engine
