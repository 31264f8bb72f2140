#pragma once
// Owning pointers to Bullet objects, usable in headers that only forward-declare Bullet types. The
// deleter is defined where the types are complete.
#include <memory>

class btCollisionShape;
class btCollisionObject;
class btStridingMeshInterface;

namespace engine::internal {

struct BulletDelete {
  void operator()(btCollisionShape* shape) const;
  void operator()(btCollisionObject* object) const;
  void operator()(btStridingMeshInterface* mesh) const;
};

template <class T>
using BulletPtr = std::unique_ptr<T, BulletDelete>;

}  // namespace engine::internal
