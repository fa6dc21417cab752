/*
 * Draws each frame of the world with OpenGL and saves screenshots of it. render() runs the hooks,
 * then drawFrame() draws the cameras with a target texture, the screen cameras and the UI, and
 * captures are read back before the swap. For each camera, drawCamera() goes through opaque
 * meshes, sky, see-through meshes and particles, in that order. All GL objects live in gpu_, which
 * init() fills and a lost context empties; while it is null nothing is drawn. Mesh buffers are
 * made on first use and freed at the end of render() once their renderer is gone.
 */
#include "engine/runtime/engine_world.h"
#include "engine//gl/gl_renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/files/file_io.h"
#include "engine/gl/fog.h"
#include "engine/gl/mat4.h"
#include "engine/gl/shaders.h"
#include "engine/gl/view_cull.h"
#include "engine/render/render_hooks.h"
#include "engine/ui/layout.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scenes.h"

namespace brio {

namespace {
// Eight floats without padding; the attribute offsets in gpuMesh() (0, 3 and 6 floats) depend on
// this order.
struct MeshVertex {
  float px, py, pz, nx, ny, nz, u, v;
};

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// The sun of the scene: the first enabled light, else a default from the upper left.
void sunOf(World& world, Vec3& towardsSun, Vec3& color) {
  // Object order decides between several lights. A light shines along its forward axis, so the
  // direction towards it is the opposite.
  for (const auto& o : world.scenes().active().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (Light* l = o->get<Light>(); l && l->enabled()) {
      towardsSun = -(o->transform().forward());
      color = rgb(l->color) * l->intensity;
      return;
    }
  }
  towardsSun = Vec3{-0.4f, 0.8f, -0.45f}.normalized();
  color = {0.85f, 0.83f, 0.8f};
}

}  // namespace

GlRenderer::GlRenderer(World& world, SdlWindow& window, const UiSystem& ui, Paths paths)
    : world_(world), window_(window), ui_(ui), paths_(std::move(paths)) {}

// Null when any step of init() fails, with that step's message in `error`.
std::unique_ptr<GlRenderer> GlRenderer::create(World& world, SdlWindow& window, const UiSystem& ui, Paths paths,
                                               std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(world, window, ui, std::move(paths)));
  if (!r->init(error)) return nullptr;
  return r;
}

// Needs a current GL context. It may fail halfway and leave gpu_ partly filled, so a caller must
// drop the renderer or reset gpu_ on false.
bool GlRenderer::init(std::string& error) {
  gpu_ = std::make_unique<Gpu>(*this, paths_.content + "/textures");
  bool es = window_.es();
  // The index is a set of flags, one define for each, and variantFor() builds the same index when
  // drawing. The skipped combinations stay unbuilt: drawMeshes() passes over them and variantFor()
  // cannot return them.
  for (int v = 0; v < kLitVariants; ++v) {
    if ((v & kShadowed) && !(v & kLit)) continue;  // a shadow only takes away sunlight
    std::string defines = std::string(v & kLit ? "#define LIT\n" : "") + (v & kShadowed ? "#define BLOB_SHADOWS\n" : "") +
                          (v & kFogged ? "#define FOG\n" : "") + (v & kTextured ? "#define TEXTURED\n" : "");
    LitProgram& p = gpu_->lit[v];
    if (!p.program.build("lit", gl::shaders::kLitVertex, gl::shaders::kLitFragment, es, error, defines)) return false;
    // These four change with each draw, so their locations are looked up once here.
    p.model = p.program.uniform("uModel"), p.normal = p.program.uniform("uNormalMatrix");
    p.color = p.program.uniform("uColor"), p.tiling = p.program.uniform("uTiling");
  }
  if (!gpu_->sky[0].build("sky", gl::shaders::kSkyVertex, gl::shaders::kSkyFragment, es, error)) return false;
  if (!gpu_->sky[1].build("sky", gl::shaders::kSkyVertex, gl::shaders::kSkyFragment, es, error, "#define TEXTURED\n")) {
    return false;
  }
  if (!gpu_->particles.init(es, error)) return false;
  if (!gpu_->batch.init(es, error)) return false;
  gpu_->defaultFont = gl::Font::load(kDefaultFont, error);
  if (!gpu_->defaultFont) return false;
  // The sky has no vertex buffers, but a core profile draws nothing without a bound vertex array.
  glGenVertexArrays(1, &gpu_->emptyVao);
  // Meshes drawn on their own carry no vertex colours: white.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  return true;
}

