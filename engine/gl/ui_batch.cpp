/*
 * Queues triangles in memory and sends each run that shares a texture to GL as one draw call.
 * After init, a pass is begin, then setTexture before the shapes that use it, then flush, without
 * which the last run is not drawn. The program, blending and depth state are set in begin and not
 * again in flush, so other GL drawing in between would upset the pass.
 */
#include "engine/gl/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/shaders.h"

namespace brio::gl {

bool UiBatch::init(bool es, std::string& error) {
  if (!program_.build("ui", shaders::kUiVertex, shaders::kUiFragment, es, error)) return false;
  targetSize_ = program_.uniform("uTargetSize");
  coverageUniform_ = program_.uniform("uCoverage");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto attrib = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attrib(0, 2, offsetof(Vertex, x));
  attrib(1, 2, offsetof(Vertex, u));
  attrib(2, 4, offsetof(Vertex, r));
  glBindVertexArray(0);
  return true;
}

UiBatch::~UiBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(int width, int height, DrawStats& stats) {
  stats_ = &stats;
  program_.use();
  glUniform2f(targetSize_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.uniform("uTexture"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage adds up: 0.5 drawn over 0.5 leaves
  // 0.75, where the colour factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  texture_ = 0;
  vertices_.clear();
}

void UiBatch::setTexture(GLuint texture, bool coverage) {
  if (texture == texture_ && coverage == coverage_) return;
  // What is queued belongs to the old texture, so it is drawn before the change.
  flush();
  texture_ = texture;
  coverage_ = coverage;
}

void UiBatch::vertex(Vec2 p, Vec2 uv, Color c) { vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a}); }

void UiBatch::quad(Rect p, Rect uv, Color c) {
  Vec2 a = p.min(), b = p.max(), ta = uv.min(), tb = uv.max();
  vertex(a, ta, c);
  vertex({b.x, a.y}, {tb.x, ta.y}, c);
  vertex(b, tb, c);
  vertex(a, ta, c);
  vertex(b, tb, c);
  vertex({a.x, b.y}, {ta.x, tb.y}, c);
}

void UiBatch::roundedQuad(Rect r, float radius, Color color) {
  // A 100 by 20 rectangle with radius 15 gets 10, which makes its ends half circles. An empty
  // rectangle ends up with radius 0 and takes the plain quad, so the divisions in uv never see a
  // zero size.
  radius = std::min(radius, std::min(r.width, r.height) / 2);
  if (radius <= 0.5f) {
    quad(r, {0, 0, 1, 1}, color);
    return;
  }
  // A fan from the middle round the outline: the shape is convex. Each corner is a quarter circle.
  constexpr int kSteps = 8;
  const Vec2 corners[4] = {{r.max().x - radius, r.max().y - radius}, {r.x + radius, r.max().y - radius},
                           {r.x + radius, r.y + radius}, {r.max().x - radius, r.y + radius}};
  auto uv = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
  std::vector<Vec2> outline;
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= kSteps; ++i) {
      // Corners run anticlockwise from the top right, a quarter turn each: corner 1 at step 4 is
      // 1.5 quarters, or 135 degrees.
      const float a = (static_cast<float>(c) + static_cast<float>(i) / kSteps) * kPi / 2;
      outline.push_back({corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
    }
  }
  const Vec2 middle = r.center();
  for (size_t i = 0; i < outline.size(); ++i) {
    // The remainder joins the last point to the first. The straight sides come from the pairs that
    // span two corners.
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    vertex(middle, uv(middle), color);
    vertex(a, uv(a), color);
    vertex(b, uv(b), color);
  }
}

void UiBatch::flush() {
  // Without a texture the queue is dropped, not kept for the next one.
  if (vertices_.empty() || !texture_) {
    vertices_.clear();
    return;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1f(coverageUniform_, coverage_ ? 1.0f : 0.0f);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  if (stats_) stats_->add(static_cast<int64_t>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace brio::gl
