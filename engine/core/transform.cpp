/*
 * Keeps position, rotation and scale relative to the parent and works out world values on demand
 * by recursing up the parent chain, so a moved parent shows in its children at once with no cache
 * to refresh. World setters convert into the parent's space and end in the local setters, which
 * raise an edit counter shared by all transforms. SetParent relinks the child lists and then
 * notifies the owning SceneObject.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace engine {
namespace {
// Useful for noticing that something changed, not for counting operations: one SetParent that
// keeps the world pose raises it by three.
uint64_t g_transformEdits = 0;
}

uint64_t Transform::EditCount() { return g_transformEdits; }
void Transform::Touch() { ++g_transformEdits; }

void Transform::SetLocalPosition(const Vector3& p) { _localPosition = p; Touch(); }
// The other rotation setters end here, so normalizing once stops rounding errors from building up
// over repeated Rotate calls.
void Transform::SetLocalRotation(const Quaternion& q) { _localRotation = math::Normalize(q); Touch(); }
void Transform::SetLocalScale(const Vector3& s) { _localScale = s; Touch(); }
Vector3 Transform::LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

Vector3 Transform::Position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::LossyScale() const {
  // Multiplies axis by axis, so the shear that a rotated child gets under an unevenly scaled
  // parent is not represented.
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  SetLocalRotation(_parent ? math::Inverse(_parent->Rotation()) * q : q);
}

Vector3 Transform::EulerAngles() const { return math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::Forward() const { return math::Rotate(Rotation(), kVectorForward); }
Vector3 Transform::Right() const { return math::Rotate(Rotation(), kVectorRight); }
Vector3 Transform::Up() const { return math::Rotate(Rotation(), kVectorUp); }
void Transform::SetForward(const Vector3& forward) { SetRotation(math::LookRotation(forward)); }

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::World) SetPosition(Position() + delta);
  else SetPosition(Position() + math::Rotate(Rotation(), delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion e = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  // Swapping the operands would swap the two spaces.
  if (space == Space::Self) SetLocalRotation(_localRotation * e);
  else SetRotation(e * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Vector3 worldAxis = space == Space::Self ? math::Rotate(Rotation(), axis) : axis;
  SetRotation(math::AngleAxis(degrees, worldAxis) * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = math::AngleAxis(degrees, axis);
  // Turns the offset from the point, not the position itself. With the point at x = 1, the object
  // at x = 3 and 180 degrees about the y axis, the offset 2 becomes -2 and the object lands at x =
  // -1.
  SetPosition(point + math::Rotate(q, Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 direction = target - Position();
  // A target at the object's own position gives no direction to look in, so the rotation stays as
  // it is.
  if (math::Equal(direction, kVectorZero)) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  // Read from right to left: scale, then rotate, then translate. With scale 2, no rotation and
  // position 5 on x, the local point 1 maps to 5 + 2 * 1 = 7.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

// The inverse exists only while no scale along the parent chain is zero.
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so a direction keeps its length, unlike a point, which also takes scale
// and position.
Vector3 Transform::TransformDirection(const Vector3& local) const { return math::Rotate(Rotation(), local); }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return math::Rotate(math::Inverse(Rotation()), world);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

// Descends one name per round: "kitchen/door" looks for "kitchen" among the direct children, then
// for "door" below it. The first child with a matching name is taken, and a failure further down
// does not go back to try a sibling of the same name.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* child : current->_children) {
      if (child->GetSceneObject().GetName() == name) {
        next = child;
        break;
      }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

// A transform counts as a child of itself, which makes SetParent refuse a transform as its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent) return;
  // A transform cannot become a child of its own subtree.
  if (parent && parent->IsChildOf(*this)) return;
  // The world values depend on the old parent chain, so they must be read before the links change.
  Vector3 worldPosition = Position();
  Quaternion worldRotation = Rotation();
  Vector3 worldScale = LossyScale();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (keepWorld) {
    // Runs after relinking, because the setters convert through the new parent. Without keepWorld
    // the local values stay and the object moves with its new parent.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = _parent ? _parent->LossyScale() : kVectorOne;
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where the
    // parent's scale is 0, the world value is used as the local one.
    auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    _localScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)};
  }
  // Covers the scale written directly above, and the relinking itself when keepWorld is false.
  Touch();
  // Comes last because the owner reads Parent() to settle its scene and its place among the roots.
  _owner.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  // A root reports 0, the same as a first child.
  if (!_parent) return 0;
  auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  // Only the order in the parent's list changes, which affects GetChild and the first match in
  // Find, not the pose, so the edit counter is left alone.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

}  // namespace engine