GlRenderer::~GlRenderer() = default;

// The mesh entries hold plain GL names, so they are released by hand here.
GlRenderer::Gpu::~Gpu() {
  if (inFlight) glDeleteSync(inFlight);
  for (auto& [owner, m] : meshes) releaseMesh(m);
  if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

// The GL calls that free the objects do nothing on a lost context; made again after a restore,
// the old names could otherwise be freed under the new objects.
void GlRenderer::contextLost() { gpu_.reset(); }

// init() starts from nothing, so the constant colour of attribute 3, which is context state, is
// set again too. After a failure gpu_ is emptied, so that render() and drawFrame() return early
// and never use half of it.
bool GlRenderer::contextRestored(std::string& error) {
  gpu_.reset();
  if (init(error)) return true;
  gpu_.reset();
  return false;
}

void GlRenderer::releaseMesh(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  // Clearing the names makes a second call harmless, and clearing the version and owner forces
  // gpuMesh() to upload again.
  m = GpuMesh();
}

// The buffers of a renderer's mesh, uploaded on first use and again when its mesh version changes.
// Null when there is nothing to draw, and then no entry is made.
GlRenderer::GpuMesh* GlRenderer::gpuMesh(const MeshRenderer& renderer) {
  const Mesh* mesh = renderer.mesh();
  if (!mesh || mesh->indices.empty()) return nullptr;
  GpuMesh& m = gpu_->meshes[&renderer];
  // The map is keyed by address, which a new renderer can take over from a destroyed one. The
  // owner check keeps it from getting the old one's buffers when the versions happen to match.
  if (m.vao && m.version == renderer.meshVersion() && m.owner) return &m;
  releaseMesh(m);
  std::vector<MeshVertex> vertices(mesh->positions.size());
  // The box starts at the first vertex; starting at zero would stretch it to the origin for a mesh
  // modelled away from it.
  m.lo = m.hi = mesh->positions.empty() ? Vec3::zero() : mesh->positions.front();
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec3 p = mesh->positions[i];
    m.lo = {std::min(m.lo.x, p.x), std::min(m.lo.y, p.y), std::min(m.lo.z, p.z)};
    m.hi = {std::max(m.hi.x, p.x), std::max(m.hi.y, p.y), std::max(m.hi.z, p.z)};
    // Normals and UVs may be fewer than the positions: the missing ones become straight up and (0,
    // 0).
    Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3::up();
    Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2();
    vertices[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  // The vertex array records the index buffer bound while it is bound, and each attribute pointer
  // takes the array buffer of that moment. So it is bound before both buffers and unbound after
  // the last pointer.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(mesh->indices.size());
  // Clamped so that the side part, count - sideStart, can be empty but never negative.
  m.sideStart = static_cast<GLsizei>(std::min(mesh->sideStart, mesh->indices.size()));
  m.version = renderer.meshVersion();
  m.owner = Ref<Component>(const_cast<MeshRenderer*>(&renderer));
  return &m;
}

// Fills the view with a gradient or a sky texture on a grid of 16 x 24 cells, 2304 vertices in
// all, whose corners the vertex shader works out without any buffer. It leaves depth writes, depth
// test and culling as the mesh passes expect them.
void GlRenderer::drawSky(const Camera& camera, float aspect) {
  const Material& sky = skybox();
  AssetRef tex = sky.getTexture("_MainTex");
  const gl::Program& p = gpu_->sky[tex.empty() ? 0 : 1];
  p.use();
  float rot[9];
  // With a scale of one, the normal matrix is the bare camera rotation.
  gl::normalMatrix(drawPose(camera.object()).rotation, Vec3::one(), rot);
  glUniformMatrix3fv(p.uniform("uCameraRotation"), 1, GL_FALSE, rot);
  // Half the view's height at distance 1: a field of view of 60 degrees gives 0.577, and an aspect
  // of 2 makes the half width 1.155.
  float t = std::tan(camera.fieldOfView * kDegToRad / 2);
  glUniform2f(p.uniform("uTanHalfFov"), t * aspect, t);
  const float turn = sky.getFloat("_Rotation") * kDegToRad;
  glUniform2f(p.uniform("uRotation"), std::cos(turn), std::sin(turn));
  Color tint = sky.getColor("_Tint");
  glUniform3f(p.uniform("uTop"), tint.r, tint.g, tint.b);
  // Goes 55% of the way to white: 0.2 becomes 0.64. It is used only when the material names no
  // horizon colour.
  auto pale = [](float v) { return v + (1 - v) * 0.55f; };
  Color horizon = sky.hasColor("_Horizon") ? sky.getColor("_Horizon") : Color{pale(tint.r), pale(tint.g), pale(tint.b), 1};
  Color below = sky.hasColor("_Below") ? sky.getColor("_Below") : Color{tint.r * 0.5f, tint.g * 0.5f, tint.b * 0.5f, 1};
  glUniform3f(p.uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
  glUniform3f(p.uniform("uBelow"), below.r, below.g, below.b);
  // Fine enough that the blend between the grid's points does not show in the gradient.
  constexpr int kColumns = 16, kRows = 24;
  glUniform1i(p.uniform("uColumns"), kColumns);
  glUniform1i(p.uniform("uRows"), kRows);
  glUniform1i(p.uniform("uMainTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  if (!tex.empty()) glBindTexture(GL_TEXTURE_2D, gpu_->textures.get(tex));
  // At the far plane: drawn only where nothing is.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth equals the far plane's, so GL_LESS would reject the sky everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(gpu_->emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
  stats_.add(kColumns * kRows * 6);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  // glClear obeys the depth mask too: left off, the next camera's depth would not be cleared.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// One pass over the scene for one camera: opaque, or see-through. It first gives the camera,
// light, fog and shadow values to the lit programs, then gathers what is visible into draws_, and
// last issues the draws.
void GlRenderer::drawMeshes(const Camera& camera, float aspect, bool transparent) {
  DrawPose eye = drawPose(camera.object());
  gl::Mat4 view = gl::Mat4::view(eye.position, eye.rotation);
  gl::Mat4 projection = gl::Mat4::perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
  Vec3 sunDir, sunColor;
  sunOf(world_, sunDir, sunColor);
  // Must come before the uniforms below and before the reaches() tests, which both read what it
  // gathers.
  shadows_.collect(world_);
  // Uniform values stay with their program, so each variant gets the shared ones here and the draw
  // loop only switches programs.
  for (LitProgram& variant : gpu_->lit) {
    const gl::Program& p = variant.program;
    if (!p.built()) continue;
    p.use();
    glUniformMatrix4fv(p.uniform("uView"), 1, GL_FALSE, view.m);
    glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, projection.m);
    glUniform1f(p.uniform("_CurvatureX"), globalFloat("_CurvatureX"));
    glUniform1f(p.uniform("_CurvatureY"), globalFloat("_CurvatureY"));
    glUniform1f(p.uniform("_Dist"), globalFloat("_Dist"));
    glUniform3f(p.uniform("uSunDirection"), sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(p.uniform("uSunColor"), sunColor.x, sunColor.y, sunColor.z);
    glUniform3f(p.uniform("uAmbient"), ambientLight.r, ambientLight.g, ambientLight.b);
    gl::setFog(p, *this);
    glUniform1i(p.uniform("uMainTex"), 0);
    glUniform1i(p.uniform("uShadowCount"), shadows_.count());
    glUniform4fv(p.uniform("uShadowA"), BlobShadow::kMaxDrawn, shadows_.a());
    glUniform4fv(p.uniform("uShadowB"), BlobShadow::kMaxDrawn, shadows_.b());
    glUniform1fv(p.uniform("uShadowFade"), BlobShadow::kMaxDrawn, shadows_.fade());
    glUniform4fv(p.uniform("uShadowReach"), 1, shadows_.reach());
  }
  gl::ViewCull cull;
  cull.view = view;
  cull.tanY = std::tan(camera.fieldOfView * kDegToRad / 2);
  cull.tanX = cull.tanY * aspect;
  cull.nearPlane = camera.nearClipPlane;
  cull.farPlane = camera.farClipPlane;
  // The same curvature goes to the culling test as to the shaders, so that a mesh is judged where
  // the bend puts it.
  cull.curvatureX = globalFloat("_CurvatureX");
  cull.curvatureY = globalFloat("_CurvatureY");
  cull.bendFrom = globalFloat("_Dist");

  // What the view can show: opaque draws front to back, so that the depth test spares the
  // pixels behind; see-through ones in scene order, as they were authored to blend.
  draws_.clear();
  // Set by each visible() call and read right after it by variantFor(), to decide on fog.
  float farthest = 0;
  if (!transparent) {
    for (const gl::StaticBatches::Batch& b : gpu_->batches.batches()) {
      Draw d;
      if (!cull.visible(b.lo, b.hi, d.depth, farthest)) continue;
      d.batch = &b;
      d.variant = variantFor(b.lit, shadows_.count() > 0 && shadows_.reaches(b.lo, b.hi), !b.texture.empty(), farthest);
      draws_.push_back(d);
    }
  }
  for (const auto& o : world_.scenes().active().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (MeshRenderer* r : o->getAll<MeshRenderer>()) {
      // Merged renderers are already in a batch, so drawing them here as well would double them.
      if (!r->enabled() || (!transparent && gpu_->batches.merged(*r))) continue;
      gl::MeshLook look = gl::MeshLook::of(*r);
      // Alpha below 1 belongs to the see-through pass and the rest to the opaque one, so a
      // renderer is drawn in exactly one of the two.
      if ((look.color.a < 1) != transparent) continue;
      // Before the culling test, because the local bounds come from the upload; even a mesh out of
      // view is uploaded once.
      GpuMesh* m = gpuMesh(*r);
      if (!m) continue;
      Draw d;
      d.pose = drawPose(*o);
      d.world = gl::Mat4::trs(d.pose.position, d.pose.rotation, d.pose.scale);
      Vec3 lo, hi;
      gl::bounds(d.world, m->lo, m->hi, lo, hi);
      if (!cull.visible(lo, hi, d.depth, farthest)) continue;
      d.mesh = m;
      d.look = std::move(look);
      // Both parts of a mesh are drawn with one variant, so either texture asks for the textured
      // one.
      const bool textured = !d.look.texture.empty() || !d.look.sideTexture.empty();
      d.variant = variantFor(d.look.lit, shadows_.count() > 0 && shadows_.reaches(*o, lo, hi), textured, farthest);
      draws_.push_back(std::move(d));
    }
  }
  if (!transparent) {
    // Stable, so draws of equal depth keep the order they were gathered in and do not swap from
    // frame to frame.
    std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) { return a.depth < b.depth; });
  }

  glEnable(GL_DEPTH_TEST);
  // See-through meshes are tested against the opaque depth but write none, or a near one drawn
  // first would hide those behind it.
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glActiveTexture(GL_TEXTURE0);
  // Matches no variant, so the first draw always selects its program; the uniform loop above left
  // another one in use.
  int current = -1;
  static const gl::Mat4 kIdentity;
  static const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const Draw& d : draws_) {
    LitProgram& p = gpu_->lit[d.variant];
    if (d.variant != current) {
      p.program.use();
      current = d.variant;
    }
    if (d.batch) {
      // A batch's vertices are already in world space, so both matrices are the identity.
      glUniformMatrix4fv(p.model, 1, GL_FALSE, kIdentity.m);
      glUniformMatrix3fv(p.normal, 1, GL_FALSE, kIdentity3);
      glUniform4f(p.color, 1, 1, 1, 1);
      glUniform1f(p.tiling, d.batch->tiling);
      if (d.variant & kTextured) glBindTexture(GL_TEXTURE_2D, gpu_->textures.get(d.batch->texture));
      glBindVertexArray(d.batch->vao);
      glDrawElements(GL_TRIANGLES, d.batch->count, GL_UNSIGNED_INT, nullptr);
      stats_.add(d.batch->count);
      continue;
    }
    const Color c = d.look.color;
    float nm[9];
    gl::normalMatrix(d.pose.rotation, d.pose.scale, nm);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, d.world.m);
    glUniformMatrix3fv(p.normal, 1, GL_FALSE, nm);
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform1f(p.tiling, d.look.tiling);
    if (d.variant & kTextured) glBindTexture(GL_TEXTURE_2D, gpu_->textures.get(d.look.texture));
    glBindVertexArray(d.mesh->vao);
    // Without a side texture the whole mesh is one draw. With one, the indices from sideStart on
    // form a second: of 36 indices with sideStart 12, 12 are drawn here and 24 below.
    GLsizei whole = d.look.sideTexture.empty() ? d.mesh->count : d.mesh->sideStart;
    if (whole > 0) {
      glDrawElements(GL_TRIANGLES, whole, GL_UNSIGNED_INT, nullptr);
      stats_.add(whole);
    }
    if (whole < d.mesh->count) {
      Color sc = d.look.sideColor;
      // The side takes the main colour's alpha, since that alpha chose the pass and its blending.
      glUniform4f(p.color, sc.r, sc.g, sc.b, c.a);
      if (d.variant & kTextured) glBindTexture(GL_TEXTURE_2D, gpu_->textures.get(d.look.sideTexture));
      // The last argument is a byte offset into the bound index buffer: starting at index 12 means
      // 48.
      glDrawElements(GL_TRIANGLES, d.mesh->count - whole, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(whole) * sizeof(uint32_t)));
      stats_.add(d.mesh->count - whole);
    }
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Picks the cheapest program that still looks right. Fog costs only those meshes that reach beyond
// its start: with fogStart 40, one whose farthest point is at 35 gets the variant without it.
// Shadows count only on lit meshes, since the unlit shadowed variants are not built.
int GlRenderer::variantFor(bool lit, bool shadowed, bool textured, float farthest) const {
  int v = 0;
  if (lit) v |= kLit;
  if (lit && shadowed) v |= kShadowed;
  if (textured) v |= kTextured;
  if (fog && farthest > fogStart) v |= kFogged;
  return v;
}

// The named font, loaded on first use, or the default one when the name is empty or the file
// fails.
const gl::Font* GlRenderer::font(const AssetRef& name) {
  if (name.empty()) return gpu_->defaultFont.get();
  auto it = gpu_->fonts.find(name.name);
  if (it == gpu_->fonts.end()) {
    std::string error;
    auto loaded = gl::Font::load(paths_.content + "/fonts/" + name.name + ".ttf", error);
    if (!loaded) log::error(error + "; using DejaVu Sans");
    // A failed load is stored as null, so the file is tried and the error logged only once for
    // each name, until gpu_ is made anew.
    it = gpu_->fonts.emplace(name.name, std::move(loaded)).first;
  }
  return it->second ? it->second.get() : gpu_->defaultFont.get();
}

// Adds one image to the batch, cut down to its fill amount. The partial fills cut the texture
// along with the rectangle, so it is uncovered and not squeezed.
void GlRenderer::drawImage(const Image& image, Rect r, float cornerRadius) {
  Color c = image.drawColor();
  gpu_->batch.setTexture(image.sprite.empty() ? gpu_->textures.white() : gpu_->textures.get(image.sprite));
  float f = mathf::clamp01(image.fillAmount);
  // Rounded corners exist only on this path; partial fills have square ones. A radial fill takes
  // the fan below even when full.
  if (image.imageType == ImageType::Simple || (image.fillMethod != FillMethod::Radial360 && f >= 1)) {
    if (cornerRadius > 0) {
      gpu_->batch.roundedQuad(r, cornerRadius, c);
    } else {
      gpu_->batch.quad(r, {0, 0, 1, 1}, c);
    }
    return;
  }
  if (f <= 0) return;
  if (image.fillMethod == FillMethod::Horizontal) {
    // Origin 1 fills from the far side. At a width of 200 and a fill of 0.25, w is 50, x lies 150
    // in from the left and u starts at 0.75.
    float w = r.width * f, x = image.fillOrigin == 1 ? r.x + r.width - w : r.x;
    float u = (x - r.x) / r.width;
    gpu_->batch.quad({x, r.y, w, r.height}, {u, 0, f, 1}, c);
  } else if (image.fillMethod == FillMethod::Vertical) {
    float h = r.height * f, y = image.fillOrigin == 1 ? r.y + r.height - h : r.y;
    float v = (y - r.y) / r.height;
    gpu_->batch.quad({r.x, y, r.width, h}, {0, v, 1, f}, c);
  } else {
    // A fan from the centre; points walk the rectangle's edge.
    const float starts[4] = {-90, 0, 90, 180};
    // The starts are bottom, right, top and left, as angles with y up. Origin 2 clockwise with a
    // fill of 0.25 runs from 90 degrees down to 0: the upper right quarter. An origin out of range
    // is clamped.
    float start = starts[std::clamp(image.fillOrigin, 0, 3)] * kDegToRad;
    float sweep = (image.fillClockwise ? -1.0f : 1.0f) * f * 2 * kPi;
    // A full turn takes 128 steps and a quarter 32, so a step never exceeds about 2.8 degrees.
    int steps = std::max(2, static_cast<int>(std::ceil(128 * f)));
    Vec2 centre = r.center();
    float hw = r.width / 2, hh = r.height / 2;
    auto edge = [&](int i) {
      float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
      float cx = std::cos(a), sy = std::sin(a);
      // The distance along the ray to the nearer side of the rectangle; 1e30 stands in where the
      // ray runs parallel to a side. With half sizes 50 and 20 at 45 degrees, the distances are
      // 70.7 and 28.3, so the point is (20, 20) from the centre.
      float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f, std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f);
      return Vec2{centre.x + cx * t, centre.y + sy * t};
    };
    auto uv = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    Vec2 prev = edge(0);
    for (int i = 1; i <= steps; ++i) {
      Vec2 next = edge(i);
      gpu_->batch.vertex(centre, {0.5f, 0.5f}, c);
      gpu_->batch.vertex(prev, uv(prev), c);
      gpu_->batch.vertex(next, uv(next), c);
      prev = next;
    }
  }
}

// Draws the graphics in the UI's order and the GUI labels on top, all through one batch. Nothing
// is complete until the final flush.
void GlRenderer::drawUi(int width, int height) {
  gpu_->batch.begin(width, height, stats_);
  for (Graphic* g : ui_.drawOrder()) {
    ui::Layout l = ui::layoutOf(g->object());
    float s = l.canvas ? l.canvas->scaleFactor() : 1;
    Rect c = l.toCanvas(l.local);
    // Canvas units become pixels here. Corner radius and font size take the same factor, and the
    // element's own vertical scale as well.
    Rect r{c.x * s, c.y * s, c.width * s, c.height * s};
    if (g->drawColor().a <= 0) continue;
    if (auto* image = dynamic_cast<Image*>(g)) {
      drawImage(*image, r, image->cornerRadius * s * l.scale.y);
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      if (const gl::Font* f = font(text->font)) {
        f->drawBlock(text->text, r, text->alignment, static_cast<float>(text->fontSize) * s * l.scale.y, text->drawColor(),
                     gpu_->batch);
      }
    }
  }
  for (const GuiLabel& label : guiLabels()) {
    // Label rectangles count y down from the top, the batch up from the bottom: at a height of
    // 600, a label at y 10 and 30 high gets y 560.
    Rect r{label.rect.x, static_cast<float>(height) - label.rect.y - label.rect.height, label.rect.width, label.rect.height};
    gpu_->defaultFont->drawBlock(label.text, r, label.style.alignment, static_cast<float>(label.style.fontSize),
                            label.style.textColor, gpu_->batch);
  }
  gpu_->batch.flush();
}

// Draws cameras and UI into the framebuffer bound on entry, which is how capture() redirects a
// frame. The scene can be drawn smaller by `scale` and stretched, while the UI keeps the full
// size.
void GlRenderer::drawFrame(int width, int height, float scale) {
  if (!gpu_) return;
  GLint out = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &out);
  // Rounded, and never below one pixel, so that the scene target has a size even for an empty
  // window.
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // A scale of 1 or more skips the extra target and draws straight to the output.
  const bool scaled = sceneWidth < width || sceneHeight < height;
  stats_ = {};
  // Before any camera, since every opaque pass reads the batches.
  gpu_->batches.update(world_);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise seen from outside in our left-handed world, which reads as
  // clockwise on screen.
  glFrontFace(GL_CW);
  // Taken from the full size, so rounding the scaled size does not distort the picture.
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  std::vector<Camera*> cameras = camerasInOrder(world_);
  // These go first so that their pictures are ready for the screen cameras. They also bind their
  // own framebuffers, so the screen's is bound only afterwards.
  drawTargetCameras(cameras);
  if (scaled) {
    gpu_->sceneTarget.bind(sceneWidth, sceneHeight);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(out));
    glViewport(0, 0, width, height);
  }
  std::erase_if(cameras, [](const Camera* c) { return !c->targetTexture.empty(); });
  if (cameras.empty()) {
    // With no camera nothing else would clear the output, and the UI would land on old pixels.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : cameras) drawCamera(*camera, aspect, 1);
  // Before the UI, which is then drawn at full resolution and stays sharp over a scaled scene.
  if (scaled) gpu_->sceneTarget.blitTo(static_cast<GLuint>(out), width, height);
  drawUi(width, height);
}

// `alpha` is what the cleared background gets: 1 for the screen, the camera's own for a texture,
// which can so keep see-through parts.
void GlRenderer::drawCamera(const Camera& camera, float aspect, float alpha) {
  Color b = camera.backgroundColor;
  glClearColor(b.r, b.g, b.b, alpha);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawMeshes(camera, aspect, false);
  // After the opaque meshes, so that the depth test spares the pixels they cover.
  if (camera.clearToSky) drawSky(camera, aspect);
  // After the sky: see-through meshes write no depth, so a sky drawn later would cover them.
  drawMeshes(camera, aspect, true);
  DrawPose eye = drawPose(camera.object());
  gpu_->particles.draw(world_, eye.rotation, gl::Mat4::view(eye.position, eye.rotation),
                       gl::Mat4::perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane),
                       *this, stats_);
}

