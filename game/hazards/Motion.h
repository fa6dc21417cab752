#pragma once
// What the motion behaviours share. An object that carries a kinematic rigid body is an obstacle
// the bike can meet: its motion runs in the physics step, on the step clock, so the body moves a
// little every step (Bullet takes its speed from that) and a replay sees the same poses. Scenery
// without a body moves every frame.
#include "platform/scene.h"

namespace brio {

bool movesInPhysicsStep(const SceneObject& object);

}  // namespace brio

BRIO_ENUM_NAMES(brio::Space, {"Self", brio::Space::Self}, {"World", brio::Space::World});
