/*
 * Keeps the rigid bodies, one record each, with its settings, its Bullet body and the changes
 * waiting for the next step. Changes to the enabled state, motion type or agent flag go through
 * Rebuild, which takes the body out of the world, derives its shape, mass and filter data again
 * and puts it back at the same object pose. Forces and move targets wait in the record: PreStep
 * applies them before a world step, and PostStep brings the triggers along after it. Calls whose
 * id finds no body do nothing or return a neutral value.
 */
#include "engine/physics/internal/body_store.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/bullet_math.h"

namespace engine::internal {
namespace {

constexpr float MIN_MASS = 1e-7f;
constexpr float MAX_MASS = 1e9f;

// Keeps the mass finite and above zero, since forces are divided by it. Zero becomes 1e-7, while
// NaN and infinity become 1; they are tested first because std::clamp would let NaN through.
float ClampMass(float mass) { return std::isfinite(mass) ? std::clamp(mass, MIN_MASS, MAX_MASS) : 1.0f; }

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

BodyId BodyStore::Create(const BodySettings& settings) {
  auto record = std::make_unique<BodyRecord>();
  record->Mass = ClampMass(settings.Mass);
  record->Drag = std::max(0.0f, settings.Drag);
  record->AngularDrag = std::max(0.0f, settings.AngularDrag);
  record->UseGravity = settings.UseGravity;
  record->IsKinematic = settings.IsKinematic;
  record->AgentDriven = settings.AgentDriven;
  record->Enabled = settings.Enabled;
  record->UserId = settings.UserId;
  record->ObjectId = settings.ObjectId;
  record->Shape.reset(new btCompoundShape(true, 1));
  // There is no motion state, so the pose is written straight to the body below. The real inertia
  // comes later, from Rebuild.
  btRigidBody::btRigidBodyConstructionInfo info(record->Mass, nullptr, record->Shape.get());
  info.m_friction = SURFACE_FRICTION;
  info.m_restitution = 0.0f;
  record->Body.reset(new btRigidBody(info));
  // Stops Bullet from giving the body the world's gravity on insertion. PreStep adds gravity
  // itself, subject to UseGravity, and it would otherwise count twice.
  record->Body->setFlags(record->Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  record->Body->setGravity(btVector3(0, 0, 0));
  // The record lives on the heap, so moving its owner into the store below leaves this address
  // valid.
  record->Body->setUserPointer(&record->Info);
  record->Body->setWorldTransform(ToBullet(settings.Position, settings.Rotation));
  record->Body->setInterpolationWorldTransform(record->Body->getWorldTransform());

  const auto handle = _core.Bodies.Insert(std::move(record));
  BodyRecord& body = *_core.Bodies.At(handle.Index);
  // The slot is known only after the insertion, so the info is completed here, before Rebuild can
  // put the body into the world.
  body.Info.Kind = ObjectKind::Body;
  body.Info.Slot = handle.Index;
  body.Info.BodySlot = handle.Index;
  Rebuild(handle.Index);
  return {handle.Index, handle.Generation};
}

void BodyStore::Destroy(BodyId id) {
  BodyRecord* body = _core.Find(id);
  if (!body) return;
  // Must come before the record is freed, or Bullet would keep a pointer to a deleted body.
  if (body->InWorld) _core.Remove(body->Body.get());
  _core.Bodies.Remove(id.Index);
}

void BodyStore::SetEnabled(BodyId id, bool enabled) {
  BodyRecord* body = _core.Find(id);
  if (!body || body->Enabled == enabled) return;
  body->Enabled = enabled;
  // Forces and targets given before the switch must not act when the body is next stepped.
  body->PendingVelocity = body->PendingAngular = Vector3(0.0f);
  body->TargetPosition.reset();
  body->TargetRotation.reset();
  if (enabled) {
    // Back at its pose, at rest.
    body->Body->setLinearVelocity(btVector3(0, 0, 0));
    body->Body->setAngularVelocity(btVector3(0, 0, 0));
    body->Body->setInterpolationWorldTransform(body->Body->getWorldTransform());
  }
  Rebuild(id.Index);
}

Vector3 BodyStore::GetPosition(BodyId id) const {
  const BodyRecord* body = _core.Find(id);
  if (!body) return Vector3(0.0f);
  Vector3 position;
  Quaternion rotation;
  _core.BodyPose(*body, position, rotation);
  return position;
}

Quaternion BodyStore::GetRotation(BodyId id) const {
  const BodyRecord* body = _core.Find(id);
  if (!body) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  Vector3 position;
  Quaternion rotation;
  _core.BodyPose(*body, position, rotation);
  return rotation;
}

// A null position or rotation keeps the current one, and only the part given cancels its waiting
// target. The pose is that of the object; BodyTransformFor turns it into Bullet's, which sits at
// the centre of mass.
void BodyStore::Teleport(BodyId id, const Vector3* position, const Quaternion* rotation) {
  BodyRecord* body = _core.Find(id);
  if (!body) return;
  Vector3 currentPosition;
  Quaternion currentRotation;
  _core.BodyPose(*body, currentPosition, currentRotation);
  if (position) {
    currentPosition = *position;
    body->TargetPosition.reset();
  }
  if (rotation) {
    currentRotation = *rotation;
    body->TargetRotation.reset();
  }
  const btTransform transform = _core.BodyTransformFor(*body, currentPosition, currentRotation);
  body->Body->setWorldTransform(transform);
  // No intermediate poses, so a kinematic body gets no push velocity from the jump.
  body->Body->setInterpolationWorldTransform(transform);
  if (body->InWorld) {
    // At this point the broadphase still holds the body's old box; the next line moves it to the
    // new place.
    _core.WakeBodiesAround(body->Body.get());
    _core.Dynamics().updateSingleAabb(body->Body.get());
    body->Body->activate(true);
  }
  PlaceTriggers(*body);
}

// Only stores the target, so GetPosition returns the old pose until PreStep applies it. A second
// call before the step replaces the first.
void BodyStore::MovePosition(BodyId id, const Vector3& position) {
  if (BodyRecord* body = _core.Find(id)) body->TargetPosition = position;
}

void BodyStore::MoveRotation(BodyId id, const Quaternion& rotation) {
  if (BodyRecord* body = _core.Find(id)) body->TargetRotation = rotation;
}

Vector3 BodyStore::GetVelocity(BodyId id) const {
  const BodyRecord* body = _core.Find(id);
  return body ? ToEngine(body->Body->getLinearVelocity()) : Vector3(0.0f);
}

// Takes effect at once, and forces already pending are still added on top at the next step. A zero
// velocity does not wake a sleeping body.
void BodyStore::SetVelocity(BodyId id, const Vector3& velocity) {
  BodyRecord* body = _core.Find(id);
  if (!body || body->IsKinematic) return;
  body->Body->setLinearVelocity(ToBullet(velocity));
  if (!IsZero(velocity)) body->Body->activate(true);
}

Vector3 BodyStore::GetAngularVelocity(BodyId id) const {
  const BodyRecord* body = _core.Find(id);
  return body ? ToEngine(body->Body->getAngularVelocity()) : Vector3(0.0f);
}

void BodyStore::SetAngularVelocity(BodyId id, const Vector3& radiansPerSecond) {
  BodyRecord* body = _core.Find(id);
  if (!body || body->IsKinematic) return;
  body->Body->setAngularVelocity(ToBullet(radiansPerSecond));
  if (!IsZero(radiansPerSecond)) body->Body->activate(true);
}

void BodyStore::SetMass(BodyId id, float mass) {
  BodyRecord* body = _core.Find(id);
  if (!body) return;
  // Velocity changes already pending keep the mass they were computed with. On a kinematic body
  // the value is only stored, and counts once the body is dynamic again.
  body->Mass = ClampMass(mass);
  ApplyMassProperties(*body);
}

void BodyStore::SetKinematic(BodyId id, bool kinematic) {
  BodyRecord* body = _core.Find(id);
  if (!body || body->IsKinematic == kinematic) return;
  body->IsKinematic = kinematic;
  body->PendingVelocity = body->PendingAngular = Vector3(0.0f);
  if (kinematic) {
    body->Body->setLinearVelocity(btVector3(0, 0, 0));
    body->Body->setAngularVelocity(btVector3(0, 0, 0));
  }
  Rebuild(id.Index);
}

void BodyStore::SetAgentDriven(BodyId id, bool agentDriven) {
  BodyRecord* body = _core.Find(id);
  if (!body || body->AgentDriven == agentDriven) return;
  body->AgentDriven = agentDriven;
  // Back into the world, so that the pair filter judges its pairs anew.
  Rebuild(id.Index);
}

bool BodyStore::IsSleeping(BodyId id) const {
  const BodyRecord* body = _core.Find(id);
  return body && body->InWorld && !body->IsKinematic && !body->Body->isActive();
}

void BodyStore::WakeUp(BodyId id) {
  BodyRecord* body = _core.Find(id);
  if (body && !body->IsKinematic) body->Body->activate(true);
}

Vector3 BodyStore::GetCentreOfMass(BodyId id) const {
  const BodyRecord* body = _core.Find(id);
  return body ? ToEngine(body->Body->getCenterOfMassPosition()) : Vector3(0.0f);
}

void BodyStore::ApplyMassProperties(BodyRecord& body) {
  btRigidBody& rigid = *body.Body;
  if (body.IsKinematic) {
    // Bullet treats zero mass as immovable, so contacts cannot push the body. The record keeps the
    // real mass for the return to dynamic.
    rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    rigid.updateInertiaTensor();
    return;
  }
  // Inertia of the solid children, each with its share of the mass by volume, moved to the centre of
  // mass (the compound's origin). Off-diagonal terms are dropped: Bullet keeps a diagonal tensor.
  btCompoundShape& compound = *body.Shape;
  // The total is needed first to share out the mass: with a mass of 10 and volumes 1 and 4, the
  // children get 2 and 8. With no volume the inertia stays zero, which Bullet inverts to zero, so
  // Force and Impulse torques add no spin.
  float volume = 0.0f;
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const ColliderRecord* collider =
        _core.Colliders.At(static_cast<uint32_t>(compound.getChildShape(i)->getUserIndex()));
    volume += collider ? collider->Resolved.Volume : 0.0f;
  }
  btVector3 inertia(0, 0, 0);
  for (int i = 0; i < compound.getNumChildShapes() && volume > 0.0f; ++i) {
    const btCollisionShape* shape = compound.getChildShape(i);
    const ColliderRecord* collider = _core.Colliders.At(static_cast<uint32_t>(shape->getUserIndex()));
    const float mass = body.Mass * (collider ? collider->Resolved.Volume : 0.0f) / volume;
    btVector3 own;
    shape->calculateLocalInertia(mass, own);
    const btTransform& child = compound.getChildTransform(i);
    const btMatrix3x3& basis = child.getBasis();
    const btVector3& d = child.getOrigin();
    for (int axis = 0; axis < 3; ++axis) {
      float rotated = 0.0f;
      // The diagonal of R * I * R^T: the child's own inertia turned into the body's axes.
      for (int j = 0; j < 3; ++j) rotated += basis[axis][j] * basis[axis][j] * own[j];
      // Parallel axis theorem: a mass of 2 at (0, 3, 0) adds 2 * 9 = 18 about x and z and nothing
      // about y.
      const float parallel = mass * (d.length2() - d[axis] * d[axis]);
      inertia[axis] += rotated + parallel;
    }
  }
  rigid.setMassProps(body.Mass, inertia);
  rigid.updateInertiaTensor();
}

// Call this after a change to the body's colliders or motion settings. It works for a disabled
// body too, which gets its new shape and mass but stays out of the world.
void BodyStore::Rebuild(uint32_t slot) {
  BodyRecord* body = _core.Bodies.At(slot);
  if (!body) return;
  Vector3 position;
  Quaternion rotation;
  // Read before CentreOfMass changes, because the object's pose is Bullet's pose moved back by
  // that offset. Read afterwards, it would make the object jump.
  _core.BodyPose(*body, position, rotation);
  if (body->InWorld) {
    _core.Remove(body->Body.get());
    body->InWorld = false;
  }

  // The children are made anew from the collider list, so one that was detached, disabled or
  // turned into a trigger drops out.
  btCompoundShape& compound = *body->Shape;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  // The centre of mass is the volume-weighted centre of the solid colliders.
  Vector3 weighted(0.0f);
  float volume = 0.0f;
  uint32_t layerBits = 0;
  uint32_t collidesWith = 0;
  for (uint32_t colliderSlot : body->Colliders) {
    const ColliderRecord* collider = _core.Colliders.At(colliderSlot);
    if (!collider || !collider->Enabled || collider->IsTrigger) continue;
    const Vector3 centre = collider->Position + collider->Rotation * collider->Resolved.Centre;
    // Volumes 1 at x = 0 and 3 at x = 4 give 12 / 4, a centre at x = 3. Without any solid volume
    // the centre falls back to the object's origin.
    weighted += centre * collider->Resolved.Volume;
    volume += collider->Resolved.Volume;
    // The body is one object to Bullet, so it carries the union of its solid colliders' layers:
    // layers 0 and 3 give 1 | 8 = 9.
    layerBits |= 1u << collider->Layer;
    collidesWith |= _core.Layers.CollisionMask(collider->Layer);
  }
  body->CentreOfMass = volume > 0.0f ? weighted / volume : Vector3(0.0f);
  // Bullet places the body's origin at the centre of mass, so each child is shifted by the
  // opposite offset and stays where it was on the object.
  const btTransform toCentreOfMass(btQuaternion::getIdentity(), -ToBullet(body->CentreOfMass));
  for (uint32_t colliderSlot : body->Colliders) {
    ColliderRecord* collider = _core.Colliders.At(colliderSlot);
    if (!collider || !collider->Enabled || collider->IsTrigger) continue;
    const btTransform local = ToBullet(collider->Position, collider->Rotation) *
                              btTransform(btQuaternion::getIdentity(), ToBullet(collider->Resolved.Centre));
    compound.addChildShape(toCentreOfMass * local, collider->BulletShape.get());
  }

  body->Info.Motion = body->IsKinematic ? MotionType::Kinematic : MotionType::Dynamic;
  body->Info.AgentDriven = body->AgentDriven;
  body->Info.LayerBits = layerBits;
  body->Info.CollidesWith = collidesWith;
  btRigidBody& rigid = *body->Body;
  if (body->IsKinematic) {
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Keeps Bullet from putting the body to sleep while it is moved by its pose alone.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced because setActivationState does not leave DISABLE_DEACTIVATION; a body that was
    // kinematic would otherwise never sleep again.
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0.0f);
  }
  ApplyMassProperties(*body);
  // Uses the new CentreOfMass with the old object pose. If the centre moves from the origin to (0,
  // 1, 0) on an unrotated body, Bullet's transform rises by 1 and the object stays put.
  const btTransform transform = _core.BodyTransformFor(*body, position, rotation);
  rigid.setWorldTransform(transform);
  rigid.setInterpolationWorldTransform(transform);
  if (body->Enabled) {
    _core.Insert(&rigid);
    body->InWorld = true;
  }

