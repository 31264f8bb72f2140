#pragma once
// Vector and rotation helpers with the engine's tolerances and conventions. Every comparison
// the game makes between vectors or rotations goes through these, never through raw ==.
#include <limits>

#include "engine/math/types.h"

namespace engine::math {

inline constexpr float VEC_EPS = 1e-5f;
inline constexpr float VEC_EPS_NORMAL_SQRT = 1e-15f;
inline constexpr float QUAT_EPS = 1e-6f;
// Smallest positive float; the engine never enables flush-to-zero, so denormals are live.
inline constexpr float SCALAR_EPS = std::numeric_limits<float>::denorm_min();
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI * 2.0f / 360.0f;
inline constexpr float RAD_TO_DEG = 1.0f / DEG_TO_RAD;

// Vector equality: squared distance below VEC_EPS². NaN compares unequal.
bool Equal(const Vector3& a, const Vector3& b);
bool Equal(const Vector2& a, const Vector2& b);
// Rotation equality: dot > 1 - 1e-6. Not sign-insensitive: q and -q are not equal.
bool Equal(const Quaternion& a, const Quaternion& b);

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalize(const Vector3& v);  // zero vector when |v| <= 1e-5
Vector2 Normalize(const Vector2& v);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

// Angle between vectors in degrees, 0..180; 0 when either is (near) zero.
float Angle(const Vector3& from, const Vector3& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Angle between rotations in degrees, 0..180; exactly 0 when |dot| > 1 - 1e-6.
float Angle(const Quaternion& a, const Quaternion& b);

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
float Repeat(float t, float length);  // in [0, length]; 0 when length is 0
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float Sign(float f);  // 1 for f >= 0, else -1
bool Approximately(float a, float b);
// Round half to even (2.5 -> 2, 3.5 -> 4).
float Round(float f);
// The integer conversions saturate at the int limits and give 0 for NaN.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);
// Critically damped approach to target without overshoot. smoothTime: seconds to roughly reach
// the target, clamped to >= 1e-4; maxSpeed: units per second. A deltaTime <= 0 (a paused frame)
// changes neither the value nor the velocity.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

// Euler angles in degrees, applied about Z, then X, then Y: q = qY * qX * qZ.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Read-back in degrees, each component in [0, 360) with the engine's wrap rule.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);  // zero axis -> identity
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Rotation whose forward is `forward`; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVectorUp);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);  // identity when (near) zero
float Dot(const Quaternion& a, const Quaternion& b);
Vector3 Rotate(const Quaternion& q, const Vector3& v);  // q * v
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised lerp, t clamped
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
// Extrapolates along the arc for t outside 0..1.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Turns at most maxDegreesDelta towards `to` and stops on it; a negative delta turns away, at
// most until the rotation opposite to `to` (180° from it).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
// Direction by angle, length by lerp; t clamped.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
// Turns the direction by at most maxRadiansDelta (radians) and changes the length by at most
// maxMagnitudeDelta towards target's.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta);

}  // namespace engine::math
