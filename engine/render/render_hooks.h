#pragma once
// The render-time hooks, shared by the window's renderer and the headless one, and the seam
// through which a physics backend supplies interpolated poses.
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"

namespace brio {

// Where the renderer reads the pose of an object. A physics backend registers one as a world
// service to hand out moving bodies' poses interpolated between its last two steps; without one
// the transform's own pose is drawn.
class PoseSource {
 public:
  virtual ~PoseSource() = default;
  virtual void pose(const SceneObject& object, Vec3& position, Quat& rotation) const = 0;
};

struct DrawPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};
DrawPose drawPose(World& world, const SceneObject& object);

// Enabled cameras on active objects, in increasing depth (scene order among equals).
std::vector<Camera*> camerasInOrder(World& world);
// onPreCull then onPreRender for the live behaviours on the camera's object.
void runCameraHooks(Camera& camera);
// onGui for every live, started behaviour of the active scene, in object order.
void runGuiHooks(World& world);

}  // namespace brio
