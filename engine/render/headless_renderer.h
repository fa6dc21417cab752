#pragma once
// The renderer of headless runs: the same hooks at the same place in the frame and the same
// state as the window's renderer, without drawing. Screenshot requests stay listed.
#include "platform/rendering.h"
#include "engine/runtime/engine_world.h"

namespace brio {

class HeadlessRenderer final : public WorldSystem, public Rendering {
 public:
  explicit HeadlessRenderer(World& world) : world_(world) {}
  void render() override;

 private:
  World& world_;
};

}  // namespace brio
