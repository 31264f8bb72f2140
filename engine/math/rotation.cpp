// Rotation helpers: quaternion equality and angles, Euler angles, look rotation, interpolation,
// and the vector helpers that turn one direction into another.
#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace engine::math {

namespace {

constexpr double PI_D = 3.14159265358979323846;
constexpr double DEG_TO_RAD_D = PI_D / 180.0;
constexpr double RAD_TO_DEG_D = 180.0 / PI_D;

// Read-back components this close below 0 (or to 360) are kept as they are rather than wrapped.
constexpr float EULER_WRAP_EPS = 0.0057296f;
// |sin(pitch)| above this is treated as looking straight up or down: yaw and roll then turn about
// the same axis and roll is folded into yaw. The matrix is built in double, so the ordinary
// extraction stays exact until the pitch is within about a thousandth of a degree of ±90.
constexpr double GIMBAL_SIN = 1.0 - 1e-10;
// Directions whose cosine is below -1 + this are treated as exactly opposite.
constexpr float OPPOSITE_COS_EPS = 1e-6f;

Quaternion AngleAxisRadians(double radians, const Vector3& unitAxis) {
  const double s = std::sin(radians * 0.5);
  return Quaternion(static_cast<float>(std::cos(radians * 0.5)), static_cast<float>(unitAxis.x * s),
                    static_cast<float>(unitAxis.y * s), static_cast<float>(unitAxis.z * s));
}

// A unit vector perpendicular to the unit vector v. Prefers the world-up direction so that
// turning a horizontal direction round by 180° is a yaw.
Vector3 AnyPerpendicular(const Vector3& v) {
  const Vector3 p = Normalize(ProjectOnPlane(kVectorUp, v));
  if (p != kVectorZero) return p;
  return Normalize(ProjectOnPlane(kVectorRight, v));
}

// Rotation whose columns are the given orthonormal basis (Shepperd's method: always divides by
// the largest of the four candidate terms).
Quaternion FromBasis(const Vector3& x, const Vector3& y, const Vector3& z) {
  const float m00 = x.x, m01 = y.x, m02 = z.x;
  const float m10 = x.y, m11 = y.y, m12 = z.y;
  const float m20 = x.z, m21 = y.z, m22 = z.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = Quaternion(0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s);
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = Quaternion((m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s);
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = Quaternion((m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s);
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = Quaternion((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s);
  }
  return Normalize(q);
}

// Normalised lerp of two rotations already in the same hemisphere.
Quaternion NlerpSameHemisphere(const Quaternion& a, const Quaternion& b, float t) {
  return Normalize(
      Quaternion(a.w + t * (b.w - a.w), a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)));
}

float WrapEulerComponent(double radians) {
  float degrees = static_cast<float>(radians * RAD_TO_DEG_D);
  if (degrees < -EULER_WRAP_EPS) {
    degrees += 360.0f;
  } else if (degrees > 360.0f - EULER_WRAP_EPS) {
    degrees -= 360.0f;
  }
  // Adding zero turns -0 into +0, so an identity reads back as (0, 0, 0).
  return degrees + 0.0f;
}

}  // namespace

bool Equal(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - QUAT_EPS; }

float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  if (d > 1.0f - QUAT_EPS) return 0.0f;
  return std::acos(d) * 2.0f * RAD_TO_DEG;
}

Quaternion Euler(const Vector3& degrees) {
  const double hx = degrees.x * DEG_TO_RAD_D * 0.5;
  const double hy = degrees.y * DEG_TO_RAD_D * 0.5;
  const double hz = degrees.z * DEG_TO_RAD_D * 0.5;
  const double cx = std::cos(hx), sx = std::sin(hx);
  const double cy = std::cos(hy), sy = std::sin(hy);
  const double cz = std::cos(hz), sz = std::sin(hz);
  // qY * qX * qZ multiplied out.
  return Quaternion(static_cast<float>(cy * cx * cz + sy * sx * sz), static_cast<float>(cy * sx * cz + sy * cx * sz),
                    static_cast<float>(sy * cx * cz - cy * sx * sz), static_cast<float>(cy * cx * sz - sy * sx * cz));
}

