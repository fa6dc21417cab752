#pragma once
// The game's event bus: named process-wide events raised synchronously, plus two shared flags.
// Behaviours subscribe their handlers when they become active and remove the same handlers when
// they become inactive; the bus itself is never cleared, not even between scenes.
#include <array>
#include <cstddef>

#include "platform/event.h"

namespace brio {

// Every bus event carries its payload in the sender; the args are always empty.
using BrioEvent = Event<const Sender&, const EventArgs&>;

class BrioEvents {
 public:
  BrioEvents() = delete;

  static inline bool isEffectsEnabled = true;

  static inline BrioEvent OnGameStart{"OnGameStart"};
  static inline BrioEvent OnGameEnd{"OnGameEnd"};
  static inline BrioEvent OnGamePause{"OnGamePause"};
  static inline BrioEvent OnGameResume{"OnGameResume"};
  static inline BrioEvent OnGameExit{"OnGameExit"};
  static inline BrioEvent OnGameComplete{"OnGameComplete"};
  static inline BrioEvent BrioActionCall{"BrioActionCall"};
  static inline BrioEvent BrioTweenCall{"BrioTweenCall"};
  static inline BrioEvent PlayMenuTween{"PlayMenuTween"};
  static inline BrioEvent OnBackButtonPress{"OnBackButtonPress"};
  static inline BrioEvent OnPlayerRespawn{"OnPlayerRespawn"};
  static inline BrioEvent OnPlayerDead{"OnPlayerDead"};
  static inline BrioEvent OnPlayerHealthPickup{"OnPlayerHealthPickup"};
  static inline BrioEvent OnPlayerCoinPickup{"OnPlayerCoinPickup"};
  static inline BrioEvent OnPlayerShieldPickup{"OnPlayerShieldPickup"};
  static inline BrioEvent OnPlayerMagnetPickup{"OnPlayerMagnetPickup"};
  static inline BrioEvent OnPlayerTimerPickup{"OnPlayerTimerPickup"};
  static inline BrioEvent OnPlayerMultiplerPickup{"OnPlayerMultiplerPickup"};
  static inline BrioEvent OnPlayerBoostPickup{"OnPlayerBoostPickup"};
  static inline BrioEvent OnSwipeRight{"OnSwipeRight"};
  static inline BrioEvent OnSwipeLeft{"OnSwipeLeft"};
  static inline BrioEvent OnSwipeUp{"OnSwipeUp"};
  static inline BrioEvent OnSwipeDown{"OnSwipeDown"};
  static inline BrioEvent AddScore{"AddScore"};
  static inline BrioEvent AddCoins{"AddCoins"};
  static inline BrioEvent AddDistance{"AddDistance"};
  static inline BrioEvent AddMutiplier{"AddMutiplier"};
  static inline BrioEvent DecreaseHealth{"DecreaseHealth"};
  static inline BrioEvent playSound{"playSound"};
  static inline BrioEvent MuteSound{"MuteSound"};
  static inline BrioEvent PlaySingleShotSound{"PlaySingleShotSound"};
  static inline BrioEvent PlayLoopSound{"PlayLoopSound"};
  static inline BrioEvent StopLoopSound{"StopLoopSound"};
  static inline BrioEvent OpenReview{"OpenReview"};
  static inline BrioEvent OpenMoreGames{"OpenMoreGames"};
  static inline BrioEvent StartADs{"StartADs"};
  static inline BrioEvent showAdd{"showAdd"};
  static inline BrioEvent showVideo{"showVideo"};
  static inline BrioEvent CheckIfVideoAvailable{"CheckIfVideoAvailable"};

  static inline bool isVideoAvailableToShow = false;

  static inline BrioEvent silentScoreSubmit{"silentScoreSubmit"};
  static inline BrioEvent displayLeaderBoard{"displayLeaderBoard"};

  static constexpr std::size_t eventCount = 41;

  // Every event in declaration order, for code that reaches events by name (data, run reports)
  // and for fixtures that check no handler outlived its test.
  static const std::array<BrioEvent*, eventCount>& all();
};

}  // namespace brio
