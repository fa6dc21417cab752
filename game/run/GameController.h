#pragma once
// The level controller: arms the fall-down volumes, makes sure the level has a sound controller
// and a HUD, starts the level music, spawns the chosen bike, re-arms hazards on respawn and stops
// the bike when the level is complete.
#include <string>
#include <vector>

#include "core/Brio.h"

namespace brio {

class GameController : public Brio {
 public:
  static inline Ref<GameController> Static;
  bool isGameStarted = false;
  static inline bool isGameEnd = false;
  std::vector<Ref<Behaviour>> ScriptsToEnable;
  Ref<SceneObject> SoundControllerprefab;
  Ref<SceneObject> UiPrefab;
  Ref<SceneObject> Player;
  Ref<Transform> StartPoint;
  std::string LevelName;
  std::vector<Ref<SceneObject>> FallDownCollider;
  std::vector<Ref<SceneObject>> Obstacles;

  void OnGameComplete(const Sender& obj, const EventArgs& args);
  void OnPlayerRespawn(const Sender& obj, const EventArgs& args);

  // The loop the level music table picks for a scene name; empty for none.
  static std::string LevelMusicFor(const std::string& sceneName);

  static void describe(Describe<GameController>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onStart() override;

 private:
  std::vector<Ref<SceneObject>> Playersprefab;
  // Set once creation has collected the tagged objects; an empty list still counts as collected.
  bool hazardsCollected_ = false;
};

}  // namespace brio
