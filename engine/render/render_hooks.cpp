#include "engine/render/render_hooks.h"

#include <algorithm>

#include "platform/scenes.h"
#include "engine/runtime/engine_world.h"

namespace brio {

DrawPose drawPose(const SceneObject& object) {
  const Transform& t = object.transform();
  return {t.position(), t.rotation(), t.lossyScale()};
}

std::vector<Camera*> camerasInOrder(World& world) {
  std::vector<Camera*> out = EngineWorld::of(world).cameras();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

namespace {
template <class Hook>
void forLive(const std::vector<Behaviour*>& behaviours, Hook hook) {
  if (behaviours.empty()) return;  // most objects (track, scenery) have none: spare the copy
  std::vector<Behaviour*> snapshot = behaviours;
  for (Behaviour* b : snapshot) {
    if (b->isActiveAndEnabled() && b->started()) hook(*b);
  }
}
}  // namespace

void runCameraHooks(Camera& camera) {
  forLive(camera.object().behaviours(), [](Behaviour& b) { b.onPreCull(); });
  forLive(camera.object().behaviours(), [](Behaviour& b) { b.onPreRender(); });
}

void runGuiHooks(World& world) {
  // Live behaviours only (enabled, on active objects), as the frame's own walk takes them.
  std::vector<Behaviour*> live;
  for (const auto& o : world.scenes().active().objects()) {
    for (Behaviour* b : o->behaviours()) {
      if (b->isActiveAndEnabled() && b->started()) live.push_back(b);
    }
  }
  for (Behaviour* b : live) {
    if (b->isActiveAndEnabled()) b->onGui();
  }
}

}  // namespace brio
