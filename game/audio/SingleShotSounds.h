#pragma once
// The one-shot names the code itself asks for.
namespace brio {

struct SingleShotSounds {
  static constexpr const char* Click = "Click";
  static constexpr const char* GameComplete = "GameComplete";
  static constexpr const char* ObstacleHit = "ObstacleHit";
  static constexpr const char* PlayerDeath = "PlayerDeath";
};

}  // namespace brio
