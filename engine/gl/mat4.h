#pragma once
// Column-major 4x4 matrices for the GL renderer. World and camera space stay left-handed
// (+Z forward); perspective() is where that meets OpenGL's clip space.
#include <cmath>

#include "platform/math.h"

namespace brio::gl {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
        r.at(i, j) = s;
      }
    }
    return r;
  }

  static Mat4 rotation(Quat q) {
    Mat4 r;
    Vec3 x = q * Vec3::right(), y = q * Vec3::up(), z = q * Vec3::forward();
    const Vec3 cols[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
      r.at(0, c) = cols[c].x;
      r.at(1, c) = cols[c].y;
      r.at(2, c) = cols[c].z;
    }
    return r;
  }

  static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
      r.at(row, 0) *= s.x;
      r.at(row, 1) *= s.y;
      r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }

  // World to camera space: the inverse of the camera's rigid pose.
  static Mat4 view(Vec3 position, Quat rotation) {
    Quat inv = rotation.inverse();
    Vec3 t = inv * (-position);
    Mat4 r = Mat4::rotation(inv);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }

  // Camera space with +Z forward to OpenGL clip space: depth z in [near, far] maps to [-1, 1].
  static Mat4 perspective(float fovYDegrees, float aspect, float near, float far) {
    Mat4 r;
    float f = 1.0f / std::tan(fovYDegrees * kDegToRad / 2);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (far + near) / (far - near);
    r.at(2, 3) = -2 * far * near / (far - near);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
  }
};

// The 3x3 normal matrix of a pose: rotation × inverse scale, column-major.
inline void normalMatrix(Quat q, Vec3 s, float out[9]) {
  Vec3 inv{s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
  const Vec3 cols[3] = {q * Vec3::right() * inv.x, q * Vec3::up() * inv.y, q * Vec3::forward() * inv.z};
  for (int c = 0; c < 3; ++c) {
    out[c * 3] = cols[c].x;
    out[c * 3 + 1] = cols[c].y;
    out[c * 3 + 2] = cols[c].z;
  }
}

// The world bounds of the box lo..hi carried by the affine `m`.
inline void bounds(const Mat4& m, Vec3 lo, Vec3 hi, Vec3& outLo, Vec3& outHi) {
  float l[3], h[3];
  const float in[2][3] = {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
  for (int r = 0; r < 3; ++r) {
    l[r] = h[r] = m.at(r, 3);
    for (int c = 0; c < 3; ++c) {
      float a = m.at(r, c) * in[0][c], b = m.at(r, c) * in[1][c];
      l[r] += a < b ? a : b;
      h[r] += a < b ? b : a;
    }
  }
  outLo = {l[0], l[1], l[2]};
  outHi = {h[0], h[1], h[2]};
}

}  // namespace brio::gl
