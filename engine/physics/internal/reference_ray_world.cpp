/*
 * Holds a bare Bullet world of boxes that AddBox fills and RayTest queries. The world keeps raw
 * pointers to the objects and each object points at its shape, so State owns both for as long as
 * the world exists.
 */
#include "engine/physics/internal/reference_ray_world.h"

#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine::internal {

struct ReferenceRayWorld::State {
  btDefaultCollisionConfiguration Configuration;
  btCollisionDispatcher Dispatcher{&Configuration};
  btDbvtBroadphase Broadphase;
  btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
  std::vector<std::unique_ptr<btBoxShape>> Shapes;
  std::vector<std::unique_ptr<btCollisionObject>> Objects;
};

ReferenceRayWorld::ReferenceRayWorld() : _state(std::make_unique<State>()) {}

ReferenceRayWorld::~ReferenceRayWorld() {
  // State destroys Objects before World, because members die in reverse order of declaration.
  // Taking the objects out first keeps the world's destructor from touching freed ones.
  for (auto& object : _state->Objects) _state->World.removeCollisionObject(object.get());
}

void ReferenceRayWorld::AddBox(const Vector3& centre, const Vector3& size) {
  // Bullet takes half extents, so a size of 2 becomes 1.
  auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
  shape->setMargin(0.005f);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(shape.get());
  object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
  _state->World.addCollisionObject(object.get());
  _state->Shapes.push_back(std::move(shape));
  _state->Objects.push_back(std::move(object));
}

float ReferenceRayWorld::RayTest(const Vector3& from, const Vector3& to) const {
  const btVector3 a(from.x, from.y, from.z);
  const btVector3 b(to.x, to.y, to.z);
  btCollisionWorld::ClosestRayResultCallback callback(a, b);
  callback.m_flags =
      btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  _state->World.rayTest(a, b, callback);
  // Hit fractions lie between 0 and 1, so -1 cannot be mistaken for one. A hit 3 m along a 12 m
  // ray gives 0.25.
  return callback.hasHit() ? callback.m_closestHitFraction : -1.0f;
}

}  // namespace engine::internal