Vector3 EulerAngles(const Quaternion& q) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double n = x * x + y * y + z * z + w * w;
  if (!(n > 0.0)) return kVectorZero;
  // Rotation matrix entries m[row][col], scaled so that a non-unit quaternion reads as its direction.
  const double s = 2.0 / n;
  const double m00 = 1.0 - (y * y + z * z) * s;
  const double m02 = (x * z + w * y) * s;
  const double m10 = (x * y + w * z) * s;
  const double m11 = 1.0 - (x * x + z * z) * s;
  const double m12 = (y * z - w * x) * s;
  const double m20 = (x * z - w * y) * s;
  const double m22 = 1.0 - (x * x + y * y) * s;

  const double sinX = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  if (std::fabs(sinX) < GIMBAL_SIN) {
    ex = std::asin(sinX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    ex = sinX > 0.0 ? PI_D * 0.5 : -PI_D * 0.5;
    ey = std::atan2(-m20, m00);
    ez = 0.0;
  }
  return {WrapEulerComponent(ex), WrapEulerComponent(ey), WrapEulerComponent(ez)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalize(axis);
  if (n == kVectorZero) return kQuaternionIdentity;
  return AngleAxisRadians(degrees * DEG_TO_RAD_D, n);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 f = Normalize(from);
  const Vector3 t = Normalize(to);
  if (f == kVectorZero || t == kVectorZero) return kQuaternionIdentity;
  const float c = Dot(f, t);
  // Opposite directions have no unique axis; the half-way construction below would divide by zero.
  if (c < -1.0f + OPPOSITE_COS_EPS) return AngleAxisRadians(PI_D, AnyPerpendicular(f));
  const Vector3 axis = Cross(f, t);
  return Normalize(Quaternion(1.0f + c, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Normalize(forward);
  if (z == kVectorZero) return kQuaternionIdentity;
  const Vector3 x = Normalize(Cross(Normalize(up), z));
  // A zero or parallel up leaves the roll undefined: take the shortest turn from +Z instead.
  if (x == kVectorZero) return FromToRotation(kVectorForward, z);
  const Vector3 y = Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Inverse(const Quaternion& q) {
  const float n = Dot(q, q);
  if (!(n > 0.0f)) return kQuaternionIdentity;
  return Quaternion(q.w / n, -q.x / n, -q.y / n, -q.z / n);
}

Quaternion Normalize(const Quaternion& q) {
  const float m = std::sqrt(Dot(q, q));
  if (m < SCALAR_EPS) return kQuaternionIdentity;
  return Quaternion(q.w / m, q.x / m, q.y / m, q.z / m);
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  const Quaternion nb = Dot(a, b) < 0.0f ? -b : b;
  return NlerpSameHemisphere(a, nb, t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float d = Dot(a, b);
  Quaternion nb = b;
  if (d < 0.0f) {
    d = -d;
    nb = -b;
  }
  double theta;
  if (d < 0.95f) {
    theta = std::acos(static_cast<double>(d));
  } else {
    // Close rotations: nlerp is as good as slerp between the ends, but outside them it does
    // not turn by t times the angle, so extrapolation keeps the true arc.
    if (t >= 0.0f && t <= 1.0f) return NlerpSameHemisphere(a, nb, t);
    const Quaternion diff(a.w - nb.w, a.x - nb.x, a.y - nb.y, a.z - nb.z);
    const Quaternion sum(a.w + nb.w, a.x + nb.x, a.y + nb.y, a.z + nb.z);
    // Robust where acos(d) is not: d is within rounding of 1.
    theta = 2.0 *
            std::atan2(std::sqrt(static_cast<double>(Dot(diff, diff))), std::sqrt(static_cast<double>(Dot(sum, sum))));
    if (theta < 1e-9) return a;
  }
  const double sinTheta = std::sin(theta);
  const float wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
  const float wb = static_cast<float>(std::sin(t * theta) / sinTheta);
  return Quaternion(a.w * wa + nb.w * wb, a.x * wa + nb.x * wb, a.y * wa + nb.y * wb, a.z * wa + nb.z * wb);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  float t = std::min(1.0f, maxDegreesDelta / angle);
  // A negative delta turns away from `to`, but never past the rotation opposite to it.
  t = std::max(t, (angle - 180.0f) / angle);
  return SlerpUnclamped(from, to, t);
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  const float la = Magnitude(a);
  const float lb = Magnitude(b);
  if (la < VEC_EPS || lb < VEC_EPS) return LerpUnclamped(a, b, t);
  const Vector3 an = a / la;
  const Vector3 bn = b / lb;
  const float c = Dot(an, bn);
  if (c > 1.0f - VEC_EPS) return LerpUnclamped(a, b, t);
  const float length = la + (lb - la) * t;
  if (c < -1.0f + VEC_EPS) return Rotate(AngleAxisRadians(PI_D * t, AnyPerpendicular(an)), an) * length;
  const Vector3 axis = Normalize(Cross(an, bn));
  return Rotate(AngleAxisRadians(std::acos(c) * t, axis), an) * length;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float lm = Magnitude(current);
  const float rm = Magnitude(target);
  if (!(lm > VEC_EPS && rm > VEC_EPS)) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 cn = current / lm;
  const Vector3 tn = target / rm;
  const float c = Dot(cn, tn);
  if (c > 1.0f - VEC_EPS) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 rotated;
  if (c < -1.0f + VEC_EPS) {
    rotated = Rotate(AngleAxisRadians(maxRadiansDelta, AnyPerpendicular(cn)), cn);
  } else {
    const Vector3 axis = Normalize(Cross(cn, tn));
    rotated = Rotate(AngleAxisRadians(std::min(maxRadiansDelta, std::acos(c)), axis), cn);
  }
  const float length =
      rm - lm > 0.0f ? lm + std::min(rm - lm, maxMagnitudeDelta) : lm - std::min(lm - rm, maxMagnitudeDelta);
  return rotated * length;
}

}  // namespace engine::math
