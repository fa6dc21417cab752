/*
 * Generates triangle meshes for the built-in shapes, for tubes along paths, for turned profiles
 * and for track pieces. Curved surfaces come from a shared grid that asks a callback for a
 * position and normal at each (u, v); flat faces come from quads and discs. All of them append to
 * the mesh through the same vertex and triangle helpers, and the normals given there decide which
 * way a face points. So a wrong normal flips the face as well as its lighting.
 */
#include <algorithm>
#include <cmath>

#include "platform/rendering.h"

namespace brio::meshes {

namespace {
// Keeps the three arrays the same length, so one index serves them all.
uint32_t vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Orders each triangle so that its winding agrees with its vertices' normals: generators then
// need not track winding themselves.
void triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  // The corners (0,0,0), (1,0,0), (0,0,1) give a cross product of (0,-1,0); with normals pointing
  // up the dot product is negative, and b and c are swapped.
  Vec3 face = (m.positions[b] - m.positions[a]).cross(m.positions[c] - m.positions[a]);
  Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
  if (face.dot(n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must go round the outline in order, either way round, since the cut runs from a to
// c.
void quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  triangle(m, a, b, c);
  triangle(m, a, c, d);
}

// A grid of (rows + 1) x (cols + 1) vertices from `at(u, v)`, u and v in [0, 1].
template <class At>
void grid(Mesh& m, int rows, int cols, At at) {
  // Offsets the indices, so a grid can be added to a mesh that already has vertices.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      // Both counts must be at least 1, or this divides by zero. On a closed shape the last column
      // repeats the first one's positions with u at 1, which keeps the texture from running
      // backwards across the seam.
      float u = static_cast<float>(c) / static_cast<float>(cols), v = static_cast<float>(r) / static_cast<float>(rows);
      auto [p, n] = at(u, v);
      vertex(m, p, n, {u, v});
    }
  }
  auto idx = [&](int r, int c) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Rows that meet in a pole would give degenerate triangles.
      Vec3 a = m.positions[idx(r, c)], b = m.positions[idx(r, c + 1)], d = m.positions[idx(r + 1, c)];
      Vec3 e = m.positions[idx(r + 1, c + 1)];
      // Each of the cell's two triangles owns one row edge, a-b here and d-e below, and is dropped
      // when that edge has shrunk to a point.
      if ((b - a).sqrLength() > 1e-12f) triangle(m, idx(r, c), idx(r, c + 1), idx(r + 1, c + 1));
      if ((e - d).sqrLength() > 1e-12f) triangle(m, idx(r, c), idx(r + 1, c + 1), idx(r + 1, c));
    }
  }
}

// A fan round the centre. The rim's last vertex repeats its first, so every triangle can simply
// use the two newest.
void disc(Mesh& m, float radius, float y, Vec3 normal, int segments) {
  uint32_t centre = vertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    uint32_t v = vertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, normal,
                        {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    if (i > 0) triangle(m, centre, v - 1, v);
  }
}
}  // namespace

