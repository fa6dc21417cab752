/*
 * Merges opaque meshes that stand still into world-space vertex and index buffers, so that many of
 * them go out in one draw. update() is the entry: it merges afresh for a new scene, and otherwise
 * compares the members with the state recorded when they were merged. A member that differs is put
 * in excluded_ and the batches are rebuilt without it. merge() refills list_, members_ and
 * batches_ together, so the three describe the same set of renderers.
 */
#include "engine/gl/static_batches.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/gl/mat4.h"
#include "engine/render/render_hooks.h"
#include "platform/physics.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace brio::gl {

namespace {
// Twelve floats uploaded as they lie; the attribute offsets 0, 3, 6 and 8 in merge() follow this
// order.
struct Vertex {
  float px, py, pz, nx, ny, nz, u, v, r, g, b, a;
};

// Nothing of its own moves it: no behaviour and no rigid body on it or above it.
bool still(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const SceneObject& o = t->object();
    if (!o.behaviours().empty() || o.get<RigidBody>()) return false;
  }
  return true;
}

// Compared exactly, without a tolerance, so even the slightest drift counts as a move.
bool samePose(const DrawPose& a, Vec3 position, Quat rotation, Vec3 scale) {
  return a.position == position && a.rotation == rotation && a.scale == scale;
}
}  // namespace

MeshLook MeshLook::of(const MeshRenderer& renderer) {
  const Material& mat = renderer.material();
  MeshLook l;
  Color c = mat.color(), tint = mat.getColor("_TintColor");
  l.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  l.lit = mat.shader != "Unlit";
  l.tiling = mat.getFloat("_Tiling");
  l.texture = mat.getTexture("_MainTex");
  l.sideTexture = mat.getTexture("_SideTex");
  // Read only with a side texture, so that without one a change of _SideColor does not make the
  // look differ.
  if (!l.sideTexture.empty()) l.sideColor = mat.getColor("_SideColor");
  return l;
}

StaticBatches::~StaticBatches() { release(); }

// Destroys the Batch objects as well, so a pointer to one, such as GlRenderer::Draw holds, must
// not outlive this call.
void StaticBatches::release() {
  for (Batch& b : batches_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
  }
  batches_.clear();
}

// A renderer that is gone, disabled, destroyed or inactive counts as changed, since its triangles
// are baked into a batch and can only leave by a new merge.
bool StaticBatches::unchanged(const Member& m) const {
  const auto* r = static_cast<const MeshRenderer*>(m.renderer.get());
  if (!r || !r->enabled() || r->object().destroyed() || !r->object().activeInHierarchy()) return false;
  return r->meshVersion() == m.meshVersion && samePose(drawPose(r->object()), m.position, m.rotation, m.scale) &&
         MeshLook::of(*r) == m.look;
}

void StaticBatches::update(World& world) {
  const Scene& scene = world.scenes().active();
  // The address alone could match a new scene made where the old one stood, so the first object is
  // watched too. A scene without objects leaves first_ empty and is merged again on each update
  // until it has one.
  if (&scene != scene_ || !first_) {
    scene_ = &scene;
    excluded_.clear();
    first_ = scene.objects().empty() ? Ref<SceneObject>() : Ref<SceneObject>(scene.objects().front().get());
    merge(world);
    return;
  }
  bool changed = false;
  for (const Member& m : list_) {
    if (!unchanged(m)) {
      // Exclusion lasts until the scene starts afresh, so something that moves every frame causes
      // one rebuild and not one per frame.
      excluded_.insert(m.renderer.get());
      changed = true;
    }
  }
  // Merging waits until the loop is over because it clears the list being walked. Objects added
  // since the last merge are not looked for here; they can join when the next one happens.
  if (changed) merge(world);
}

