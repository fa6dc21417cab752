#pragma once
// Collects textured, coloured 2D triangles in target pixels (origin bottom-left) and draws them
// in as few calls as the order of textures allows.
#include "engine/gl/gl_api.h"

#include <vector>

#include "engine/gl/draw_stats.h"
#include "engine/gl/program.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace brio::gl {

class UiBatch {
 public:
  // False with `error` set when the shader does not build.
  bool init(bool es, std::string& error);
  ~UiBatch();

  // Starts a pass over a target of this size; blending on, depth off. Draws are counted in `stats`.
  void begin(int width, int height, DrawStats& stats);
  // `coverage`: a one-channel texture whose red is the coverage of white (a font's atlas); other
  // textures are RGBA.
  void setTexture(GLuint texture, bool coverage = false);
  void vertex(Vec2 position, Vec2 uv, Color color);
  void quad(Rect position, Rect uv, Color color);
  // The rectangle with its corners rounded by `radius` pixels, the texture spread over it whole.
  void roundedQuad(Rect position, float radius, Color color);
  void flush();

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  Program program_;
  GLint targetSize_ = -1, coverageUniform_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  GLuint texture_ = 0;
  bool coverage_ = false;
  DrawStats* stats_ = nullptr;
  std::vector<Vertex> vertices_;
};

}  // namespace brio::gl