// Each face gets four vertices of its own, 24 in all, so that normals stay flat and edges sharp.
Mesh box(Vec3 size) {
  Mesh m;
  Vec3 h = size * 0.5f;
  const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  for (int a = 0; a < 3; ++a) {
    Vec3 n = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
    for (float s : {1.0f, -1.0f}) {
      Vec3 normal = n * s;
      auto corner = [&](float cu, float cv) {
        // For a size of (2, 4, 6) h is (1, 2, 3), so the face towards +x has its corners at (1,
        // ±2, ±3).
        Vec3 p = normal.scaled(h) + u.scaled(h) * cu + v.scaled(h) * cv;
        return vertex(m, p, normal, {(cu + 1) / 2, (cv + 1) / 2});
      };
      quad(m, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
  }
  return m;
}

Mesh sphere(float radius, int segments) {
  Mesh m;
  grid(m, segments / 2, segments, [&](float u, float v) {
    // Latitude runs from -90 to 90 degrees as v goes from 0 to 1, so the first and last rows are
    // the poles, where grid drops the empty triangles.
    float lon = 2 * kPi * u, lat = kPi * (v - 0.5f);
    Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    return std::pair{n * radius, n};
  });
  return m;
}

Mesh cylinder(float radius, float height, int segments) {
  Mesh m;
  float h = height / 2;
  grid(m, 1, segments, [&](float u, float v) {
    float a = 2 * kPi * u;
    Vec3 n{std::cos(a), 0, std::sin(a)};
    return std::pair{Vec3{n.x * radius, -h + v * height, n.z * radius}, n};
  });
  // The lids have their own rim vertices, as the side's normals point outwards and would round off
  // the edge.
  disc(m, radius, h, Vec3::up(), segments);
  disc(m, radius, -h, -Vec3::up(), segments);
  return m;
}

Mesh capsule(float radius, float height, int segments) {
  Mesh m;
  // The height includes both caps: radius 1 and height 5 leave 1.5 either side of the middle. A
  // height below the diameter gives 0, and the shape is a sphere.
  float half = std::max(0.0f, height / 2 - radius);
  int rows = segments / 2 + 1;  // one extra row: the straight middle
  grid(m, rows, segments, [&](float u, float v) {
    float lon = 2 * kPi * u;
    // Rows 0..rows/2 make the lower cap, the rest the upper; the middle row spans the side.
    float r = std::round(v * static_cast<float>(rows));
    int half_rows = rows / 2;
    float lat = r <= static_cast<float>(half_rows) ? kPi / 2 * (r / static_cast<float>(half_rows) - 1)
                                                   : kPi / 2 * ((r - 1) / static_cast<float>(half_rows) - 1);
    float offset = r <= static_cast<float>(half_rows) ? -half : half;
    Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    return std::pair{n * radius + Vec3{0, offset, 0}, n};
  });
  return m;
}

Mesh plane(Vec2 size) {
  Mesh m;
  float hx = size.x / 2, hz = size.y / 2;
  Vec3 up = Vec3::up();
  quad(m, vertex(m, {-hx, 0, -hz}, up, {0, 0}), vertex(m, {hx, 0, -hz}, up, {1, 0}), vertex(m, {hx, 0, hz}, up, {1, 1}),
       vertex(m, {-hx, 0, hz}, up, {0, 1}));
  return m;
}

// The radius reaches to the middle of the tube, not to the outer edge. Columns go round the ring
// and rows round the tube.
Mesh torus(float radius, float tube, int rings, int sides) {
  Mesh m;
  grid(m, sides, rings, [&](float u, float v) {
    float a = 2 * kPi * u, b = 2 * kPi * v;
    Vec3 centre{radius * std::cos(a), 0, radius * std::sin(a)};
    Vec3 n{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
    return std::pair{centre + n * tube, n};
  });
  return m;
}

Mesh primitive(PrimitiveType type, Vec3 size, int segments) {
  // Only the sphere, cylinder and capsule use this count; the torus keeps its own defaults.
  const int round = segments > 0 ? std::clamp(segments, 4, 64) : 24;
  switch (type) {
    case PrimitiveType::None: return {};
    case PrimitiveType::Box: return box(size);
    case PrimitiveType::Sphere: return sphere(size.x / 2, round);
    case PrimitiveType::Cylinder: return cylinder(size.x / 2, size.y, round);
    case PrimitiveType::Capsule: return capsule(size.x / 2, size.y, round);
    case PrimitiveType::Plane: return plane({size.x, size.z});
    // Here size.x is the full outer diameter and size.y the thickness: 5 and 1 give a ring radius
    // of 2 and a tube radius of 0.5, which reach 2.5 together.
    case PrimitiveType::Torus: return torus((size.x - size.y) / 2, size.y / 2);
    case PrimitiveType::Tube:
    // These need paths or a profile, which are not passed here; MeshRenderer::mesh calls their
    // generators directly.
    case PrimitiveType::Lathe: return {};
  }
  return {};
}

Mesh tube(const std::vector<std::vector<Vec3>>& paths, float radius, int segments) {
  Mesh m;
  segments = std::clamp(segments, 4, 64);
  for (const std::vector<Vec3>& path : paths) {
    if (path.size() < 2) continue;
    const size_t n = path.size();
    // The direction at a point is the mean of the segments on either side, and at an end that of
    // its one segment. Where the path turns straight back the two cancel, and the outgoing one is
    // used.
    auto along = [&](size_t i) {
      Vec3 in = i > 0 ? (path[i] - path[i - 1]).normalized() : Vec3{};
      Vec3 out = i + 1 < n ? (path[i + 1] - path[i]).normalized() : Vec3{};
      Vec3 t = in + out;
      return t.sqrLength() > 1e-12f ? t.normalized() : (out.sqrLength() > 0 ? out : in);
    };
    // A frame carried along the path without twisting, so that the rings line up.
    Vec3 t0 = along(0);
    // Crossing with up fails for a nearly vertical start, so right takes over from 0.9.
    Vec3 side = std::fabs(t0.y) < 0.9f ? t0.cross(Vec3::up()).normalized() : t0.cross(Vec3::right()).normalized();
    std::vector<Vec3> tangents, sides;
    for (size_t i = 0; i < n; ++i) {
      Vec3 t = along(i);
      // Takes out the part of the last side that lies along the new direction. If nearly nothing
      // remains, a fresh side is chosen as at the start.
      side = (side - t * side.dot(t));
      side = side.sqrLength() > 1e-12f ? side.normalized() : (std::fabs(t.y) < 0.9f ? t.cross(Vec3::up()) : t.cross(Vec3::right())).normalized();
      tangents.push_back(t);
      sides.push_back(side);
    }
    grid(m, static_cast<int>(n - 1), segments, [&](float u, float v) {
      // The grid's v is the row over n - 1, so rounding gives back the exact point: with 4 points,
      // v = 1/3 means point 1.
      size_t i = std::min(n - 1, static_cast<size_t>(std::lround(v * static_cast<float>(n - 1))));
      float a = 2 * kPi * u;
      Vec3 up = tangents[i].cross(sides[i]);
      Vec3 normal = sides[i] * std::cos(a) + up * std::sin(a);
      return std::pair{path[i] + normal * radius, normal};
    });
    for (size_t end : {size_t{0}, n - 1}) {
      // The first direction points into the tube, so it is reversed for the cap to face outwards.
      Vec3 normal = end == 0 ? -tangents[0] : tangents[n - 1];
      Vec3 up = tangents[end].cross(sides[end]);
      uint32_t centre = vertex(m, path[end], normal, {0.5f, 0.5f});
      for (int k = 0; k <= segments; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        uint32_t v = vertex(m, path[end] + (sides[end] * std::cos(a) + up * std::sin(a)) * radius, normal,
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        if (k > 0) triangle(m, centre, v - 1, v);
      }
    }
  }
  return m;
}

// Turns the profile about the y axis. Fewer than two points give an empty mesh, and a partial
// sweep is left open at its cut ends.
Mesh lathe(const std::vector<Vec2>& profile, int segments, float sweep) {
  Mesh m;
  const size_t n = profile.size();
  if (n < 2) return m;
  segments = std::clamp(segments, 4, 64);
  sweep = std::clamp(sweep, 1.0f, 360.0f);
  // The outward normal of each segment in the profile's plane; a repeated point has none.
  auto segmentNormal = [&](size_t i) {
    Vec2 d = profile[i + 1] - profile[i];
    float l = d.length();
    // A segment going straight up, (0, 1), gives (1, 0), away from the axis. An outer wall must
    // therefore be listed from bottom to top; the other way round it faces inwards.
    return l > 1e-6f ? Vec2{d.y / l, -d.x / l} : Vec2{};
  };
  // Repeating a point makes a hard edge, because its two copies take different normals; a point
  // given once blends both neighbours and looks smooth.
  auto same = [&](size_t i, size_t j) { return (profile[i] - profile[j]).length() <= 1e-6f; };
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    // The second of a repeated point starts the next segment, the first ends the one before.
    bool useBefore = i > 0 && !same(i, i - 1);
    bool useAfter = i + 1 < n && !same(i, i + 1);
    Vec2 sum = (useBefore ? segmentNormal(i - 1) : Vec2{}) + (useAfter ? segmentNormal(i) : Vec2{});
    // Neighbours that cancel, or a point with none to use, fall back to pointing away from the
    // axis.
    normals[i] = sum.length() > 1e-6f ? sum / sum.length() : Vec2{1, 0};
  }
  // The sweep is centred on +z, where the angle is 0: 90 degrees runs from -45 to 45.
  const float from = -sweep / 2 * kDegToRad, span = sweep * kDegToRad;
  grid(m, static_cast<int>(n - 1), segments, [&](float u, float v) {
    size_t i = std::min(n - 1, static_cast<size_t>(std::lround(v * static_cast<float>(n - 1))));
    float a = from + span * u;
    Vec3 radial{std::sin(a), 0, std::cos(a)};
    Vec3 normal = radial * normals[i].x + Vec3::up() * normals[i].y;
    return std::pair{radial * profile[i].x + Vec3::up() * profile[i].y, normal};
  });
  return m;
}

// Extrudes the profile across z into a top surface, a wall on the -z side and two end faces; there
// is no far wall and no underside. The points should run towards +x, since only then do the top's
// normals point up.
Mesh trackProfile(const std::vector<Vec2>& profile, float width, float depth) {
  Mesh m;
  if (profile.size() < 2) return m;
  float lowest = profile.front().y;
  for (Vec2 p : profile) lowest = std::min(lowest, p.y);
  // One level for the whole piece, so walls end flat however the top rises and falls.
  float bottom = lowest - depth, near = -width / 2, far = width / 2;
  auto segmentNormal = [&](size_t i) {
    Vec2 d = profile[i + 1] - profile[i];
    float l = d.length();
    return l > 0 ? Vec3{-d.y / l, d.x / l, 0} : Vec3::up();
  };
  float along = 0;
  uint32_t prevTopNear = 0, prevTopFar = 0, prevWallTop = 0, prevWallBottom = 0;
  std::vector<uint32_t> walls;  // quads, added after the top so that they make the side part
  for (size_t i = 0; i < profile.size(); ++i) {
    // Texture u is the distance travelled over the surface, which keeps slopes from stretching it:
    // (0,0), (3,4), (6,4) give 0, 5 and 8.
    if (i > 0) along += (profile[i] - profile[i - 1]).length();
    Vec3 n = i == 0 ? segmentNormal(0)
             : i + 1 == profile.size() ? segmentNormal(i - 1)
                                       : (segmentNormal(i - 1) + segmentNormal(i)).normalized();
    Vec2 p = profile[i];
    uint32_t topNear = vertex(m, {p.x, p.y, near}, n, {along, 0});
    uint32_t topFar = vertex(m, {p.x, p.y, far}, n, {along, width});
    uint32_t wallTop = vertex(m, {p.x, p.y, near}, -Vec3::forward(), {p.x, p.y});
    uint32_t wallBottom = vertex(m, {p.x, bottom, near}, -Vec3::forward(), {p.x, bottom});
    if (i > 0) {
      quad(m, prevTopNear, topNear, topFar, prevTopFar);
      walls.insert(walls.end(), {prevWallBottom, wallBottom, wallTop, prevWallTop});
    }
    prevTopNear = topNear, prevTopFar = topFar, prevWallTop = wallTop, prevWallBottom = wallBottom;
  }
  // Indices before this mark draw the top; those of the wall and the ends follow it, so nothing of
  // the top may be added later.
  m.sideStart = m.indices.size();
  for (size_t i = 0; i < walls.size(); i += 4) quad(m, walls[i], walls[i + 1], walls[i + 2], walls[i + 3]);
  // The ends, so that a gap between two pieces shows walls down to the pit.
  for (bool last : {false, true}) {
    Vec2 p = last ? profile.back() : profile.front();
    Vec3 n = last ? Vec3::right() : -Vec3::right();
    quad(m, vertex(m, {p.x, p.y, near}, n, {near, p.y}), vertex(m, {p.x, p.y, far}, n, {far, p.y}),
         vertex(m, {p.x, bottom, far}, n, {far, bottom}), vertex(m, {p.x, bottom, near}, n, {near, bottom}));
  }
  return m;
}

}  // namespace brio::meshes
