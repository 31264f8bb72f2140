#pragma once
// Transform: local pose (position, rotation, scale) relative to the parent, the parent/children
// links of the hierarchy, and world-space views computed through the parents on demand.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return _owner; }

  // Local pose, relative to the parent (world pose for a root).
  const Vector3& LocalPosition() const { return _localPosition; }
  const Quaternion& LocalRotation() const { return _localRotation; }
  const Vector3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const Vector3& degrees);

  // World pose.
  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const;  // degrees
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  // Basis of the world rotation.
  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;
  // Assigning a forward sets rotation = look rotation of that vector (identity for zero).
  void SetForward(const Vector3& forward);

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  // Turns forward towards the target (world up); unchanged when the target is the own position.
  void LookAt(const Vector3& target, const Vector3& worldUp = kVectorUp);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;

  // Hierarchy.
  Transform* Parent() const { return _parent; }
  Transform* Root();
  const std::vector<Transform*>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  // Direct child by name, or a '/'-separated path of names below this transform; nullptr if absent.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& other) const;
  // keepWorld: keep the world pose (local pose recomputed), otherwise keep the local pose.
  void SetParent(Transform* parent, bool keepWorld = true);
  int GetSiblingIndex() const;
  void SetAsLastSibling();

  // Counts every edit of any transform in the process; systems that mirror poses (physics)
  // compare it to skip a sync when nothing moved.
  static uint64_t EditCount();

 private:
  static void Touch();

  friend class Engine;
  SceneObject& _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _localScale{1.0f};
};

}  // namespace engine
