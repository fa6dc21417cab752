#include "engine/render/render_hooks.h"

#include <algorithm>

#include "platform/rendering.h"
#include "platform/scenes.h"
#include "engine/runtime/engine_world.h"
#include "platform/settings.h"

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

std::string storeNoticeLine(const std::string& notice) {
  size_t end = notice.find(". ");
  return end == std::string::npos ? notice : notice.substr(0, end + 1);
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
  // A store that was rolled back, started afresh or cannot save says so over whatever scene
  // shows first, for the first seconds of the session; the log has the details.
  if (world.time().realTime() >= kStoreNoticeSeconds) return;
  std::string notice = world.settings().openNotice();
  if (notice.empty()) return;
  const float width = static_cast<float>(std::max(world.device().screenWidth(), 320));
  const int fontSize = std::max(14, world.device().screenHeight() / 30);
  GuiStyle style;
  style.fontSize = fontSize;
  style.textColor = {1.0f, 0.92f, 0.3f, 1.0f};
  style.alignment = TextAnchor::UpperCenter;
  const std::string line = storeNoticeLine(notice);
  const Rect where(0, static_cast<float>(fontSize) / 2, width, static_cast<float>(fontSize) * 2);
  // A dark copy just behind keeps the line readable over a light sky.
  GuiStyle shadow = style;
  shadow.textColor = {0, 0, 0, 0.8f};
  Rendering& rendering = world.rendering();
  rendering.label(Rect(where.x + 2, where.y + 2, where.width, where.height), line, shadow);
  rendering.label(where, line, style);
}

}  // namespace brio
