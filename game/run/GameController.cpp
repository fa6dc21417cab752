/*
 * Sets a level up in two steps and then reacts to two events. Creation collects the tagged hazards
 * and adds a sound controller or HUD if the scene has none; the start step picks the music and, if
 * no bike was placed in the scene, spawns one from the HUD's templates, so the HUD must exist by
 * then. While active, it switches hazards back on after a respawn and brings the bike to rest
 * after the finish.
 */
#include "run/GameController.h"

#include "audio/LoopSounds.h"
#include "audio/SoundController.h"
#include "core/BrioHelper.h"
#include "hud/INGameUI.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "riding/ChosenBike.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
// Holds references rather than raw pointers because the lists are used again at each respawn, when
// an object may already be destroyed; hence the null checks in the loops.
std::vector<Ref<SceneObject>> allTagged(Scene& scene, std::string_view tag) {
  std::vector<Ref<SceneObject>> out;
  for (SceneObject* o : scene.findAllWithTag(tag)) out.emplace_back(o);
  return out;
}
}  // namespace

std::string GameController::LevelMusicFor(const std::string& sceneName) {
  static const std::pair<const char*, const char*> table[] = {
      {"Airport", LoopSounds::AirportLevel}, {"Forest", LoopSounds::ForestLevel}, {"Water", LoopSounds::WaterLevel},
      {"Sky", LoopSounds::SkyLevel}};
  // Matches part of the name and the first row wins: "Forest2" gives the forest loop, and
  // "WaterSky" would give the water one.
  for (const auto& [part, loop] : table) {
    if (sceneName.find(part) != std::string::npos) return loop;
  }
  return {};
}

void GameController::onCreate() {
  Scene& scene = object().scene();
  FallDownCollider = allTagged(scene, "FallDownCollider");
  Obstacles = allTagged(scene, "Obstacle");
  hazardsCollected_ = true;
  SceneObject* start = scene.findWithTag("StartSpawnPoint");
  StartPoint = start ? Ref<Transform>(&start->transform()) : Ref<Transform>();
  for (const Ref<SceneObject>& fall : FallDownCollider) {
    if (!fall) continue;
    fall->setActive(true);
    if (Collider* c = fall->get<Collider>()) {
      c->setEnabled(true);
      // The bike detects a fall in onTriggerEnter; a solid collider would reach onCollisionBegin
      // instead, which looks for obstacles.
      c->isTrigger = true;
    }
  }
  world().time().setTimeScale(1);
  // Static, so the value of an earlier level would otherwise carry over.
  isGameEnd = false;
  if (!scene.findObjectOfType<SoundController>() && SoundControllerprefab) scene.instantiate(*SoundControllerprefab);
  if (!scene.findObjectOfType<INGameUI>() && UiPrefab) scene.instantiate(*UiPrefab);
  Player = Ref<SceneObject>(scene.findWithTag("Player"));
  scene.create("RunRecorder").add<RunRecorder>();
  LevelName = world().scenes().activeName();
}

void GameController::onActivate() {
  Brio::onActivate();
  BrioEvents::OnPlayerRespawn.subscribe(this, &GameController::OnPlayerRespawn);
  BrioEvents::OnGameComplete.subscribe(this, &GameController::OnGameComplete);
  Static = Ref<GameController>(this);
}

void GameController::onDeactivate() {
  Brio::onDeactivate();
  BrioEvents::OnPlayerRespawn.unsubscribe(this, &GameController::OnPlayerRespawn);
  BrioEvents::OnGameComplete.unsubscribe(this, &GameController::OnGameComplete);
}

void GameController::onStart() {
  std::string music = LevelMusicFor(LevelName);
  if (!music.empty()) PlayLoopSpound(music);
  // A bike placed in the scene is kept, and such a level gets no RunGhost either.
  if (Player) return;
  if (!INGameUI::Static) {
    log::error("GameController: no in-game HUD holds the bike templates; no bike was spawned");
    return;
  }
  Playersprefab = INGameUI::Static->Playersprefab;
  SceneObject* bike = chosenBike(world().settings(), Playersprefab, "GameController");
  if (!bike) return;
  if (!StartPoint) {
    log::error("GameController: the level has no object tagged StartSpawnPoint; no bike was spawned");
    return;
  }
  // The position comes from the start point but the rotation from the template, so turning the
  // start point does not turn the bike.
  Player = Ref<SceneObject>(&object().scene().instantiate(*bike, StartPoint->position(), bike->transform().rotation()));
  object().scene().create("RunGhost").add<RunGhost>();
}

void GameController::OnPlayerRespawn(const Sender&, const EventArgs&) {
  // A level without fall volumes (or without obstacles) still re-arms what it has.
  if (!hazardsCollected_) return;
  for (const Ref<SceneObject>& fall : FallDownCollider) {
    if (!fall) continue;
    fall->setActive(true);
    if (Collider* c = fall->get<Collider>()) c->setEnabled(true);
  }
  for (const Ref<SceneObject>& obstacle : Obstacles) {
    if (!obstacle) continue;
    obstacle->setActive(true);
    // A crash disables the collider of the obstacle it hit; without this the next ride would pass
    // through it.
    if (Collider* c = obstacle->get<Collider>()) c->setEnabled(true);
  }
}

void GameController::OnGameComplete(const Sender&, const EventArgs&) {
  log::info("Done");
  BrioEvents::BrioActionCall.raise(Sender("StopLoopSound"), {});
  if (!Player) return;
  if (auto* bike = Player->get<bikeController>()) bike->setEnabled(false);
  // The callback runs a second later, so it takes its own reference, which is empty if the bike is
  // destroyed meanwhile.
  Ref<SceneObject> player = Player;
  startRoutine(BrioHelper::waitThenCallback(1, [player] {
    if (!player) return;
    if (auto* body = player->get<RigidBody>()) body->setVelocity(Vec3::zero());
  }));
}

void GameController::describe(Describe<GameController>& d) {
  d.base<Brio>()
      .field("isGameStarted", &GameController::isGameStarted)
      .field("ScriptsToEnable", &GameController::ScriptsToEnable)
      .field("SoundControllerprefab", &GameController::SoundControllerprefab)
      .field("UiPrefab", &GameController::UiPrefab)
      .field("Player", &GameController::Player)
      .field("StartPoint", &GameController::StartPoint)
      .field("LevelName", &GameController::LevelName)
      .field("FallDownCollider", &GameController::FallDownCollider)
      .field("Obstacles", &GameController::Obstacles);
}

}  // namespace brio
