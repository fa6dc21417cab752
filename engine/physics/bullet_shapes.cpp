// Bullet shapes for collider descriptions, with the object's scale baked in.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "platform/log.h"

namespace brio::bt {

namespace {
// Sizes use the magnitude of the scale, so a mirrored object with scale -2 gets the same positive
// extents as one with 2.
Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(float a, float b) { return a > b ? a : b; }

// Bullet's vertex array keeps pointers into the data it is given, so the copies live in the Shape
// beside it and must not be resized afterwards. Moving the Shape is fine, as moved vectors keep
// their buffers.
void meshShape(Shape& out, const std::vector<Vec3>& vertices, const std::vector<int32_t>& triangles) {
  for (const Vec3& p : vertices) out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
  out.indices.assign(triangles.begin(), triangles.end());
  out.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  // The constructor builds the tree from the triangles at once, so the arrays must be filled
  // before this line.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

// Short rays (wheels) miss large convex boxes in Bullet's convex casts, whichever caster is
// chosen; against triangles they are exact. So a static box is its twelve triangles.
void boxAsTriangles(Shape& out, Vec3 half) {
  std::vector<Vec3> v;
  // The three low bits of i choose the signs of x, y and z: corner 5 (bits 0 and 2) is (+x, -y,
  // +z). The face table relies on this numbering; its first six indices use corners 0 to 3, the -z
  // side.
  for (int i = 0; i < 8; ++i) {
    v.push_back({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
  }
  static const std::vector<int32_t> faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                             2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  meshShape(out, v, faces);
}
}  // namespace

// An empty Shape is the failure result, and makeObject then creates no object for it. The
// collider's center is not applied here; it goes into the pose instead.
Shape buildShape(const ColliderShape& desc, Vec3 scale, bool onBody, bool trigger, const std::string& where) {
  Shape out;
  Vec3 s = absolute(scale);
  switch (desc.kind) {
    case ColliderShape::Kind::Box:
      // A trigger stays solid inside: a hollow one would report leaving once wholly entered.
      if (onBody || trigger) {
        out.shape = std::make_unique<btBoxShape>(vec(desc.size.scaled(s) * 0.5f));
      } else {
        boxAsTriangles(out, desc.size.scaled(s) * 0.5f);
      }
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1, 3, 2)
      // becomes 1.5.
      out.shape = std::make_unique<btSphereShape>(desc.radius * largest(s.x, largest(s.y, s.z)));
      break;
    case ColliderShape::Kind::Capsule: {
      const float axisScale[3] = {s.x, s.y, s.z};
      float across = 0;
      for (int i = 0; i < 3; ++i) {
        if (i != desc.axis) across = largest(across, axisScale[i]);
      }
      float radius = desc.radius * across;
      // Bullet's capsule height leaves out the round ends. Height 2 and radius 0.5 along Y under
      // scale (1, 2, 1) give a radius of 0.5 and a straight part of 4 - 1 = 3. A height below the
      // diameter gives 0, a plain ball.
      float straight = std::max(0.0f, desc.height * axisScale[desc.axis] - 2 * radius);
      if (desc.axis == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
      } else if (desc.axis == 2) {
        out.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
      } else {
        out.shape = std::make_unique<btCapsuleShape>(radius, straight);
      }
      break;
    }
    case ColliderShape::Kind::ConvexHull:
    case ColliderShape::Kind::TriangleMesh: {
      const auto& vertices = *desc.vertices;
      const auto& triangles = *desc.triangles;
      // Bullet follows indices without checking them, so one bad index rejects the whole mesh,
      // even for a hull, which uses only the points.
      for (int32_t i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
          log::error(where + ": triangle index " + std::to_string(i) + " is outside the " +
                     std::to_string(vertices.size()) + " vertices; the mesh is left out");
          return {};
        }
      }
      // Bullet's triangle mesh shape is for objects that don't move, so on a body a mesh becomes
      // its hull and its hollows are filled.
      bool hull = desc.kind == ColliderShape::Kind::ConvexHull || onBody;
      if (hull) {
        if (vertices.size() < 4) {
          log::error(where + ": a convex mesh needs at least 4 vertices; the mesh is left out");
          return {};
        }
        auto shape = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : vertices) shape->addPoint(vec(v.scaled(s)), false);
        // A hull's margin lies outside its points; keep it thin so it rests where it is drawn.
        shape->setMargin(0.005f);
        // Adding points with false put off the bounds update; it runs once here, after setMargin,
        // because the bounds include the margin.
        shape->recalcLocalAabb();
        out.shape = std::move(shape);
        break;
      }
      if (triangles.empty()) {
        log::error(where + ": the mesh has no triangles; it is left out");
        return {};
      }
      std::vector<Vec3> scaled;
      for (const Vec3& v : vertices) scaled.push_back(v.scaled(s));
      meshShape(out, scaled, triangles);
      break;
    }
  }
  return out;
}

}  // namespace brio::bt
