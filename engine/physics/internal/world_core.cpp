/*
 * Owns the Bullet dynamics world and translates between its objects and the engine's records.
 * Pairs are filtered twice: PairFilter compares whole objects in the broadphase, then
 * ChildShapesCollide compares single shapes inside compounds. Both read data that
 * RefreshColliderInfo writes for colliders, so that has to be current before UpdateMembership
 * inserts an object and its pairs form. Bullet places a body at its centre of mass and the engine
 * at its own origin; BodyPose and BodyTransformFor convert between the two.
 */
#include "engine/physics/internal/world_core.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/internal/bullet_math.h"

namespace engine::internal {

// Broadphase pair filter: every object of the world carries an ObjectInfo.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const ObjectInfo* a = WorldCore::InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectInfo* b = WorldCore::InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // An object without an ObjectInfo is let through rather than filtered.
    if (!a || !b) return true;
    return ShouldPair(*a, *b);
  }
};

namespace {

// Layer test between two children of compounds (or a child and a plain shape). The broadphase only
// sees a body's layers as a whole; this keeps the matrix exact for bodies whose colliders differ.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* tagA = static_cast<const ShapeTag*>(a->getUserPointer());
  const auto* tagB = static_cast<const ShapeTag*>(b->getUserPointer());
  // Shapes without a tag, or with tags from different layer tables, are let through, since there
  // is no common matrix to ask.
  if (!tagA || !tagB || !tagA->Layers || tagA->Layers != tagB->Layers) return true;
  return tagA->Layers->Collides(tagA->Layer, tagB->Layer);
}

// Wakes the dynamic objects a bounds query finds, apart from Except. Static and kinematic ones are
// skipped because a forced activate would undo the sleeping state RefreshColliderInfo gives static
// colliders.
struct WakeCallback : btBroadphaseAabbCallback {
  const btCollisionObject* Except = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object != Except && !object->isStaticOrKinematicObject()) object->activate(true);
    return true;
  }
};

}  // namespace

WorldCore::WorldCore(const Vector3& gravity, const LayerSettings& layers) : Layers(layers), Gravity(gravity) {
  // Built in dependency order: the dispatcher keeps a pointer to the configuration, and the world
  // keeps pointers to all four parts.
  _configuration = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                         _configuration.get());
  // Gravity and drag are applied per body before each step, with the engine's formulas.
  _dynamics->setGravity(btVector3(0, 0, 0));
  // Static colliders sleep; their bounds are refreshed whenever they are placed.
  _dynamics->setForceUpdateAllAabbs(false);
  _pairFilter = std::make_unique<PairFilter>();
  _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
  // These hooks are Bullet globals shared by every world in the process, so the function keeps no
  // state and finds the layer table through the shape tags.
  gCompoundChildShapePairCallback = ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
}

WorldCore::~WorldCore() {
  // Bullet objects leave the world before their records free them.
  for (int i = _dynamics->getNumCollisionObjects() - 1; i >= 0; --i) {
    // Removal shrinks this array, so walking from the end leaves the indices of the objects still
    // to visit unchanged.
    btCollisionObject* object = _dynamics->getCollisionObjectArray()[i];
    if (btRigidBody* body = btRigidBody::upcast(object)) {
      _dynamics->removeRigidBody(body);
    } else {
      _dynamics->removeCollisionObject(object);
    }
  }
  // Compounds point at collider shapes: free bodies before colliders.
  Movers = {};
  Bodies = {};
  Colliders = {};
}

// The cast is unchecked: an object's user pointer must be null or point at an ObjectInfo.
const ObjectInfo* WorldCore::InfoOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
}

