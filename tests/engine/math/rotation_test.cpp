/*
 * Checks rotations built from Euler angles, axes and directions, and the ways to step and
 * interpolate between them, for quaternions and for plain vectors. Since q and -q turn vectors the
 * same way, results are mostly compared by what they do to a vector (Near) or without regard to
 * sign (SameRotation). Equal does respect the sign, so it asks for more. Exact comparison is kept
 * for fallback values and for arriving on the target. Quaternion functions take degrees here,
 * while the vector RotateTowards takes its turn limit in radians.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"

namespace engine::math {
namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  // A NaN distance fails this comparison, so a broken result is reported as a failure.
  if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation, either sign.
::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // accepts a difference of about half a degree. Inputs of another length would shift that limit.
  if (std::fabs(Dot(actual, expected)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(w " << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") expected (w " << expected.w << ", " << expected.x << ", " << expected.y
                                       << ", " << expected.z << ")";
}

TEST(Euler, TurnsVectorsTheLeftHandedWay) {
  struct Case {
    Vector3 euler, in, out;
  };
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
  const Case cases[] = {
      {{0, 90, 0}, kVectorForward, kVectorRight},  // yaw right
      {{0, -90, 0}, kVectorForward, -kVectorRight},
      {{0, 30, 0}, kVectorForward, {s30, 0, c30}},  // yaw a: (sin a, 0, cos a)
      {{90, 0, 0}, kVectorForward, -kVectorUp},     // pitch down
      {{-90, 0, 0}, kVectorForward, kVectorUp},
      {{0, 0, 90}, kVectorRight, kVectorUp},
      // Z first, then X, then Y: the roll moves up to -X, then the yaw takes -X to +Z.
      {{0, 90, 90}, kVectorUp, kVectorForward},
      // X first, then Y: forward pitches down to -Y, which the yaw leaves alone.
      {{90, 90, 0}, kVectorForward, -kVectorUp},
  };
  // Rows with two angles pin down the order. For (90, 90, 0), yaw first would take forward to +X,
  // which the pitch about X leaves alone, and the result would be +X instead of -Y.
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Rotate(Euler(c.euler), c.in), c.out))
        << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
  }
}

TEST(Euler, EqualsTheProductYawTimesPitchTimesRoll) {
  // Some angles lie outside one turn on purpose. 400 degrees is the same yaw as 40 but has the
  // opposite quaternion sign, which SameRotation ignores.
  const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {89, -30, 120}, {200, 400, -75}};
  for (const Vector3& e : angles) {
    const Quaternion product =
        AngleAxis(e.y, kVectorUp) * AngleAxis(e.x, kVectorRight) * AngleAxis(e.z, kVectorForward);
    EXPECT_TRUE(SameRotation(Euler(e), product)) << e.x << ", " << e.y << ", " << e.z;
  }
  // A quaternion stores the half angle, so a 90 degree yaw has w = cos 45 and y = sin 45, both
  // sqrt(0.5). The unused axes must be exactly zero.
  const Quaternion yaw = Euler(0, 90, 0);
  EXPECT_NEAR(yaw.w, std::sqrt(0.5f), 1e-7f);
  EXPECT_NEAR(yaw.y, std::sqrt(0.5f), 1e-7f);
  EXPECT_EQ(yaw.x, 0.0f);
  EXPECT_EQ(yaw.z, 0.0f);
}

TEST(EulerAngles, ReadsBackInZeroTo360WithTheWrapRule) {
  struct Case {
    Vector3 written, read;
  };
  // A pitch of 100 goes over the top, which is the same as a pitch of 80 with yaw and roll turned
  // by 180. At a pitch of 90 the roll is subtracted from the yaw, 30 - 20 = 10; at -90 it is
  // added, 30 + 20 = 50.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{10, 370, -10}, {10, 10, 350}},
      {{100, 0, 0}, {80, 180, 180}},  // pitch reads back in [-90, 90]
      {{45, 180, 0}, {45, 180, 0}},
      {{89.9f, 30, 20}, {89.9f, 30, 20}},
      // Looking straight up or down, the roll is folded into the yaw.
      {{90, 30, 0}, {90, 30, 0}},
      {{-90, 30, 0}, {270, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      // Just below zero stays negative; further below wraps.
      {{0, 0, -0.001f}, {0, 0, -0.001f}},
      {{0, 0, -0.01f}, {0, 0, 359.99f}},
  };
  for (const Case& c : cases) {
    const Vector3 read = EulerAngles(Euler(c.written));
    EXPECT_TRUE(Near(read, c.read, 2e-3f))
        << "written (" << c.written.x << ", " << c.written.y << ", " << c.written.z << ")";
    // Even where the angles read back differ from those written, they must describe the same
    // rotation.
    EXPECT_TRUE(SameRotation(Euler(read), Euler(c.written)));
  }
  // A non-unit quaternion reads as the rotation it points at.
  EXPECT_TRUE(Near(EulerAngles(Euler(30, 45, 60) * 3.0f), Vector3{30, 45, 60}, 2e-3f));
  // A zero quaternion points at no rotation, so it reads as zero angles rather than NaN.
  EXPECT_EQ(EulerAngles(Quaternion(0, 0, 0, 0)), kVectorZero);
}

TEST(RotationEquality, IsSignSensitiveButTheAngleIsNot) {
  const Quaternion q = Euler(10, 20, 30);
  EXPECT_TRUE(Equal(q, q));
  EXPECT_FALSE(Equal(q, -q));
  // The dot product of q and -q is -1; the angle goes by its size alone, so it is exactly 0.
  EXPECT_EQ(Angle(q, -q), 0.0f);

  // cos(0.05°) = 0.99999962 clears 1 - 1e-6; cos(0.1°) = 0.99999848 does not.
  EXPECT_TRUE(Equal(kQuaternionIdentity, AngleAxis(0.1f, kVectorUp)));
  // Within the same threshold the angle is reported as exactly 0, so a turn of 0.1 degrees reads
  // as no turn, while 0.2 is still measured.
  EXPECT_EQ(Angle(kQuaternionIdentity, AngleAxis(0.1f, kVectorUp)), 0.0f);
  EXPECT_FALSE(Equal(kQuaternionIdentity, AngleAxis(0.2f, kVectorUp)));
  EXPECT_GT(Angle(kQuaternionIdentity, AngleAxis(0.2f, kVectorUp)), 0.1f);

  EXPECT_NEAR(Angle(kQuaternionIdentity, Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(kQuaternionIdentity, AngleAxis(180, kVectorUp)), 180.0f, 1e-3f);
  // Yaws of 350 and 10 are 20 degrees apart across the wrap, not 340.
  EXPECT_NEAR(Angle(Euler(0, 350, 0), Euler(0, 10, 0)), 20.0f, 1e-2f);
}

TEST(LookRotation, PointsForwardWithUpKeptUpright) {
  // Equal also requires the quaternion to have the same sign as the Euler one. For the half turn
  // below either sign is accepted.
  EXPECT_TRUE(Equal(LookRotation(kVectorRight), Euler(0, 90, 0)));
  EXPECT_TRUE(Equal(LookRotation(kVectorForward), kQuaternionIdentity));
  EXPECT_TRUE(SameRotation(LookRotation(-kVectorForward), Euler(0, 180, 0)));
  // A zero direction cannot be looked along, so the identity is returned.
  EXPECT_EQ(LookRotation(kVectorZero), kQuaternionIdentity);

  const Vector3 forwards[] = {{1, 2, 3}, {-1, 0, -1}, {0, -0.2f, 1}, {5, -5, 0.1f}};
  // None of these directions is vertical, so the default up vector settles the roll for each of
  // them.
  for (const Vector3& f : forwards) {
    const Quaternion q = LookRotation(f);
    EXPECT_TRUE(Near(Rotate(q, kVectorForward), Normalize(f))) << f.x << ", " << f.y << ", " << f.z;
    EXPECT_NEAR(Rotate(q, kVectorRight).y, 0.0f, 1e-5f);  // no roll
    // A level right axis would also fit an upside-down view; the positive y of up rules that out.
    EXPECT_GT(Rotate(q, kVectorUp).y, 0.0f);
  }
  // A custom up rolls the view.
  EXPECT_TRUE(Near(Rotate(LookRotation(kVectorForward, kVectorRight), kVectorUp), kVectorRight));
  // Up parallel to forward, or zero: the shortest turn from +Z.
  EXPECT_TRUE(SameRotation(LookRotation(kVectorUp), Euler(-90, 0, 0)));
  EXPECT_TRUE(SameRotation(LookRotation(kVectorRight, kVectorZero), Euler(0, 90, 0)));
}

TEST(FromToRotation, TurnsOneDirectionOntoTheOther) {
  struct Case {
    Vector3 from, to;
  };
  // The opposite pairs have a zero cross product, so the turning axis has to be chosen another
  // way. The other rows include vectors that are not unit length, which is why both sides are
  // normalized before comparing.
  const Case cases[] = {{kVectorForward, kVectorRight},
                        {{1, 2, 3}, {-3, 0.5f, 2}},
                        {kVectorForward, -kVectorForward},
                        {kVectorUp, -kVectorUp},
                        {{2, 0, 0}, {0, 0, 7}}};
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Rotate(FromToRotation(c.from, c.to), Normalize(c.from)), Normalize(c.to)))
        << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x << "," << c.to.y << "," << c.to.z;
  }
  // Turning a horizontal direction round is a yaw: up stays up.
  EXPECT_TRUE(Near(Rotate(FromToRotation(kVectorForward, -kVectorForward), kVectorUp), kVectorUp));
  // Without a direction or an axis there is no turn to build, so both functions fall back to the
  // identity.
  EXPECT_EQ(FromToRotation(kVectorZero, kVectorUp), kQuaternionIdentity);
  EXPECT_EQ(AngleAxis(90, kVectorZero), kQuaternionIdentity);
}

TEST(RotateTowards, TurnsByAtMostTheDeltaAndStopsOnTheTarget) {
  const Quaternion to = Euler(0, 90, 0);
  const Quaternion step = RotateTowards(kQuaternionIdentity, to, 30);
  // 30 degrees from the start and 60 from the target add up to the full 90, so the step lies on
  // the direct arc.
  EXPECT_NEAR(Angle(kQuaternionIdentity, step), 30.0f, 0.05f);
  EXPECT_NEAR(Angle(step, to), 60.0f, 0.05f);
  EXPECT_LE(Angle(kQuaternionIdentity, RotateTowards(kQuaternionIdentity, Euler(0, 20, 0), 5)), 5.0f + 1e-3f);
  // A delta that reaches the target must return the target itself, bit for bit, so that callers
  // can test for arrival.
  EXPECT_EQ(RotateTowards(kQuaternionIdentity, to, 90), to);
  EXPECT_EQ(RotateTowards(kQuaternionIdentity, to, 1000), to);
  EXPECT_EQ(RotateTowards(to, to, 0), to);
  EXPECT_TRUE(Equal(RotateTowards(kQuaternionIdentity, to, 0), kQuaternionIdentity));

  // Negative deltas turn away, at most to the opposite rotation.
  EXPECT_TRUE(SameRotation(RotateTowards(kQuaternionIdentity, to, -30), Euler(0, -30, 0)));
  // The target is at a yaw of 10, so its opposite lies at 10 - 180 = -170. The turn away ends
  // there, however large the negative delta is.
  const Quaternion away = RotateTowards(kQuaternionIdentity, Euler(0, 10, 0), -1000);
  EXPECT_NEAR(Angle(away, Euler(0, 10, 0)), 180.0f, 0.05f);
  EXPECT_TRUE(SameRotation(away, Euler(0, -170, 0)));
}

TEST(Slerp, InterpolatesAlongTheShortArc) {
  const Quaternion to = Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, to, 0.5f), Euler(0, 45, 0)));
  // -to is the same rotation as to, but blending towards it without flipping the sign would take
  // the long way and end halfway at a yaw of -135.
  EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, -to, 0.5f), Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, to, 2.0f), to));
  EXPECT_TRUE(SameRotation(Lerp(kQuaternionIdentity, to, 0.5f), Euler(0, 45, 0)));
  // t = -1 is clamped to 0, so the start comes back even with a negated target.
  EXPECT_TRUE(SameRotation(Lerp(kQuaternionIdentity, -to, -1.0f), kQuaternionIdentity));
  // The dot product with itself is the squared length. A plain blend at 0.3 would have about 0.88,
  // so the result has to be normalized again.
  EXPECT_NEAR(Dot(Lerp(kQuaternionIdentity, to, 0.3f), Lerp(kQuaternionIdentity, to, 0.3f)), 1.0f, 1e-6f);

  // Extrapolation follows the arc for wide and for close rotations.
  EXPECT_TRUE(SameRotation(SlerpUnclamped(kQuaternionIdentity, Euler(0, 60, 0), 1.5f), Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(SlerpUnclamped(kQuaternionIdentity, Euler(0, 10, 0), 3.0f), Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(SlerpUnclamped(kQuaternionIdentity, Euler(0, 10, 0), -2.0f), Euler(0, -20, 0)));
}

TEST(QuaternionHelpers, InverseAndNormalizeHandleZero) {
  const Quaternion q = Euler(10, 20, 30);
  EXPECT_TRUE(Equal(q * Inverse(q), kQuaternionIdentity));
  EXPECT_TRUE(Equal(Inverse(q * 2.0f) * (q * 2.0f), kQuaternionIdentity));
  // A zero quaternion has no inverse and no direction; the identity avoids a division by zero.
  EXPECT_EQ(Inverse(Quaternion(0, 0, 0, 0)), kQuaternionIdentity);
  EXPECT_EQ(Normalize(Quaternion(0, 0, 0, 0)), kQuaternionIdentity);
  EXPECT_TRUE(Equal(Normalize(q * 5.0f), q));

  // (a * b) * v == a * (b * v): b is applied first.
  const Quaternion a = Euler(0, 90, 0);
  const Quaternion b = Euler(90, 0, 0);
  const Vector3 v{1, 2, 3};
  EXPECT_TRUE(Near(Rotate(a * b, v), Rotate(a, Rotate(b, v))));
  EXPECT_TRUE(Near(Rotate(a * b, kVectorForward), -kVectorUp));
  // In the other order the yaw comes first and takes forward to +X, the pitch axis, so the pitch
  // changes nothing.
  EXPECT_TRUE(Near(Rotate(b * a, kVectorForward), kVectorRight));
}

TEST(VectorSlerp, InterpolatesDirectionByAngleAndLengthLinearly) {
  const float h = std::sqrt(0.5f);
  EXPECT_TRUE(Near(Slerp(kVectorRight, kVectorForward, 0.5f), Vector3{h, 0, h}));
  // Direction and length are blended apart: lengths 2 and 4 meet at 3, while the direction is
  // halfway round.
  EXPECT_TRUE(Near(Slerp(kVectorRight * 2.0f, kVectorForward * 4.0f, 0.5f), Vector3{h, 0, h} * 3.0f));
  EXPECT_TRUE(Near(Slerp(kVectorRight, kVectorForward, 7.0f), kVectorForward));
  // Opposite directions pass through a perpendicular one, at unit length.
  const Vector3 mid = Slerp(kVectorRight, -kVectorRight, 0.5f);
  EXPECT_NEAR(Magnitude(mid), 1.0f, 1e-5f);
  EXPECT_NEAR(Dot(mid, kVectorRight), 0.0f, 1e-5f);
  // A zero vector has no direction to turn from, so this is a straight blend: a quarter of up.
  EXPECT_TRUE(Near(Slerp(kVectorZero, kVectorUp, 0.25f), Vector3{0, 0.25f, 0}));
}

TEST(VectorRotateTowards, LimitsTheTurnAndTheLengthChange) {
  const float h = std::sqrt(0.5f);
  // The third argument limits the turn in radians and the fourth limits the change of length. A
  // length limit of 0 keeps the length at 1.
  EXPECT_TRUE(Near(RotateTowards(kVectorForward, kVectorRight, PI / 4, 0), Vector3{h, 0, h}));
  // Ten radians cover the whole turn, but the length may grow by 1 only, from 1 to 2 and not to 3.
  EXPECT_TRUE(Near(RotateTowards(kVectorForward, kVectorRight * 3.0f, 10.0f, 1.0f), kVectorRight * 2.0f));
  EXPECT_TRUE(Near(RotateTowards(kVectorForward * 3.0f, kVectorForward, 1.0f, 0.5f), kVectorForward * 2.5f));
  // Opposite vectors leave the plane of the turn open, so only the angle and the length of the
  // result are checked.
  const Vector3 turned = RotateTowards(kVectorForward, -kVectorForward, PI / 2, 0);
  EXPECT_NEAR(Dot(turned, kVectorForward), 0.0f, 1e-5f);
  EXPECT_NEAR(Magnitude(turned), 1.0f, 1e-5f);
  EXPECT_TRUE(Near(RotateTowards(kVectorZero, kVectorUp * 2.0f, 1.0f, 0.5f), kVectorUp * 0.5f));
}

}  // namespace
}  // namespace engine::math
