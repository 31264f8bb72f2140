#pragma once
// The engine's value types. Left-handed: +X right, +Y up, +Z forward. Angles in degrees at
// every public interface. Rotation products: a * b applies b first, then a.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm::quat(w, x, y, z)
using Color = glm::vec4;       // r, g, b, a in 0..1

inline constexpr Vector3 kVectorZero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kVectorOne{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 kVectorForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kVectorUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kVectorRight{1.0f, 0.0f, 0.0f};
inline const Quaternion kQuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