// Finds the collider behind a Bullet hit or contact. Colliders and movers carry their slot in
// their info; a body is a compound, so the slot comes from the user index of the child shape that
// was touched.
uint32_t WorldCore::ColliderSlotOf(const btCollisionObject* object, int childIndex) const {
  const ObjectInfo* info = InfoOf(object);
  if (!info) return NO_SLOT;
  if (info->Kind != ObjectKind::Body) return info->Slot;
  const BodyRecord* body = Bodies.At(info->Slot);
  if (!body) return NO_SLOT;
  const int count = body->Shape->getNumChildShapes();
  if (childIndex < 0 || childIndex >= count) {
    // An index out of range, such as -1, can only be resolved when the compound has a single
    // child; with several the collider would be a guess.
    if (count != 1) return NO_SLOT;
    childIndex = 0;
  }
  return static_cast<uint32_t>(body->Shape->getChildShape(childIndex)->getUserIndex());
}

// An empty slot gives a default ColliderInfo. The body and mover parts are filled in only when the
// collider has them; a BodySlot of NO_SLOT finds no record in Bodies.
ColliderInfo WorldCore::Describe(uint32_t colliderSlot) const {
  ColliderInfo info;
  const ColliderRecord* collider = Colliders.At(colliderSlot);
  if (!collider) return info;
  info.Collider = ColliderIdOf(colliderSlot);
  info.ColliderUserId = collider->UserId;
  info.ColliderObjectId = collider->ObjectId;
  info.IsTrigger = collider->IsTrigger;
  if (const BodyRecord* body = Bodies.At(collider->BodySlot)) {
    info.Body = BodyIdOf(collider->BodySlot);
    info.BodyUserId = body->UserId;
    info.BodyObjectId = body->ObjectId;
  }
  if (collider->MoverSlot != NO_SLOT) info.Mover = MoverIdOf(collider->MoverSlot);
  return info;
}

void WorldCore::Insert(btCollisionObject* object) {
  if (btRigidBody* body = btRigidBody::upcast(object)) {
    // Group and mask have all bits set, so Bullet's own group test does not separate objects;
    // layers are left to the pair filter.
    _dynamics->addRigidBody(body, -1, -1);
  } else {
    _dynamics->addCollisionObject(object, -1, -1);
  }
}

void WorldCore::Remove(btCollisionObject* object) {
  // Must come before the removal, which destroys the broadphase proxy whose bounds the search
  // uses. Without the wake, sleeping bodies resting on the object would stay hanging in the air.
  WakeBodiesAround(object);
  if (btRigidBody* body = btRigidBody::upcast(object)) {
    _dynamics->removeRigidBody(body);
  } else {
    _dynamics->removeCollisionObject(object);
  }
}

// Leaving the world drops the object's cached pairs and entering it forms them again, so the pair
// filter is asked afresh after a change to its ObjectInfo. Unlike Remove, this wakes no
// neighbours.
void WorldCore::Reinsert(btCollisionObject* object) {
  if (btRigidBody* body = btRigidBody::upcast(object)) {
    _dynamics->removeRigidBody(body);
  } else {
    _dynamics->removeCollisionObject(object);
  }
  Insert(object);
}

void WorldCore::WakeBodiesAround(const btCollisionObject* object) {
  // An object outside the world has no proxy, hence no bounds to search around.
  if (!object->getBroadphaseHandle()) return;
  WakeCallback wake;
  wake.Except = object;
  const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
  // A margin catches bodies resting on the object whose bounds only touch it.
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  _broadphase->aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, wake);
}

void WorldCore::BodyPose(const BodyRecord& body, Vector3& position, Quaternion& rotation) const {
  const btTransform& transform = body.Body->getWorldTransform();
  rotation = ToEngine(transform.getRotation());
  // Steps back from the centre of mass by the rotated offset. Unrotated, with CentreOfMass at (0,
  // 1, 0) and Bullet's origin at height 5, the body's position is at height 4.
  position = ToEngine(transform.getOrigin() - transform.getBasis() * ToBullet(body.CentreOfMass));
}

