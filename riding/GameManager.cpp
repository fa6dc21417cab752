/*
 * Gives a scene its bike on activation. An object already tagged "Player" is kept; otherwise the
 * template chosen by the stored PlayerIndex is instantiated at the template's own position and
 * rotation.
 */
#include "riding/GameManager.h"

#include "platform/log.h"
#include "platform/world.h"
#include "progress/SaveKeys.h"

namespace brio {

void GameManager::onActivate() {
  BrioEvents::OnGameStart.subscribe(this, &GameManager::GameStart);
  BrioEvents::OnGameEnd.subscribe(this, &GameManager::GameEnd);
  Player = Ref<SceneObject>(object().scene().findWithTag("Player"));
  // The subscriptions above come before this return, so onDeactivate has both to undo on every
  // path.
  if (Player) return;
  int32_t i = SaveKeys::PlayerIndex.read(world().settings());
  // Negative, past the end and empty slots all leave Player empty. With three templates, 2 can
  // pass and 3 cannot.
  if (i < 0 || static_cast<size_t>(i) >= playerPrefabs.size() || !playerPrefabs[static_cast<size_t>(i)]) {
    log::error("GameManager: PlayerIndex " + std::to_string(i) + " names no bike template; no bike was spawned");
    return;
  }
  SceneObject& bike = *playerPrefabs[static_cast<size_t>(i)];
  Player = Ref<SceneObject>(
      &object().scene().instantiate(bike, bike.transform().position(), bike.transform().rotation()));
}

void GameManager::onDeactivate() {
  BrioEvents::OnGameStart.unsubscribe(this, &GameManager::GameStart);
  BrioEvents::OnGameEnd.unsubscribe(this, &GameManager::GameEnd);
}

void GameManager::GameStart(const Sender&, const EventArgs&) {}

void GameManager::GameEnd(const Sender&, const EventArgs&) {}

void GameManager::describe(Describe<GameManager>& d) {
  d.field("playerPrefabs", &GameManager::playerPrefabs).field("Player", &GameManager::Player);
}

}  // namespace brio
