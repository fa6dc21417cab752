// Bullet shapes for collider descriptions, with the object's scale baked in.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "platform/log.h"

namespace brio::bt {

namespace {
Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(float a, float b) { return a > b ? a : b; }
}  // namespace

Shape buildShape(const ColliderShape& desc, Vec3 scale, bool onBody, const std::string& where) {
  Shape out;
  Vec3 s = absolute(scale);
  switch (desc.kind) {
    case ColliderShape::Kind::Box:
      out.shape = std::make_unique<btBoxShape>(vec(desc.size.scaled(s) * 0.5f));
      break;
    case ColliderShape::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(desc.radius * largest(s.x, largest(s.y, s.z)));
      break;
    case ColliderShape::Kind::Capsule: {
      const float axisScale[3] = {s.x, s.y, s.z};
      float across = 0;
      for (int i = 0; i < 3; ++i) {
        if (i != desc.axis) across = largest(across, axisScale[i]);
      }
      float radius = desc.radius * across;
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
      for (int32_t i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
          log::error(where + ": triangle index " + std::to_string(i) + " is outside the " +
                     std::to_string(vertices.size()) + " vertices; the mesh is left out");
          return {};
        }
      }
      bool hull = desc.kind == ColliderShape::Kind::ConvexHull || onBody;
      if (hull) {
        if (vertices.size() < 4) {
          log::error(where + ": a convex mesh needs at least 4 vertices; the mesh is left out");
          return {};
        }
        auto shape = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : vertices) shape->addPoint(vec(v.scaled(s)), false);
        shape->recalcLocalAabb();
        out.shape = std::move(shape);
        break;
      }
      if (triangles.empty()) {
        log::error(where + ": the mesh has no triangles; it is left out");
        return {};
      }
      for (const Vec3& v : vertices) {
        Vec3 p = v.scaled(s);
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
      }
      out.indices.assign(triangles.begin(), triangles.end());
      out.mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
      break;
    }
  }
  return out;
}

}  // namespace brio::bt
