/*
 * Builds a track's visible mesh and its collision mesh from one profile when the object is
 * created. describe ties each field to a check that returns null for a good value or the text of
 * the complaint. An object without a renderer or a collider just skips that part.
 */
#include "platform/track.h"

#include <memory>

#include "platform/colliders.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace brio {

namespace {
const char* runsForward(const std::vector<Vec2>& profile) {
  if (profile.size() < 2) return "needs at least two points";
  for (size_t i = 1; i < profile.size(); ++i) {
    // Written as a negation so that NaN is refused as well as an equal or falling x.
    if (!(profile[i].x > profile[i - 1].x)) return "x must grow from point to point";
  }
  return nullptr;
}
const char* positive(const float& v) { return v > 0 ? nullptr : "must be above 0"; }
}  // namespace

void Track::describe(Describe<Track>& d) {
  d.field("profile", &Track::profile, runsForward).field("width", &Track::width, positive).field("depth", &Track::depth, positive);
}

void Track::onCreate() {
  auto mesh = std::make_shared<const Mesh>(meshes::trackProfile(profile, width, depth));
  if (auto* renderer = object().get<MeshRenderer>()) renderer->setMesh(mesh);
  if (auto* collider = object().get<MeshCollider>()) {
    // The end walls are there to be seen, not hit: a bike that drops into a gap falls past them.
    size_t solid = mesh->indices.size() >= meshes::kTrackEndIndices ? mesh->indices.size() - meshes::kTrackEndIndices : 0;
    // The end walls' indices come last, so cutting the tail drops them.
    std::vector<int32_t> triangles(mesh->indices.begin(), mesh->indices.begin() + static_cast<std::ptrdiff_t>(solid));
    collider->setMesh(mesh->positions, std::move(triangles));
  }
}

}  // namespace brio
