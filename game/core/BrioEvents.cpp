/*
 * Collects the addresses of the bus events in one table, so that callers can walk them as a group.
 * The events are shared, not copied, and BrioButton's own buttonDown and buttonUp are not among
 * them.
 */
#include "core/BrioEvents.h"

namespace brio {

const std::array<BrioEvent*, BrioEvents::eventCount>& BrioEvents::all() {
  // Too many entries for eventCount do not compile, but too few do: the remaining slots become
  // null pointers, so the count and this list must change together.
  static const std::array<BrioEvent*, eventCount> events = {
      &OnGameStart,          &OnGameEnd,
      &OnGamePause,          &OnGameResume,
      &OnGameExit,           &OnGameComplete,
      &BrioActionCall,       &BrioTweenCall,
      &PlayMenuTween,        &OnBackButtonPress,
      &OnPlayerRespawn,      &OnPlayerDead,
      &OnPlayerHealthPickup, &OnPlayerCoinPickup,
      &OnPlayerShieldPickup, &OnPlayerMagnetPickup,
      &OnPlayerTimerPickup,  &OnPlayerMultiplerPickup,
      &OnPlayerBoostPickup,  &OnSwipeRight,
      &OnSwipeLeft,          &OnSwipeUp,
      &OnSwipeDown,          &AddScore,
      &AddCoins,             &AddDistance,
      &AddMutiplier,         &DecreaseHealth,
      &playSound,            &MuteSound,
      &PlaySingleShotSound,  &PlayLoopSound,
      &StopLoopSound,        &OpenReview,
      &OpenMoreGames,        &StartADs,
      &showAdd,              &showVideo,
      &CheckIfVideoAvailable, &silentScoreSubmit,
      &displayLeaderBoard,
  };
  return events;
}

}  // namespace brio