// The inverse of BodyPose: applying the pose to the centre of mass gives Bullet's origin, so
// height 4 with an offset of 1 goes back to 5.
btTransform WorldCore::BodyTransformFor(const BodyRecord& body, const Vector3& position,
                                        const Quaternion& rotation) const {
  const btTransform pose = ToBullet(position, rotation);
  return btTransform(pose.getBasis(), pose(ToBullet(body.CentreOfMass)));
}

btTransform WorldCore::ColliderTransform(const ColliderRecord& collider) const {
  // Bullet's primitive shapes are centred on their origin, so the shape's scaled centre goes into
  // the transform, turned by the collider's rotation. For a collider with a body this is relative
  // to the body's pose, otherwise it is already in world space.
  const btTransform local = ToBullet(collider.Position, collider.Rotation) *
                            btTransform(btQuaternion::getIdentity(), ToBullet(collider.Resolved.Centre));
  const BodyRecord* body = Bodies.At(collider.BodySlot);
  if (!body) return local;
  Vector3 position;
  Quaternion rotation;
  BodyPose(*body, position, rotation);
  return ToBullet(position, rotation) * local;
}

// Brings the collider's presence in the world in line with its own enabled flag and its body's.
// Comparing with InWorld makes repeated calls harmless and keeps an object from being inserted or
// removed twice. A collider without an object of its own has nothing to insert.
void WorldCore::UpdateMembership(ColliderRecord& collider) {
  if (!collider.Object) return;
  const BodyRecord* body = Bodies.At(collider.BodySlot);
  const bool wanted = collider.Enabled && (!body || body->Enabled);
  if (wanted == collider.InWorld) return;
  if (wanted) {
    // Set before inserting, because Bullet computes the broadphase bounds from the transform as
    // the object enters.
    collider.Object->setWorldTransform(ColliderTransform(collider));
    Insert(collider.Object.get());
  } else {
    Remove(collider.Object.get());
  }
  collider.InWorld = wanted;
}

// Copies the record's state into what the filters and Bullet read: the ObjectInfo, the shape's tag
// and the object's flags. It does not form pairs again for an object already in the world;
// Reinsert does that.
void WorldCore::RefreshColliderInfo(ColliderRecord& collider, uint32_t slot) {
  const BodyRecord* body = Bodies.At(collider.BodySlot);
  ObjectInfo& info = collider.Info;
  info.Kind = collider.MoverSlot != NO_SLOT ? ObjectKind::Mover : ObjectKind::Collider;
  info.Slot = slot;
  info.BodySlot = body ? collider.BodySlot : NO_SLOT;
  info.IsTrigger = collider.IsTrigger;
  // One bit per layer, so layer 3 gives 8; the layer must be below 32 for the shift to be valid.
  info.LayerBits = 1u << collider.Layer;
  info.CollidesWith = Layers.CollisionMask(collider.Layer);
  info.Motion = !body ? MotionType::Static : body->IsKinematic ? MotionType::Kinematic : MotionType::Dynamic;
  collider.Tag.Layers = &Layers;
  collider.Tag.Layer = collider.Layer;
  if (collider.BulletShape) {
    // The shape points into the record, so the record must stay at the same address while the
    // shape is in use. The user index below is what ColliderSlotOf reads back.
    collider.BulletShape->setUserPointer(&collider.Tag);
    collider.BulletShape->setUserIndex(static_cast<int>(slot));
  }
  if (!collider.Object) return;
  btCollisionObject& object = *collider.Object;
  // Clears only the three flags decided here, so a collider that stops being a trigger or changes
  // its body loses the old ones while other flags survive.
  int flags = object.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // An object that follows a body is kinematic to Bullet even when the body is dynamic, because it
  // is placed from the body's pose and not simulated.
  flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Triggers stay awake so their overlaps are tested every step, also against sleeping bodies; static
  // solid colliders sleep so that sleeping bodies resting on them cost nothing.
  object.forceActivationState(collider.IsTrigger || body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  object.setUserPointer(&collider.Info);
}

}  // namespace engine::internal
