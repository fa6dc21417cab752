#pragma once
// What one frame sent to the GPU, for the benchmarks: draw calls and the triangles they carry.
#include <cstdint>

namespace brio::gl {

struct DrawStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  void add(int64_t vertices) {
    ++drawCalls;
    triangles += vertices / 3;
  }
};

}  // namespace brio::gl
