/*
 * Implements the value conversions and the Bullet deleters in the one place where the Bullet types
 * are complete.
 */
#include "engine/physics/internal/bullet_math.h"

#include <LinearMath/btTransform.h>

#include "engine/physics/internal/bullet_ptr.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

namespace engine::internal {

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
Vector3 ToEngine(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// The engine's constructor takes w first and Bullet's takes it last, so using the argument order
// of ToBullet here would scramble rotations.
Quaternion ToEngine(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Deleting through the base pointer reaches the derived destructor because the full class, with
// its virtual destructor, is visible here.
void BulletDelete::operator()(btCollisionShape* shape) const { delete shape; }
void BulletDelete::operator()(btCollisionObject* object) const { delete object; }
void BulletDelete::operator()(btStridingMeshInterface* mesh) const { delete mesh; }

}  // namespace engine::internal