  for (uint32_t colliderSlot : body->Colliders) {
    ColliderRecord* collider = _core.Colliders.At(colliderSlot);
    if (!collider || !collider->Object) continue;
    _core.RefreshColliderInfo(*collider, colliderSlot);
    if (collider->InWorld) _core.Reinsert(collider->Object.get());
    _core.UpdateMembership(*collider);
  }
  PlaceTriggers(*body);
}

// Colliders with a collision object of their own are not children of the compound, so they do not
// follow the body by themselves. Their boxes are updated at once, so the broadphase knows the new
// place.
void BodyStore::PlaceTriggers(const BodyRecord& body) {
  for (uint32_t colliderSlot : body.Colliders) {
    ColliderRecord* collider = _core.Colliders.At(colliderSlot);
    if (!collider || !collider->Object || !collider->InWorld) continue;
    collider->Object->setWorldTransform(_core.ColliderTransform(*collider));
    _core.Dynamics().updateSingleAabb(collider->Object.get());
  }
}

// Runs once per step, before Bullet, with the step's dt. Targets come first, then pending changes,
// gravity and drag.
void BodyStore::PreStep(float dt) {
  const btVector3 gravity = ToBullet(_core.Gravity * dt);
  _core.Bodies.ForEach([&](uint32_t, BodyRecord& body) {
    if (!body.InWorld) return;
    btRigidBody& rigid = *body.Body;
    if (body.TargetPosition || body.TargetRotation) {
      Vector3 position;
      Quaternion rotation;
      _core.BodyPose(body, position, rotation);
      const btTransform target = _core.BodyTransformFor(body, body.TargetPosition.value_or(position),
                                                        body.TargetRotation.value_or(rotation));
      body.TargetPosition.reset();
      body.TargetRotation.reset();
      rigid.setWorldTransform(target);
      // A kinematic body keeps its previous pose as the interpolation start: Bullet derives from the
      // two the velocity that pushes dynamic bodies. A dynamic body simply starts the step there.
      if (!body.IsKinematic) {
        rigid.setInterpolationWorldTransform(target);
        rigid.activate(true);
      }
    }
    if (body.IsKinematic) {
      // The interpolation pose is where the body was before, so 0.1 m in a 0.02 s step gives 5
      // m/s. After a teleport both poses are equal and the result is zero.
      const btVector3 travelled =
          rigid.getWorldTransform().getOrigin() - rigid.getInterpolationWorldTransform().getOrigin();
      body.PreStepVelocity = ToEngine(travelled / dt);
      PlaceTriggers(body);
      return;
    }
    const bool pending = !IsZero(body.PendingVelocity) || !IsZero(body.PendingAngular);
    // Has to precede the sleep test below, which would otherwise return and leave the pending
    // change unused.
    if (pending) rigid.activate(true);
    // A sleeping body is left alone; Bullet zeroed its velocity when it fell asleep.
    if (!rigid.isActive()) {
      body.PreStepVelocity = Vector3(0.0f);
      return;
    }
    btVector3 velocity = rigid.getLinearVelocity() + ToBullet(body.PendingVelocity);
    btVector3 angular = rigid.getAngularVelocity() + ToBullet(body.PendingAngular);
    body.PendingVelocity = body.PendingAngular = Vector3(0.0f);
    if (body.UseGravity) velocity += gravity;
    // Drag also slows what gravity and forces just added: at drag 0.5 and dt 0.02, 10 m/s becomes
    // 9.9. The floor at zero makes a very high drag stop the body, not reverse it.
    velocity *= std::max(0.0f, 1.0f - body.Drag * dt);
    angular *= std::max(0.0f, 1.0f - body.AngularDrag * dt);
    rigid.setLinearVelocity(velocity);
    rigid.setAngularVelocity(angular);
    // The velocity the body takes into the step, before contacts change it.
    body.PreStepVelocity = ToEngine(velocity);
    PlaceTriggers(body);
  });
}

void BodyStore::PostStep() {
  _core.Bodies.ForEach([&](uint32_t, BodyRecord& body) {
    // A sleeping body has not moved, so its triggers are still in place.
    if (body.InWorld && body.Body->isActive()) PlaceTriggers(body);
  });
}

}  // namespace engine::internal
