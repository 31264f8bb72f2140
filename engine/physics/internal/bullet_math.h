#pragma once
// Conversions between engine and Bullet value types. Both use the same component order and the same
// quaternion algebra, so values pass through unchanged.
#include "engine/math/types.h"

class btVector3;
class btQuaternion;
class btTransform;

namespace engine::internal {

btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
btTransform ToBullet(const Vector3& position, const Quaternion& rotation);
Vector3 ToEngine(const btVector3& v);
Quaternion ToEngine(const btQuaternion& q);

}  // namespace engine::internal
