/*
 * Makes sure the scene has a player bike as soon as this becomes active. An object already tagged
 * Player is used as it is; otherwise the template picked by chosenBike is instantiated.
 */
#include "riding/GameManager.h"

#include "platform/world.h"
#include "riding/ChosenBike.h"

namespace brio {

void GameManager::onActivate() {
  // Subscribed before the early returns below, so each path matches the unsubscribing in
  // onDeactivate.
  BrioEvents::OnGameStart.subscribe(this, &GameManager::GameStart);
  BrioEvents::OnGameEnd.subscribe(this, &GameManager::GameEnd);
  Player = Ref<SceneObject>(object().scene().findWithTag("Player"));
  if (Player) return;
  SceneObject* bike = chosenBike(world().settings(), playerPrefabs, "GameManager");
  // chosenBike has already logged the reason; Player stays null.
  if (!bike) return;
  Player = Ref<SceneObject>(
      &object().scene().instantiate(*bike, bike->transform().position(), bike->transform().rotation()));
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
