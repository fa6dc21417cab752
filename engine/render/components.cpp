/*
 * Gives the rendering components their behaviour and binds their fields to names, some with a
 * check that returns null for a good value or a message for a bad one. Renderers copy their fields
 * into a material once, at creation, and build their mesh on first use. Cameras enter the world's
 * list while active, and the main camera is picked from that list. An atmosphere overwrites the
 * world's shared ambient light, fog and sky while active and puts back what it found.
 */
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "engine/runtime/engine_world.h"
#include "platform/world.h"

namespace brio {

namespace {
// An empty list passes, as there is no path to fault.
const char* pathsHaveTwoPoints(const std::vector<std::vector<Vec3>>& paths) {
  for (const auto& path : paths) {
    if (path.size() < 2) return "each path needs at least two points";
  }
  return nullptr;
}
// An empty profile passes too; a single point is refused because it spans no segment to turn.
const char* profileOffTheAxis(const std::vector<Vec2>& profile) {
  if (profile.size() == 1) return "a profile needs at least two points";
  for (Vec2 p : profile) {
    if (p.x < 0) return "a profile's x is a distance from the axis: 0 or more";
  }
  return nullptr;
}
// Written as a test for the good range, so NaN fails it as well.
const char* sweepInDegrees(const float& sweep) { return sweep > 0 && sweep <= 360 ? nullptr : "expected 0 < sweep <= 360 degrees"; }
}  // namespace

// Builds the mesh on the first call and keeps it, so later changes to size, paths, profile or
// segments do not show by themselves. Returns null when the primitive is None and no mesh was set.
const Mesh* MeshRenderer::mesh() const {
  if (!mesh_ && primitive != PrimitiveType::None) {
    const int round = segments > 0 ? segments : 16;
    // Tubes default to 16 segments and lathes to 24; other shapes get the raw count, since
    // meshes::primitive has its own default. A tube's size.x is its diameter, hence the halving.
    mesh_ = std::make_shared<const Mesh>(primitive == PrimitiveType::Tube    ? meshes::tube(paths, size.x / 2, round)
                                         : primitive == PrimitiveType::Lathe ? meshes::lathe(profile, segments > 0 ? segments : 24, sweep)
                                                                             : meshes::primitive(primitive, size, segments));
    ++meshVersion_;
  }
  return mesh_.get();
}

// Passing null drops the kept mesh, and the next mesh() call builds the primitive again. The
// version rises here as well as on a build, so a change of mesh can be noticed by number.
void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  ++meshVersion_;
}

// Fields changed after this do not reach the material. Empty textures and a tiling of 0 or less
// are left unset, and the side colour is applied only along with a side texture.
void MeshRenderer::onCreate() {
  material_.shader = shader;
  material_.setColor(color);
  if (!texture.empty()) material_.setTexture("_MainTex", texture);
  if (tiling > 0) material_.setFloat("_Tiling", tiling);
  if (!sideTexture.empty()) {
    material_.setTexture("_SideTex", sideTexture);
    material_.setColor("_SideColor", sideColor);
  }
}

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
  d.field("primitive", &MeshRenderer::primitive)
      .field("size", &MeshRenderer::size)
      .field("shader", &MeshRenderer::shader)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture)
      .field("tiling", &MeshRenderer::tiling)
      .field("sideTexture", &MeshRenderer::sideTexture)
      .field("sideColor", &MeshRenderer::sideColor)
      .field("sharedMaterial", &MeshRenderer::sharedMaterial)
      .field("segments", &MeshRenderer::segments)
      .field("paths", &MeshRenderer::paths, pathsHaveTwoPoints)
      .field("profile", &MeshRenderer::profile, profileOffTheAxis)
      .field("sweep", &MeshRenderer::sweep, sweepInDegrees);
}

// The ends lie half the length either side of the center along local z, then go through the
// transform. With a center of 0 and a length of 3 they are at z -1.5 and 1.5 before that.
void BlobShadow::axis(Vec3& from, Vec3& to) const {
  const Transform& t = transform();
  Vec3 half = Vec3::forward() * (length / 2);
  from = t.transformPoint(center - half);
  to = t.transformPoint(center + half);
}

void BlobShadow::describe(Describe<BlobShadow>& d) {
  d.field("center", &BlobShadow::center)
      .field("length", &BlobShadow::length)
      .field("radius", &BlobShadow::radius)
      .field("strength", &BlobShadow::strength)
      .field("fadeHeight", &BlobShadow::fadeHeight);
}

void SharedMaterial::onCreate() {
  material_.shader = shader;
  material_.setColor(color);
  if (!texture.empty()) material_.setTexture("_MainTex", texture);
}