void GlRenderer::drawTargetCameras(const std::vector<Camera*>& cameras) {
  for (const Camera* camera : cameras) {
    if (camera->targetTexture.empty()) continue;
    const int w = static_cast<int>(camera->targetSize.x), h = static_cast<int>(camera->targetSize.y);
    // Made on the first use of the name and kept for later frames.
    gl::SceneTarget& target = gpu_->cameraTargets[camera->targetTexture];
    target.bind(w, h);
    drawCamera(*camera, static_cast<float>(w) / static_cast<float>(h), camera->backgroundColor.a);
    // From here on the picture can be used under the texture's name like a loaded one.
    gpu_->textures.setDrawn(camera->targetTexture, target.colourTexture());
  }
}

// Saves the current frame as a PNG. At size 1 it reads the frame just drawn, so it must run before
// the swap; above that it draws the frame again, enlarged. Failures are logged and end only this
// request.
void GlRenderer::capture(const ScreenCapture& request, int width, int height) {
  std::filesystem::path path(request.path);
  if (path.is_relative()) path = std::filesystem::path(paths_.data) / path;
  if (!paths_.writes) {
    log::error("screenshot " + path.string() + " not saved: " + files::kFolderOfAnotherCopy);
    return;
  }
  int k = request.superSize;
  int w = width * k, h = height * k;
  gl::SceneTarget enlarged;
  if (k > 1) {
    // Checked before the target is made: at superSize 4, a window 3840 wide would need 15360.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (w > maxSize || h > maxSize) {
      log::error("screenshot " + request.path + ": " + std::to_string(w) + "x" + std::to_string(h) +
                 " is larger than this GPU can render");
      return;
    }
    // Leaves the enlarged target bound, and drawFrame() takes the bound framebuffer as its output.
    enlarged.bind(w, h);
    // The UI lays itself out for the enlarged screen, as it would on a screen that size.
    DeviceBackend& device = EngineWorld::of(world_).device();
    device.setScreenSize(w, h);
    drawFrame(w, h, 1);
    // Put back at once, as later layouts must see the real window again.
    device.setScreenSize(width, height);
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The pixels are copied by now, and the next request reads the window's framebuffer.
  if (k > 1) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Blending also changes the stored alpha: 0.5 over an opaque pixel leaves 0.75. Without this the
  // PNG would be see-through there.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // OpenGL hands out the bottom row first, while a PNG starts at the top.
  stbi_flip_vertically_on_write(1);
  std::string png;
  // Captures nothing, so that it converts to the plain function pointer stb wants; the string
  // comes in through `out`.
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  std::string error;
  if (!stbi_write_png_to_func(append, &png, w, h, 4, pixels.data(), w * 4)) {
    log::error("screenshot " + path.string() + ": the picture could not be encoded");
    return;
  }
  // "shots/a.png" is written as that name in the data folder, while an absolute path is split into
  // its own folder and file name.
  const bool inData = std::filesystem::path(request.path).is_relative();
  const std::string folder = inData ? paths_.data : path.parent_path().string();
  const std::string name = inData ? request.path : path.filename().string();
  if (!files::writeInFolder(folder, name, png, error)) {
    log::error("screenshot " + path.string() + ": the file could not be written (" + error + ")");
    return;
  }
  log::info("screenshot saved: " + path.string());
}

