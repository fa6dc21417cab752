#pragma once
// The fog uniforms of the shared fog snippet, from the world's rendering state.
#include "engine/gl/program.h"
#include "platform/rendering.h"

namespace brio::gl {

// `program` must be in use.
inline void setFog(const Program& program, const Rendering& rendering) {
  const Color c = rendering.fogColor;
  glUniform3f(program.uniform("uFogColor"), c.r, c.g, c.b);
  glUniform3f(program.uniform("uFog"), rendering.fogStart, rendering.fogEnd, rendering.fog ? 1.0f : 0.0f);
}

}  // namespace brio::gl
