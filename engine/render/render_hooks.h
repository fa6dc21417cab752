#pragma once
// The render-time hooks, shared by the window's renderer and the headless one.
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"

namespace brio {

struct DrawPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};
// Moving bodies are drawn where their transforms are: in windowed runs the physics backend puts
// them in between their last two steps for the frame.
DrawPose drawPose(const SceneObject& object);

// Enabled cameras on active objects, in increasing depth (scene order among equals).
std::vector<Camera*> camerasInOrder(World& world);
// onPreCull then onPreRender for the live behaviours on the camera's object.
void runCameraHooks(Camera& camera);
// onGui for every live, started behaviour of the active scene, in object order; then, during the
// first kStoreNoticeSeconds of the session, the first sentence of the settings store's notice
// (progress rolled back, started afresh or not saved) across the top of the screen.
void runGuiHooks(World& world);

inline constexpr double kStoreNoticeSeconds = 12;
// The first sentence of a notice: plain enough to show on screen.
std::string storeNoticeLine(const std::string& notice);

}  // namespace brio
