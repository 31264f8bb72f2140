// Scalar and vector helpers. The rotation helpers live in rotation.cpp.
#include "engine/math/math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::math {

namespace {

// float -> int without the undefined behaviour of an out-of-range cast.
int SaturatingToInt(float f) {
  // NaN fails both comparisons below and would reach the cast, so it is tested first.
  if (std::isnan(f)) return 0;
  // INT_MAX has no exact float, so the bound is 2^31 itself; -2^31 is exact and fits an int, hence
  // the strict test below.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f < -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

}  // namespace

bool Equal(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < VEC_EPS * VEC_EPS;
}

bool Equal(const Vector2& a, const Vector2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy < VEC_EPS * VEC_EPS;
}

float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }

Vector3 Normalize(const Vector3& v) {
  const float m = Magnitude(v);
  // A NaN length fails this test as well and gives the zero vector.
  return m > VEC_EPS ? v / m : kVectorZero;
}

Vector2 Normalize(const Vector2& v) {
  const float m = std::sqrt(v.x * v.x + v.y * v.y);
  return m > VEC_EPS ? v / m : Vector2{0.0f, 0.0f};
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float sq = SqrMagnitude(v);
  // Passing the test means sq is above zero, so the division is defined. (3, 4, 0) limited to 2
  // becomes (1.2, 1.6, 0).
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Expects a unit normal, since the normal enters the product twice. (1, -1, 0) against (0, 1, 0)
// gives (1, 1, 0).
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
  return direction - 2.0f * Dot(normal, direction) * normal;
}

// Dividing by the squared length lets onNormal have any length: (2, 3, 0) on (0, 2, 0) is (0, 12,
// 0) / 4 = (0, 3, 0).
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float nn = Dot(onNormal, onNormal);
  if (nn < SCALAR_EPS) return kVectorZero;
  return onNormal * Dot(v, onNormal) / nn;
}

// A zero normal projects to zero, so v comes back unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

float Angle(const Vector3& from, const Vector3& to) {
  const float den = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (den < VEC_EPS_NORMAL_SQRT) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  const float c = Clamp(Dot(from, to) / den, -1.0f, 1.0f);
  return std::acos(c) * RAD_TO_DEG;
}

// Positive when the turn is counter-clockwise in the cross product's sense: +X to +Y about +Z is
// 90, about -Z it is -90. A zero dot product counts as positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

// NaN fails both comparisons and is returned as it is.
float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself ends the approach exactly: 5 to 10 by 2 goes 7, 9, 10. A negative
  // maxDelta never passes this test and moves away.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float sq = SqrMagnitude(d);
  // Squaring would hide a negative delta, so its sign is tested separately. The zero check covers
  // the case where both points coincide and the division below would give NaN.
  if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sq) * maxDistanceDelta;
}

float Repeat(float t, float length) {
  // A zero length would divide by zero and turn every angle helper's result into NaN.
  if (length == 0.0f) return 0.0f;
  // Floor rather than truncation wraps negative input upwards: -30 with length 360 gives -30 + 360
  // = 330. The clamp absorbs rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Shortest signed turn: 350 to 10 wraps -340 to 20, while 10 to 350 gives 340 and then -20.
// Exactly 180 stays positive.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  // Gives target as passed in, not the equivalent angle near current: 350 towards 10 by 30 returns
  // 10, but by 5 returns 355.
  if (std::fabs(d) <= maxDelta) return target;
  return current + Sign(d) * maxDelta;
}

float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude. The small fixed floor keeps two zeros equal,
  // since 0 < 0 would fail.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * SCALAR_EPS);
}

// std::nearbyint honours the current rounding mode, which the engine leaves at round-to-nearest-even.
float Round(float f) { return std::nearbyint(f); }

int RoundToInt(float f) { return SaturatingToInt(std::nearbyint(f)); }

// Rounds towards minus infinity, so -0.5 gives -1 where a plain cast would give 0.
int FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }

int CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // The overshoot guard below divides by deltaTime; a paused frame must not turn the velocity into NaN.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(1e-4f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Padé approximation of exp(-x), accurate enough for the frame steps this is used with.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limits speed by limiting the gap the spring sees: maxSpeed 10 with smoothTime 0.5 caps it at
  // 5, and clampedTarget then lies 5 from current.
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  // Uses the incoming velocity, so it must be computed before the next line overwrites it.
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = clampedTarget + (change + temp) * decay;
  // Never pass the real target: stop on it.
  if ((target - current > 0.0f) == (output > target)) {
    // Reached when output is above a target that lay above current, or at or below one that did
    // not. Clearing the velocity keeps the next call from carrying on past it.
    output = target;
    currentVelocity = 0.0f;
  }
  return output;
}

}  // namespace engine::math
