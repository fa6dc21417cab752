/*
 * Collects live particles into one vertex list per look, then uploads and draws the lists one
 * after another through a single vertex buffer. draw() gathers with add(), sets the uniforms and
 * GL state, and calls flush() for each look, which relies on that state and empties its list.
 * init() must have succeeded first, as it builds the program and records the vertex layout in the
 * vertex array.
 */
#include "engine/gl/particle_pass.h"

#include <cmath>

#include "engine/gl/fog.h"
#include "engine/gl/shaders.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace brio::gl {

namespace {
// 3 + 2 + 4 floats; the attribute offsets in init() and the values inserted in add() must keep
// this order.
constexpr int kFloatsPerVertex = 9;  // position, corner, colour
// A spark's streak is as long as its flight over this many seconds.
constexpr float kStreakSeconds = 0.035f;
}  // namespace

ParticlePass::~ParticlePass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticlePass::init(bool es, std::string& error) {
  if (!program_.build("particles", shaders::kParticleVertex, shaders::kParticleFragment, es, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void ParticlePass::add(const ParticleSystem& system, const Particle& p, Vec3 right, Vec3 up, Vec3 forward) {
  float alpha = system.opacityOf(p) * p.color.a;
  float half = system.sizeOf(p) / 2;
  // An alpha of 0.003 is below one step of an 8-bit channel (1/255, about 0.0039), so such a
  // particle costs no vertices.
  if (alpha <= 0.003f || half <= 0) return;
  Vec3 a = right * half, b = up * half;
  if (system.look == ParticleLook::Spark) {
    // A thin streak along the flight as the camera sees it.
    Vec3 across = p.velocity - forward * p.velocity.dot(forward);
    // Only the speed across the view counts; a spark flying straight at the camera has almost
    // none, and keeps the square quad instead of dividing by nearly zero.
    float length = across.length();
    if (length > 1e-3f) {
      Vec3 along = across / length;
      // With half 0.1 and a speed across of 10, the half-length is 0.1 + 10 * 0.035 = 0.45 and the
      // half-width 0.045.
      a = along * (half + length * kStreakSeconds);
      b = forward.cross(along).normalized() * (half * 0.45f);
    }
  } else if (system.look == ParticleLook::Flake) {
    // Turning in the picture's plane and flipping over: the flake narrows as it turns edge-on.
    float c = std::cos(p.spin), s = std::sin(p.spin);
    // The floor keeps an edge-on flake at 15% of its height, so it never vanishes; the factor 1.7
    // puts the flipping out of step with the turning.
    float flip = std::max(0.15f, std::fabs(std::cos(p.spin * 1.7f)));
    a = (right * c + up * s) * half;
    b = (up * c - right * s) * (half * flip);
  }
  std::vector<float>& out = vertices_[static_cast<int>(system.look)];
  auto corner = [&](float u, float v) {
    Vec3 q = p.position + a * u + b * v;
    out.insert(out.end(), {q.x, q.y, q.z, u, v, p.color.r, p.color.g, p.color.b, alpha});
  };
  corner(-1, -1), corner(1, -1), corner(1, 1);
  corner(-1, -1), corner(1, 1), corner(-1, 1);
}

void ParticlePass::flush(ParticleLook look, DrawStats& stats) {
  std::vector<float>& v = vertices_[static_cast<int>(look)];
  if (v.empty()) return;
  // The fragment shader compares this number with 0.5 and 1.5, so the enum's values are tied to
  // its shapes.
  glUniform1f(program_.uniform("uShape"), static_cast<float>(static_cast<int>(look)));
  if (look == ParticleLook::Spark) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // Fresh storage on each call lets the driver keep the previous list's data for a draw still
  // under way.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / kFloatsPerVertex));
  stats.add(static_cast<int64_t>(v.size() / kFloatsPerVertex));
  v.clear();
}

void ParticlePass::draw(World& world, Quat eye, const Mat4& view, const Mat4& projection, const Rendering& rendering,
                        DrawStats& stats) {
  Vec3 right = eye * Vec3::right(), up = eye * Vec3::up(), forward = eye * Vec3::forward();
  bool any = false;
  for (const auto& o : world.scenes().active().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (ParticleSystem* system : o->getAll<ParticleSystem>()) {
      if (!system->enabled()) continue;
      for (const Particle& p : system->particles()) add(*system, p, right, up, forward);
      any = any || !system->particles().empty();
    }
  }
  // Leaves before any GL state is touched.
  if (!any) return;
  program_.use();
  glUniformMatrix4fv(program_.uniform("uView"), 1, GL_FALSE, view.m);
  glUniformMatrix4fv(program_.uniform("uProjection"), 1, GL_FALSE, projection.m);
  glUniform1f(program_.uniform("_CurvatureX"), rendering.globalFloat("_CurvatureX"));
  glUniform1f(program_.uniform("_CurvatureY"), rendering.globalFloat("_CurvatureY"));
  glUniform1f(program_.uniform("_Dist"), rendering.globalFloat("_Dist"));
  setFog(program_, rendering);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  // The vertex array does not remember this binding, and flush() uploads through it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  flush(ParticleLook::Soft, stats);
  flush(ParticleLook::Flake, stats);
  // Sparks come last, so that no puff or flake is blended over their added light.
  flush(ParticleLook::Spark, stats);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  // A later depth clear would do nothing with depth writes still off.
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace brio::gl
