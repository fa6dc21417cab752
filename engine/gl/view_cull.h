#pragma once
// Whether world bounds can show in a camera's view, with the world bend that the vertex stages
// apply: the box is carried to camera space, bent as far as its depths bend it, and tested
// against the frustum's planes. Conservative: what it keeps may still fall outside.
#include "engine/gl/mat4.h"

namespace brio::gl {

struct ViewCull {
  Mat4 view;
  float tanX = 1, tanY = 1;  // tangents of the half angles of view
  float nearPlane = 0.3f, farPlane = 1000;
  float curvatureX = 0, curvatureY = 0, bendFrom = 0;  // _CurvatureX, _CurvatureY, _Dist

  // False when lo..hi is wholly outside; otherwise true, with the box's nearest and farthest
  // depths in front of the camera.
  bool visible(Vec3 lo, Vec3 hi, float& nearest, float& farthest) const {
    Vec3 a, b;
    bounds(view, lo, hi, a, b);
    if (b.z < nearPlane || a.z > farPlane) return false;
    const float d0 = std::max(a.z - bendFrom, 0.0f), d1 = std::max(b.z - bendFrom, 0.0f);
    const float bx0 = curvatureX * d0 * d0, bx1 = curvatureX * d1 * d1;
    const float by0 = -curvatureY * d0 * d0, by1 = -curvatureY * d1 * d1;
    a.x += std::min(bx0, bx1), b.x += std::max(bx0, bx1);
    a.y += std::min(by0, by1), b.y += std::max(by0, by1);
    // Every point has z <= b.z, so the box is past a side plane when its near edge is past
    // where that plane is at the box's farthest depth.
    const float x = b.z * tanX, y = b.z * tanY;
    if (a.x > x || b.x < -x || a.y > y || b.y < -y) return false;
    nearest = a.z, farthest = b.z;
    return true;
  }
};

}  // namespace brio::gl