void StaticBatches::merge(World& world) {
  release();
  list_.clear();
  members_.clear();
  // One group per material and stretch: lit, tiling, texture, stretch.
  using Key = std::tuple<bool, float, std::string, std::string, int>;
  struct Group {
    AssetRef texture;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };
  std::map<Key, Group> groups;
  // A shadow's caster is spared its own shadow by its root, which a batch cannot tell apart.
  std::unordered_map<const SceneObject*, bool> casts;
  auto castsShadow = [&](const SceneObject& o) {
    const SceneObject& root = const_cast<SceneObject&>(o).transform().root().object();
    // The search below a root runs once, when its entry is first added; its other objects reuse
    // the answer.
    auto [it, added] = casts.emplace(&root, false);
    if (added) it->second = !root.getAllInChildren<BlobShadow>(true).empty();
    return it->second;
  };
  for (const auto& o : world.scenes().active().objects()) {
    if (o->destroyed() || !o->activeInHierarchy() || !still(*o) || castsShadow(*o)) continue;
    for (MeshRenderer* r : o->getAll<MeshRenderer>()) {
      if (!r->enabled() || excluded_.count(r)) continue;
      const Mesh* mesh = r->mesh();
      if (!mesh || mesh->indices.empty()) continue;
      MeshLook look = MeshLook::of(*r);
      // See-through meshes stay out: blending needs them sorted by depth, while a batch's
      // triangles have a fixed order.
      if (look.color.a < 1) continue;
      DrawPose pose = drawPose(*o);
      Mat4 m = Mat4::trs(pose.position, pose.rotation, pose.scale);
      float nm[9];
      normalMatrix(pose.rotation, pose.scale, nm);
      Vec3 lo, hi;
      Vec3 meshLo = mesh->positions.front(), meshHi = meshLo;
      for (Vec3 p : mesh->positions) {
        meshLo = {std::min(meshLo.x, p.x), std::min(meshLo.y, p.y), std::min(meshLo.z, p.z)};
        meshHi = {std::max(meshHi.x, p.x), std::max(meshHi.y, p.y), std::max(meshHi.z, p.z)};
      }
      bounds(m, meshLo, meshHi, lo, hi);
      // Floor rather than truncation: centres at -0.5 and 0.5 stretches fall into -1 and 0, where
      // a plain cast would put both into 0.
      const int stretch = static_cast<int>(std::floor((lo.x + hi.x) / 2 / kStretch));
      // Without a side texture the main part takes all the indices and the second add() returns at
      // once.
      const size_t sideStart = look.sideTexture.empty() ? mesh->indices.size() : std::min(mesh->sideStart, mesh->indices.size());
      auto add = [&](size_t from, size_t to, const AssetRef& texture, Color c) {
        if (from >= to) return;
        Group& g = groups[Key{look.lit, look.tiling, texture.kind, texture.name, stretch}];
        g.texture = texture;
        // Indices shift by the vertices already in the group: with 24 there, the mesh's index 3
        // becomes 27. All the mesh's positions are copied for either part, so its own numbering
        // still holds.
        const auto base = static_cast<uint32_t>(g.vertices.size());
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
          Vec3 p = mesh->positions[i];
          Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3::up();
          Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2();
          float wx = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
          float wy = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
          float wz = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
          // The inverse scale leaves these at any length; the vertex shader normalises them.
          float nx = nm[0] * n.x + nm[3] * n.y + nm[6] * n.z;
          float ny = nm[1] * n.x + nm[4] * n.y + nm[7] * n.z;
          float nz = nm[2] * n.x + nm[5] * n.y + nm[8] * n.z;
          g.vertices.push_back({wx, wy, wz, nx, ny, nz, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        for (size_t i = from; i < to; ++i) g.indices.push_back(base + mesh->indices[i]);
      };
      add(0, sideStart, look.texture, look.color);
      add(sideStart, mesh->indices.size(), look.sideTexture, {look.sideColor.r, look.sideColor.g, look.sideColor.b, look.color.a});
      // Records the pose and look just baked in, which unchanged() compares with later.
      list_.push_back({Ref<Component>(r), pose.position, pose.scale, pose.rotation, look, r->meshVersion()});
      members_.insert(r);
    }
  }
  for (auto& [key, g] : groups) {
    Batch b;
    b.lit = std::get<0>(key);
    b.tiling = std::get<1>(key);
    b.texture = g.texture;
    // A group exists only once add() has had indices to put in it, so front() has a vertex to
    // give.
    b.lo = b.hi = {g.vertices.front().px, g.vertices.front().py, g.vertices.front().pz};
    for (const Vertex& v : g.vertices) {
      b.lo = {std::min(b.lo.x, v.px), std::min(b.lo.y, v.py), std::min(b.lo.z, v.pz)};
      b.hi = {std::max(b.hi.x, v.px), std::max(b.hi.y, v.py), std::max(b.hi.z, v.pz)};
    }
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(Vertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    // Bound while the vertex array is, which stores this binding; the draw finds its indices
    // through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)), g.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    b.count = static_cast<GLsizei>(g.indices.size());
    batches_.push_back(std::move(b));
  }
}

}  // namespace brio::gl
