#pragma once
// The simple bike spawner: spawns the chosen bike from its own templates when the scene has none.
#include <vector>

#include "core/BrioEvents.h"
#include "platform/scene.h"

namespace brio {

class GameManager : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> playerPrefabs;
  Ref<SceneObject> Player;

  void GameStart(const Sender& obj, const EventArgs& args);
  void GameEnd(const Sender& obj, const EventArgs& args);

  static void describe(Describe<GameManager>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace brio
