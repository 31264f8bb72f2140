#pragma once
// WorldCore: the Bullet world and the records of every body, collider and mover, with the helpers
// that all parts of the physics world share: handle lookup, the link from a Bullet object back to its
// collider, world membership and the pose arithmetic between objects and Bullet transforms.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/collider_info.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/internal/body_record.h"
#include "engine/physics/internal/collider_record.h"
#include "engine/physics/internal/mover_record.h"
#include "engine/physics/internal/slot_map.h"
#include "engine/physics/layer_settings.h"
#include "engine/physics/physics_ids.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btTransform;
class btVector3;

namespace engine::internal {

class PairFilter;

// Seconds simulated by one step unless the world is told otherwise.
inline constexpr float STEP_DELTA = 0.02f;

// Friction of every surface. Bullet multiplies the two sides' values, so two default surfaces meet
// with sqrt(0.6)² = 0.6, the engine's default material.
inline constexpr float SURFACE_FRICTION = 0.7745967f;

class WorldCore {
 public:
  WorldCore(const Vector3& gravity, const LayerSettings& layers);
  ~WorldCore();
  WorldCore(const WorldCore&) = delete;
  WorldCore& operator=(const WorldCore&) = delete;

  btDiscreteDynamicsWorld& Dynamics() const { return *_dynamics; }
  btBroadphaseInterface& Broadphase() const { return *_broadphase; }

  SlotMap<BodyRecord> Bodies;
  SlotMap<ColliderRecord> Colliders;
  SlotMap<MoverRecord> Movers;
  LayerSettings Layers;
  Vector3 Gravity;
  float FixedDelta = STEP_DELTA;  // seconds simulated by one step, > 0
  uint64_t StepCount = 0;
  std::vector<ContactEvent> Events;

  BodyRecord* Find(BodyId id) const { return Bodies.Find(id.Index, id.Generation); }
  ColliderRecord* Find(ColliderId id) const { return Colliders.Find(id.Index, id.Generation); }
  MoverRecord* Find(MoverId id) const { return Movers.Find(id.Index, id.Generation); }
  BodyId BodyIdOf(uint32_t slot) const { return {slot, Bodies.GenerationOf(slot)}; }
  ColliderId ColliderIdOf(uint32_t slot) const { return {slot, Colliders.GenerationOf(slot)}; }
  MoverId MoverIdOf(uint32_t slot) const { return {slot, Movers.GenerationOf(slot)}; }

  static const ObjectInfo* InfoOf(const btCollisionObject* object);
  // The collider a Bullet object stands for; for a body, the compound child `childIndex`. NO_SLOT when
  // it cannot be told.
  uint32_t ColliderSlotOf(const btCollisionObject* object, int childIndex) const;
  ColliderInfo Describe(uint32_t colliderSlot) const;

  // World membership. Removing wakes the bodies around the object, which may have rested on it.
  void Insert(btCollisionObject* object);
  void Remove(btCollisionObject* object);
  // Out and in again, so the pair filter judges the object's pairs anew.
  void Reinsert(btCollisionObject* object);
  void WakeBodiesAround(const btCollisionObject* object);

  // Pose of a body's object (not its centre of mass), and the Bullet transform for a given pose.
  void BodyPose(const BodyRecord& body, Vector3& position, Quaternion& rotation) const;
  btTransform BodyTransformFor(const BodyRecord& body, const Vector3& position, const Quaternion& rotation) const;
  // World transform of a collider's shape frame (its centre included).
  btTransform ColliderTransform(const ColliderRecord& collider) const;

  // Puts a collider's own object in or out of the world as its and its body's flags say.
  void UpdateMembership(ColliderRecord& collider);
  // Recomputes a collider's filter data (layer, trigger, motion of its body) and its Bullet flags.
  void RefreshColliderInfo(ColliderRecord& collider, uint32_t slot);

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::unique_ptr<PairFilter> _pairFilter;
};

}  // namespace engine::internal
