#pragma once
// The scene's still meshes merged when it is first drawn: opaque meshes that nothing of their own
// moves (no behaviour and no rigid body on them or above them) and that cast no blob shadow go, in world space with their
// colours in the vertices, into one vertex buffer per material and stretch of the track, so that
// the scenery is a few draw calls that the view can cull by stretch. Each frame checks every
// merged mesh; one that was moved, hidden or recoloured anyway leaves its batch for the rest of
// the scene (the batches are merged again without it) and is drawn on its own.
#include "engine/gl/gl_api.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"

namespace brio::gl {

// How a renderer's mesh is drawn this frame, from its material.
struct MeshLook {
  Color color;              // the material's colour times its tint
  bool lit = true;
  float tiling = 0;
  AssetRef texture;
  AssetRef sideTexture;     // empty: the side part is drawn as the rest
  Color sideColor;
  static MeshLook of(const MeshRenderer& renderer);
  bool operator==(const MeshLook&) const = default;
};

class StaticBatches {
 public:
  struct Batch {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    Vec3 lo, hi;  // world bounds
    bool lit = true;
    float tiling = 0;
    AssetRef texture;
  };
  StaticBatches() = default;
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;
  ~StaticBatches();

  // Merges the active scene's still meshes when the scene is new to it, and checks the merged
  // ones; call once a frame before drawing.
  void update(World& world);
  bool merged(const MeshRenderer& renderer) const { return members_.count(&renderer) != 0; }
  const std::vector<Batch>& batches() const { return batches_; }

  // The width of a stretch of track whose batches are culled together, in metres.
  static constexpr float kStretch = 24;

 private:
  struct Member {
    Ref<Component> renderer;
    Vec3 position, scale;
    Quat rotation;
    MeshLook look;
    uint64_t meshVersion = 0;
  };
  void merge(World& world);
  void release();
  bool unchanged(const Member& m) const;

  const Scene* scene_ = nullptr;
  Ref<SceneObject> first_;  // the scene's first object when merged: false once that scene is gone
  std::vector<Member> list_;
  std::unordered_set<const MeshRenderer*> members_;
  std::unordered_set<const Component*> excluded_;  // found changed: never merged again in this scene
  std::vector<Batch> batches_;
};

}  // namespace brio::gl
