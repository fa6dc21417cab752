#include "engine/render/render_hooks.h"

#include <algorithm>

#include "platform/scenes.h"
#include "platform/world.h"

namespace brio {

DrawPose drawPose(const SceneObject& object) {
  const Transform& t = object.transform();
  return {t.position(), t.rotation(), t.lossyScale()};
}

std::vector<Camera*> camerasInOrder(World& world) {
  std::vector<Camera*> out;
  for (const auto& o : world.scenes().active().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& component : o->components()) {
      auto* c = dynamic_cast<Camera*>(component.get());
      if (c && c->enabled()) out.push_back(c);
    }
  }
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
  std::vector<SceneObject*> objects;
  for (const auto& o : world.scenes().active().objects()) objects.push_back(o.get());
  for (SceneObject* o : objects) {
    if (!o->destroyed() && o->activeInHierarchy()) forLive(o->behaviours(), [](Behaviour& b) { b.onGui(); });
  }
}

}  // namespace brio