// One whole frame: wait for the last one, run hooks, draw, capture, swap, then free what is no
// longer used.
void GlRenderer::render() {
  if (!gpu_) return;
#ifndef __EMSCRIPTEN__
  // Browsers pace frames themselves and allow no waiting here; desktop drivers may not.
  if (gpu_->inFlight) {
    // Waits until the GPU has finished the previous frame, so frames do not queue up and add
    // delay. The limit is in nanoseconds: one second, after which drawing goes on anyway.
    glClientWaitSync(gpu_->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
    glDeleteSync(gpu_->inFlight);
    gpu_->inFlight = nullptr;
  }
#endif
  int width = 0, height = 0;
  window_.drawableSize(width, height);
  for (Camera* c : camerasInOrder(world_)) runCameraHooks(*c);
  // The labels are gathered anew each frame, before drawing. An enlarged capture draws the same
  // ones again without running the hooks twice.
  clearGui();
  runGuiHooks(world_);
  // The ceiling is set first so that the value read next already respects it.
  scale_.setCeiling(RenderScale::ceilingFor(world_.device()));
  drawFrame(width, height, scale_.value());
  // After a swap the back buffer's contents are undefined, so captures come first.
  for (const ScreenCapture& request : takeCaptures()) capture(request, width, height);
  window_.swap();
#ifndef __EMSCRIPTEN__
  // Marks the end of this frame's commands, for the wait at the next start.
  gpu_->inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
  // Frees the buffers of destroyed renderers. It runs after all drawing because draws_ points at
  // these entries, and the next drawMeshes() clears that list before using it.
  for (auto it = gpu_->meshes.begin(); it != gpu_->meshes.end();) {
    if (!it->second.owner) {
      releaseMesh(it->second);
      it = gpu_->meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace brio
