#pragma once
// Offscreen colour and depth buffers: the 3D scene is drawn into one below the full size, then
// stretched onto the frame with a linear filter; an enlarged screenshot is drawn into another; a
// camera with a target texture draws into one whose colour the UI and materials then sample.
#include "engine/gl/gl_api.h"

namespace brio::gl {

class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget();

  // Binds the target at this size (made or remade as needed) for drawing.
  void bind(int width, int height);
  // Stretches what was drawn over `framebuffer` from 0,0 to width x height, and binds it.
  void blitTo(GLuint framebuffer, int width, int height) const;
  // The colour drawn, as a texture (0 before the first bind).
  GLuint colourTexture() const { return colour_; }

 private:
  void release();
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace brio::gl
