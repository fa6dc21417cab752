#pragma once
// What a tap on an area panel's level buttons does, picked by the tabs under the grid: ride the
// level (0), practise it (1) or watch its kept best run (2). Each button carries a practice and a
// replay layer over itself; the mode shows the one it needs, whose own button appears where the
// level allows it (open, or with a best run).
#include <cstdint>
#include <vector>

#include "platform/scene.h"

namespace brio {

class LevelGridMode : public Behaviour {
 public:
  // One per mode, in order, shown under the chosen tab.
  std::vector<Ref<SceneObject>> highlights;

  void show(int32_t mode);
  int32_t mode() const { return mode_; }

  static void describe(Describe<LevelGridMode>& d);

 protected:
  // Every visit starts by riding.
  void onActivate() override;

 private:
  int32_t mode_ = 0;
};

}  // namespace brio
