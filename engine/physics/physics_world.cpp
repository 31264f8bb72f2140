/*
 * Carries the public physics API over to one implementation object held by pointer, which keeps
 * the world's state and splits the work into parts. Core holds the world-wide values and the
 * records that handles lead to; Bodies, Forces, Colliders, Movers and Queries do the work that
 * takes more than touching a field. Simple getters look up the record on every call and answer a
 * fallback when the lookup gives null, so they show what the last setter, move or step left there.
 * Nothing is cached at this level. Angular velocities, and the torque modes measured in degrees,
 * change unit on the way through.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/internal/world_impl.h"

namespace engine {

// The step length is written twice because the public header does not include the internal one.
// Changing one of the two alone stops the build here.
static_assert(PhysicsWorld::FIXED_DELTA == internal::STEP_DELTA);

namespace {

// GetMoverHits returns a reference, so its answer for a stale handle needs a list that outlives
// the call. Being const, it stays empty for everyone who shares it.
const std::vector<ControllerHit> NO_HITS;

// Angular interfaces take degrees; Bullet works in radians.
Vector3 ToRadians(const Vector3& degrees) { return degrees * math::DEG_TO_RAD; }
// The inverse, for values read back: about 3.1416 rad/s becomes 180 degrees per second.
Vector3 ToDegrees(const Vector3& radians) { return radians * math::RAD_TO_DEG; }

}  // namespace

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) : _impl(std::make_unique<internal::WorldImpl>(settings)) {}
// Defaulted here and not in the header: destroying the unique_ptr needs the complete WorldImpl,
// which the header only forward-declares.
PhysicsWorld::~PhysicsWorld() = default;

// ---- World --------------------------------------------------------------------------------------

void PhysicsWorld::Step() { _impl->Step(); }
uint64_t PhysicsWorld::StepCount() const { return _impl->Core.StepCount; }
float PhysicsWorld::GetFixedDelta() const { return _impl->Core.FixedDelta; }
void PhysicsWorld::SetFixedDelta(float seconds) {
  // The comparison turns away zero, negative values and NaN, since comparing with NaN is false;
  // isfinite is still needed for positive infinity. A refused value leaves the old step length in
  // place.
  if (seconds > 0.0f && std::isfinite(seconds)) _impl->Core.FixedDelta = seconds;
}
// A reference to the live list, not a copy. The next Step() replaces its contents, so copy the
// events that must be kept longer.
const std::vector<ContactEvent>& PhysicsWorld::Events() const { return _impl->Core.Events; }
Vector3 PhysicsWorld::GetGravity() const { return _impl->Core.Gravity; }
void PhysicsWorld::SetGravity(const Vector3& gravity) { _impl->Core.Gravity = gravity; }
const LayerSettings& PhysicsWorld::GetLayers() const { return _impl->Core.Layers; }
// Not a plain field write like SetGravity: pairs that already exist have to follow the new layers
// too, so keep this going through the implementation.
void PhysicsWorld::SetLayers(const LayerSettings& layers) { _impl->SetLayers(layers); }

// ---- Rigid bodies -------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodySettings& settings) { return _impl->Bodies.Create(settings); }
// Handled by the implementation as a whole and not by Bodies alone, because the body's colliders
// outlive it as static ones.
void PhysicsWorld::DestroyBody(BodyId body) { _impl->DestroyBody(body); }
bool PhysicsWorld::IsAlive(BodyId body) const { return _impl->Core.Find(body) != nullptr; }

void PhysicsWorld::SetBodyEnabled(BodyId body, bool enabled) { _impl->Bodies.SetEnabled(body, enabled); }
bool PhysicsWorld::IsBodyEnabled(BodyId body) const {
  const auto* record = _impl->Core.Find(body);
  // False means either disabled or stale; IsAlive tells the two apart. The other yes/no getters
  // that test a record this way share this ambiguity.
  return record && record->Enabled;
}

Vector3 PhysicsWorld::GetBodyPosition(BodyId body) const { return _impl->Bodies.GetPosition(body); }
Quaternion PhysicsWorld::GetBodyRotation(BodyId body) const { return _impl->Bodies.GetRotation(body); }
void PhysicsWorld::SetBodyPosition(BodyId body, const Vector3& position) {
  // The null pointer marks the half of the pose that stays as it is, so a position change needs no
  // read of the current rotation. SetBodyRotation does the reverse.
  _impl->Bodies.Teleport(body, &position, nullptr);
}
void PhysicsWorld::SetBodyRotation(BodyId body, const Quaternion& rotation) {
  _impl->Bodies.Teleport(body, nullptr, &rotation);
}
void PhysicsWorld::MoveBodyPosition(BodyId body, const Vector3& position) {
  _impl->Bodies.MovePosition(body, position);
}
void PhysicsWorld::MoveBodyRotation(BodyId body, const Quaternion& rotation) {
  _impl->Bodies.MoveRotation(body, rotation);
}

Vector3 PhysicsWorld::GetVelocity(BodyId body) const { return _impl->Bodies.GetVelocity(body); }
void PhysicsWorld::SetVelocity(BodyId body, const Vector3& velocity) { _impl->Bodies.SetVelocity(body, velocity); }
Vector3 PhysicsWorld::GetAngularVelocity(BodyId body) const {
  return ToDegrees(_impl->Bodies.GetAngularVelocity(body));
}
void PhysicsWorld::SetAngularVelocity(BodyId body, const Vector3& degreesPerSecond) {
  // 90 degrees per second is handed on as about 1.571 rad/s. Reading it back multiplies again, so
  // compare with a tolerance and not for equality.
  _impl->Bodies.SetAngularVelocity(body, ToRadians(degreesPerSecond));
}

void PhysicsWorld::AddForce(BodyId body, const Vector3& force, ForceMode mode) {
  _impl->Forces.AddForce(body, force, mode);
}
void PhysicsWorld::AddForceAtPosition(BodyId body, const Vector3& force, const Vector3& position, ForceMode mode) {
  _impl->Forces.AddForceAtPosition(body, force, position, mode);
}
void PhysicsWorld::AddTorque(BodyId body, const Vector3& torque, ForceMode mode) {
  // These two modes give a change of rotation speed directly, so their values contain an angle;
  // the others are in newton metres and have none to convert. With VelocityChange, 180 becomes
  // about 3.14 rad/s; with Impulse, 180 is passed on unchanged. A new angular mode has to be added
  // to this test.
  const bool angular = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  _impl->Forces.AddTorque(body, angular ? ToRadians(torque) : torque, mode);
}
void PhysicsWorld::AddExplosionForce(BodyId body, float force, const Vector3& position, float radius,
                                     float upwardsModifier, ForceMode mode) {
  _impl->Forces.AddExplosionForce(body, force, position, radius, upwardsModifier, mode);
}

float PhysicsWorld::GetMass(BodyId body) const {
  const auto* record = _impl->Core.Find(body);
  return record ? record->Mass : 0.0f;
}
// Unlike drag, mass is not just a number in the record: a Bullet body also keeps an inverse mass
// and an inertia that depend on it.
void PhysicsWorld::SetMass(BodyId body, float mass) { _impl->Bodies.SetMass(body, mass); }
float PhysicsWorld::GetDrag(BodyId body) const {
  const auto* record = _impl->Core.Find(body);
  return record ? record->Drag : 0.0f;
}
void PhysicsWorld::SetDrag(BodyId body, float drag) {
  // Negative drag would speed the body up, so -0.5 is stored as 0. The argument order matters:
  // std::max returns its first argument when the comparison fails, so NaN becomes 0 as well.
  if (auto* record = _impl->Core.Find(body)) record->Drag = std::max(0.0f, drag);
}
float PhysicsWorld::GetAngularDrag(BodyId body) const {
  const auto* record = _impl->Core.Find(body);
  return record ? record->AngularDrag : 0.0f;
}
void PhysicsWorld::SetAngularDrag(BodyId body, float angularDrag) {
  // Same clamp as SetDrag, with the zero first for the same reason.
  if (auto* record = _impl->Core.Find(body)) record->AngularDrag = std::max(0.0f, angularDrag);
}
bool PhysicsWorld::GetUseGravity(BodyId body) const {
  const auto* record = _impl->Core.Find(body);
  return record && record->UseGravity;
}
void PhysicsWorld::SetUseGravity(BodyId body, bool useGravity) {
  if (auto* record = _impl->Core.Find(body)) record->UseGravity = useGravity;
}
bool PhysicsWorld::IsKinematic(BodyId body) const {
  const auto* record = _impl->Core.Find(body);
  return record && record->IsKinematic;
}
void PhysicsWorld::SetKinematic(BodyId body, bool kinematic) { _impl->Bodies.SetKinematic(body, kinematic); }
bool PhysicsWorld::IsAgentDriven(BodyId body) const {
  const auto* record = _impl->Core.Find(body);
  return record && record->AgentDriven;
}
void PhysicsWorld::SetAgentDriven(BodyId body, bool agentDriven) { _impl->Bodies.SetAgentDriven(body, agentDriven); }
bool PhysicsWorld::IsSleeping(BodyId body) const { return _impl->Bodies.IsSleeping(body); }
void PhysicsWorld::WakeUp(BodyId body) { _impl->Bodies.WakeUp(body); }
Vector3 PhysicsWorld::GetCentreOfMass(BodyId body) const { return _impl->Bodies.GetCentreOfMass(body); }

// ---- Colliders ----------------------------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ColliderSettings& settings) {
  return _impl->Colliders.Create(settings);
}
void PhysicsWorld::DestroyCollider(ColliderId collider) { _impl->Colliders.Destroy(collider); }
bool PhysicsWorld::IsAlive(ColliderId collider) const { return _impl->Core.Find(collider) != nullptr; }

void PhysicsWorld::SetColliderEnabled(ColliderId collider, bool enabled) {
  _impl->Colliders.SetEnabled(collider, enabled);
}
bool PhysicsWorld::IsColliderEnabled(ColliderId collider) const {
  const auto* record = _impl->Core.Find(collider);
  return record && record->Enabled;
}
void PhysicsWorld::SetColliderTrigger(ColliderId collider, bool isTrigger) {
  _impl->Colliders.SetTrigger(collider, isTrigger);
}
bool PhysicsWorld::IsColliderTrigger(ColliderId collider) const {
  const auto* record = _impl->Core.Find(collider);
  return record && record->IsTrigger;
}
void PhysicsWorld::SetColliderLayer(ColliderId collider, int layer) { _impl->Colliders.SetLayer(collider, layer); }
int PhysicsWorld::GetColliderLayer(ColliderId collider) const {
  const auto* record = _impl->Core.Find(collider);
  // A stale handle cannot be told from a collider that really is on layer 0; ask IsAlive when that
  // matters.
  return record ? record->Layer : 0;
}
void PhysicsWorld::SetColliderShape(ColliderId collider, const ColliderShape& shape, const Vector3& scale) {
  _impl->Colliders.SetShape(collider, shape, scale);
}
void PhysicsWorld::SetColliderPose(ColliderId collider, const Vector3& position, const Quaternion& rotation) {
  _impl->Colliders.SetPose(collider, position, rotation);
}
void PhysicsWorld::SetColliderBody(ColliderId collider, BodyId body, const Vector3& position,
                                   const Quaternion& rotation) {
  // Body and pose travel together because the body decides which space the pose is in. A static
  // collider at (10, 0, 0) that moves onto an unrotated body at (10, 0, 0) needs the relative pose
  // (0, 0, 0) to stay put; keeping the old numbers would place it at (20, 0, 0).
  _impl->Colliders.SetBody(collider, body, position, rotation);
}
BodyId PhysicsWorld::GetColliderBody(ColliderId collider) const {
  const auto* record = _impl->Core.Find(collider);
  // Stale and static colliders both answer the null id. NO_SLOT has to be caught before BodyIdOf,
  // as it names no body.
  if (!record || record->BodySlot == internal::NO_SLOT) return {};
  return _impl->Core.BodyIdOf(record->BodySlot);
}
ColliderInfo PhysicsWorld::GetColliderInfo(ColliderId collider) const {
  // Describe receives just the slot index, so it relies on Find having checked the full handle
  // first.
  return _impl->Core.Find(collider) ? _impl->Core.Describe(collider.Index) : ColliderInfo{};
}
Vector3 PhysicsWorld::ClosestPoint(ColliderId collider, const Vector3& point) const {
  return _impl->Colliders.ClosestPoint(collider, point);
}

// ---- Character movers ---------------------------------------------------------------------------

MoverId PhysicsWorld::CreateMover(const MoverSettings& settings) { return _impl->Movers.Create(settings); }
void PhysicsWorld::DestroyMover(MoverId mover) { _impl->Movers.Destroy(mover); }
bool PhysicsWorld::IsAlive(MoverId mover) const { return _impl->Core.Find(mover) != nullptr; }

CollisionFlags PhysicsWorld::Move(MoverId mover, const Vector3& displacement, float deltaTime) {
  // The outcome also stays in the mover's record, where the getters below read it without sweeping
  // again.
  return _impl->Movers.Move(mover, displacement, deltaTime);
}
CollisionFlags PhysicsWorld::GetMoverFlags(MoverId mover) const {
  const auto* record = _impl->Core.Find(mover);
  return record ? record->Flags : CollisionFlags::None;
}
// No ground test happens here; this reads the flags of the last move. A move with no downward part
// may report false for a character standing on a floor, so add some downward displacement when the
// answer matters.
bool PhysicsWorld::IsGrounded(MoverId mover) const { return HasFlag(GetMoverFlags(mover), CollisionFlags::Below); }
Vector3 PhysicsWorld::GetMoverVelocity(MoverId mover) const {
  const auto* record = _impl->Core.Find(mover);
  return record ? record->Velocity : Vector3(0.0f);
}
const std::vector<ControllerHit>& PhysicsWorld::GetMoverHits(MoverId mover) const {
  const auto* record = _impl->Core.Find(mover);
  // Callers can loop over the result without checking the handle first.
  return record ? record->Hits : NO_HITS;
}

Vector3 PhysicsWorld::GetMoverPosition(MoverId mover) const {
  const auto* record = _impl->Core.Find(mover);
  // The position is kept inside the settings, so this and GetMoverSettings agree.
  return record ? record->Settings.Position : Vector3(0.0f);
}
void PhysicsWorld::SetMoverPosition(MoverId mover, const Vector3& position) {
  _impl->Movers.SetPosition(mover, position);
}
void PhysicsWorld::SetMoverEnabled(MoverId mover, bool enabled) { _impl->Movers.SetEnabled(mover, enabled); }
bool PhysicsWorld::IsMoverEnabled(MoverId mover) const {
  const auto* record = _impl->Core.Find(mover);
  return record && record->Settings.Enabled;
}

void PhysicsWorld::ConfigureMover(MoverId mover, const MoverSettings& settings) {
  _impl->Movers.Configure(mover, settings);
}

MoverSettings PhysicsWorld::GetMoverSettings(MoverId mover) const {
  const auto* record = _impl->Core.Find(mover);
  // Returned by value: editing the result changes nothing until it goes to ConfigureMover, which
  // leaves out position and the enabled flag. Those have their own setters.
  return record ? record->Settings : MoverSettings{};
}

// Defines a setter for one field as copy, change, configure. SetMoverHeight(mover, 1.8f) passes on
// the current radius, centre and the rest with only Height replaced, so it takes the same path as
// ConfigureMover. Working on a copy also means Configure is not handed a reference into the record
// it updates.
#define VELKA_MOVER_SETTER(Name, Type, Field)                       \
  void PhysicsWorld::Name(MoverId mover, Type value) {              \
    const auto* record = _impl->Core.Find(mover);                   \
    if (!record) return;                                            \
    MoverSettings settings = record->Settings;                      \
    settings.Field = value;                                         \
    _impl->Movers.Configure(mover, settings);                       \
  }
// Each of these configures the mover separately, so changing two related values passes through a
// mixed state: going from height 2 and radius 0.5 to 0.8 and 0.3 hands over height 0.8 with radius
// 0.5 in between. Use ConfigureMover to change them together.
VELKA_MOVER_SETTER(SetMoverHeight, float, Height)
VELKA_MOVER_SETTER(SetMoverRadius, float, Radius)
VELKA_MOVER_SETTER(SetMoverCentre, const Vector3&, Centre)
VELKA_MOVER_SETTER(SetMoverSkinWidth, float, SkinWidth)
VELKA_MOVER_SETTER(SetMoverStepOffset, float, StepOffset)
VELKA_MOVER_SETTER(SetMoverSlopeLimit, float, SlopeLimit)
VELKA_MOVER_SETTER(SetMoverMinMoveDistance, float, MinMoveDistance)
VELKA_MOVER_SETTER(SetMoverLayer, int, Layer)
#undef VELKA_MOVER_SETTER

ColliderId PhysicsWorld::GetMoverCollider(MoverId mover) const {
  const auto* record = _impl->Core.Find(mover);
  // The record keeps a slot, from which the full handle is rebuilt. A live mover is taken to have
  // a collider, hence no NO_SLOT test as in GetColliderBody.
  return record ? _impl->Core.ColliderIdOf(record->ColliderSlot) : ColliderId{};
}

// ---- Queries ------------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                uint32_t layerMask, bool queryTriggers) const {
  // The length of the direction does not scale the reach: (0, 0, 5) with a maximum distance of 3
  // covers 3 metres, not 15.
  return _impl->Queries.Raycast(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<ColliderInfo> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask,
                                                      bool queryTriggers) const {
  // The caller wants the complete list, so the last argument must stay false, unlike in
  // CheckSphere.
  return _impl->Queries.OverlapSphere(centre, radius, layerMask, queryTriggers, false);
}

bool PhysicsWorld::CheckSphere(const Vector3& centre, float radius, uint32_t layerMask, bool queryTriggers) const {
  // Sharing the search with OverlapSphere keeps the layer and trigger filters the same for both.
  // Only whether the list is empty counts here, so do not use a list obtained with true as the
  // full set of overlaps.
  return !_impl->Queries.OverlapSphere(centre, radius, layerMask, queryTriggers, true).empty();
}

}  // namespace engine
