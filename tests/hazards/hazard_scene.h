#pragma once
// A game world with one object at a time for the hazard behaviours: the object is built
// inactive, configured, then activated, as a scene file would have it.
#include <cmath>
#include <string>

#include "fixture/game_world.h"
#include "platform/templates.h"

namespace brio::test {

struct HazardWorld {
  GameWorld w;

  explicit HazardWorld(bool physics = false) : w(BRIO_CONTENT_DIR, physics) {}

  // An inactive object at `at`; activate it once its components are set.
  SceneObject& object(const std::string& name, Vec3 at = {}) {
    SceneObject& o = w.scene().create(name);
    o.setActive(false);
    o.transform().setPosition(at);
    return o;
  }
  // A template kept in the world's template library.
  SceneObject& templateObject(const std::string& name) { return w.world().templates().store().create(name); }
  void frames(int n) { w.frames(n); }
  void seconds(double s) { w.frames(static_cast<int>(std::lround(s * 50))); }
  double clock() { return w.world().time().time(); }
};

}  // namespace brio::test
