#pragma once
// Draws the particles of every live ParticleSystem as camera-facing quads, built on the CPU each
// frame into one stream buffer: puffs and flakes blended over the scene, sparks added to it.
// Depth-tested against the scene, writing no depth.
#include "engine/gl/gl_api.h"

#include <string>
#include <vector>

#include "engine/gl/draw_stats.h"
#include "engine/gl/mat4.h"
#include "engine/gl/program.h"
#include "platform/particles.h"
#include "platform/rendering.h"

namespace brio::gl {

class ParticlePass {
 public:
  ParticlePass() = default;
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  bool init(bool es, std::string& error);
  // `eye` is the camera's drawn rotation; the world bend follows `rendering`'s globals. Draws are
  // counted in `stats`.
  void draw(World& world, Quat eye, const Mat4& view, const Mat4& projection, const Rendering& rendering,
            DrawStats& stats);

 private:
  void add(const ParticleSystem& system, const Particle& p, Vec3 right, Vec3 up, Vec3 forward);
  void flush(ParticleLook look, DrawStats& stats);

  Program program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_[3];  // by look
};

}  // namespace brio::gl
