/*
 * Builds quaternions from Euler angles, an axis or a viewing direction, reads Euler angles back,
 * and measures or blends between rotations. Angles come in and go out in degrees, with half angles
 * in radians used inside. The Y * X * Z product in fromEuler and the matrix read by euler describe
 * the same order, so the two must change together. The blends treat q and -q as one rotation, and
 * slerp hands nearly equal rotations to nlerp.
 */
#include "platform/math.h"

#include <algorithm>

namespace brio {

Quat Quat::fromEuler(Vec3 e) {
  auto axis = [](float degrees, float ax, float ay, float az) {
    double h = degrees * (kDegToRad * 0.5);
    float s = static_cast<float>(std::sin(h));
    return Quat{ax * s, ay * s, az * s, static_cast<float>(std::cos(h))};
  };
  // Parent-fixed Z, X, Y: the last applied stands leftmost.
  return axis(e.y, 0, 1, 0) * axis(e.x, 1, 0, 0) * axis(e.z, 0, 0, 1);
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  double h = degrees * (kDegToRad * 0.5);
  float s = static_cast<float>(std::sin(h));
  return Quat{n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(h))};
}

Quat Quat::normalized() const {
  float l = std::sqrt(dot(*this));
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::euler() const {
  // Read the rotation matrix R = Ry * Rx * Rz in double to keep the round trip tight.
  double qx = x, qy = y, qz = z, qw = w;
  // Dividing by the squared length lets an unnormalised quaternion give a true rotation matrix; an
  // all-zero one gives the identity.
  double n = qx * qx + qy * qy + qz * qz + qw * qw;
  double s = n > 0 ? 2.0 / n : 0.0;
  double r00 = 1 - s * (qy * qy + qz * qz);
  double r02 = s * (qx * qz + qy * qw);
  double r10 = s * (qx * qy + qz * qw);
  double r11 = 1 - s * (qx * qx + qz * qz);
  double r12 = s * (qy * qz - qx * qw);
  double r20 = s * (qx * qz - qy * qw);
  double r22 = 1 - s * (qx * qx + qy * qy);

  // Rounding can push the sine just past 1, where asin would return NaN.
  double sinPitch = std::clamp(-r12, -1.0, 1.0);
  double pitch = std::asin(sinPitch);
  double yaw, roll;
  if (std::fabs(sinPitch) < 0.9999999) {
    yaw = std::atan2(r02, r22);
    roll = std::atan2(r10, r11);
  } else {
    // Looking straight up or down: roll folds into yaw.
    yaw = std::atan2(-r20, r00);
    roll = 0;
  }
  auto wrap = [](double radians) {
    double d = radians * (180.0 / 3.14159265358979323846);
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative angle plus 360 can round to 360.0f as a float, which would break the
    // half-open range.
    return f >= 360.0f ? 0.0f : f;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() == 0) return identity();
  Vec3 r = up.cross(f).normalized();
  // An `up` parallel to `forward` gives no right vector, so world up is tried, then +X when
  // looking straight up or down.
  if (r.sqrLength() == 0) r = Vec3::up().cross(f).normalized();
  if (r.sqrLength() == 0) r = Vec3::right();
  Vec3 u = f.cross(r);
  // Columns of the rotation matrix are r, u, f.
  double m00 = r.x, m01 = u.x, m02 = f.x;
  double m10 = r.y, m11 = u.y, m12 = f.y;
  double m20 = r.z, m21 = u.z, m22 = f.z;
  double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  // Each branch divides by the largest quaternion component, keeping s away from zero. A half turn
  // about Y has trace -1 and m11 = 1, so s = 4, qy = 1 and qw = 0.
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quat{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)}
      .normalized();
}

float angleBetween(Quat a, Quat b) {
  float d = std::min(std::fabs(a.normalized().dot(b.normalized())), 1.0f);
  // Angles under about 0.16 degrees read as exactly 0, as acos is too coarse near 1.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat nlerp(Quat a, Quat b, float t) {
  t = mathf::clamp01(t);
  if (a.dot(b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
}

Quat slerp(Quat a, Quat b, float t) {
  t = mathf::clamp01(t);
  float d = a.dot(b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below roughly 3.6 degrees apart, sin(theta) nears zero and the weights below would lose
  // precision. Inputs must be unit length, since d serves as a cosine.
  if (d > 0.9995f) return nlerp(a, b, t);
  float theta = std::acos(d);
  float sa = std::sin((1 - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

}  // namespace brio