void SharedMaterial::describe(Describe<SharedMaterial>& d) {
  d.field("shader", &SharedMaterial::shader)
      .field("color", &SharedMaterial::color)
      .field("texture", &SharedMaterial::texture);
}

// Cameras that draw to a texture never count. The first one tagged MainCamera wins, else the
// earliest activated of the rest, or null if there is none.
Camera* Camera::main(World& world) {
  Camera* first = nullptr;
  for (Camera* c : EngineWorld::of(world).cameras()) {
    if (!c->targetTexture.empty()) continue;
    if (c->object().tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::onActivate() { EngineWorld::of(world()).cameras().push_back(this); }

void Camera::onDeactivate() {
  auto& live = EngineWorld::of(world()).cameras();
  // Erasing this way keeps the others in activation order, on which the fallback in main relies.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Returns pixels with y growing upwards, and the depth along the view in z. On an 800 x 600 screen
// with a 90 degree vertical field, f is 1, so a point 5 up and 10 ahead has ndcY 0.5 and lands at
// (400, 450, 10). A negative z means the point is behind the camera, and x and y are then
// mirrored.
Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  const Transform& t = transform();
  Vec3 v = t.rotation().inverse() * (p - t.position());
  const Device& device = world().device();
  float w = static_cast<float>(device.screenWidth()), h = static_cast<float>(device.screenHeight());
  float f = 1.0f / std::tan(fieldOfView * kDegToRad / 2);
  // Level with the camera the division would blow up, so the screen's centre stands in.
  if (std::fabs(v.z) < 1e-6f) return {w / 2, h / 2, v.z};
  float ndcX = f * (h / w) * v.x / v.z, ndcY = f * v.y / v.z;
  return {(ndcX + 1) * w / 2, (ndcY + 1) * h / 2, v.z};
}

void Camera::describe(Describe<Camera>& d) {
  d.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("allowHDR", &Camera::allowHDR)
      .field("clearToSky", &Camera::clearToSky)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth)
      .field("targetTexture", &Camera::targetTexture)
      .field("targetSize", &Camera::targetSize, +[](const Vec2& v) -> const char* {
        const bool whole = v.x == std::floor(v.x) && v.y == std::floor(v.y);
        return whole && v.x >= 1 && v.y >= 1 && v.x <= 2048 && v.y <= 2048 ? nullptr
                                                                             : "must be whole pixels from 1 to 2048";
      });
}

// Everything is saved before the first write. Where two atmospheres overlap, the later has to be
// deactivated first, as each restores what it found on activation.
void Atmosphere::onActivate() {
  Rendering& r = world().rendering();
  Material& sky = r.skybox();
  saved_ = {r.ambientLight, r.fogColor, sky.getColor("_Tint"), sky.getColor("_Horizon"), sky.getColor("_Below"),
            r.fog, sky.hasColor("_Horizon"), sky.hasColor("_Below"), r.fogStart, r.fogEnd};
  r.ambientLight = ambient;
  r.fog = fog;
  r.fogColor = fogColor;
  r.fogStart = fogStart;
  r.fogEnd = fogEnd;
  sky.setColor("_Tint", skyTop);
  sky.setColor("_Horizon", skyHorizon);
  sky.setColor("_Below", skyBelow);
}

void Atmosphere::onDeactivate() {
  Rendering& r = world().rendering();
  Material& sky = r.skybox();
  r.ambientLight = saved_.ambient;
  r.fog = saved_.fog;
  r.fogColor = saved_.fogColor;
  r.fogStart = saved_.fogStart;
  r.fogEnd = saved_.fogEnd;
  sky.setColor("_Tint", saved_.skyTop);
  // A colour the sky did not have before is removed rather than set to the saved value, so that
  // the material again counts as lacking it.
  for (auto [name, had, colour] : {std::tuple{"_Horizon", saved_.hadHorizon, saved_.skyHorizon},
                                   std::tuple{"_Below", saved_.hadBelow, saved_.skyBelow}}) {
    if (had) {
      sky.setColor(name, colour);
    } else {
      sky.unsetColor(name);
    }
  }
}

void Atmosphere::describe(Describe<Atmosphere>& d) {
  d.field("ambient", &Atmosphere::ambient)
      .field("fog", &Atmosphere::fog)
      .field("fogColor", &Atmosphere::fogColor)
      .field("fogStart", &Atmosphere::fogStart)
      .field("fogEnd", &Atmosphere::fogEnd)
      .field("skyTop", &Atmosphere::skyTop)
      .field("skyHorizon", &Atmosphere::skyHorizon)
      .field("skyBelow", &Atmosphere::skyBelow);
}

void Light::describe(Describe<Light>& d) { d.field("color", &Light::color).field("intensity", &Light::intensity); }

}  // namespace brio
