/*
 * Runs the camera hooks in depth order, then clears the GUI before its hooks.
 */
#include "engine/render/headless_renderer.h"

#include "engine/render/render_hooks.h"

namespace brio {

void HeadlessRenderer::render() {
  for (Camera* c : camerasInOrder(world_)) runCameraHooks(*c);
  clearGui();
  runGuiHooks(world_);
}

}  // namespace brio
