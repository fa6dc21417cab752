#pragma once
// The in-game HUD: registers itself as the process-wide HUD when created if the slot is empty or
// holds a destroyed HUD, and holds the bike templates a level spawns from.
#include <vector>

#include "core/Brio.h"

namespace brio {

class INGameUI : public Brio {
 public:
  static inline Ref<INGameUI> Static;
  std::vector<Ref<SceneObject>> Playersprefab;
  Ref<SceneObject> HUD;
  Ref<SceneObject> revivepanel;

  static void describe(Describe<INGameUI>& d) { d.base<Brio>().field("Playersprefab", &INGameUI::Playersprefab); }

 protected:
  void onCreate() override {
    if (!Static) Static = Ref<INGameUI>(this);
  }
};

}  // namespace brio
