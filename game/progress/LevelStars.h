#pragma once
// A level's time targets for stars, kept in the level scene, and the area scheme's record of a
// finished level: its completion mark ("Level_" + its number, which opens the next level) and
// its stars under its own name, never lower than an earlier result.
#include <cstdint>
#include <string>

#include "platform/scene.h"
#include "platform/settings.h"

namespace brio {

class LevelStars : public Behaviour {
 public:
  // Race times in seconds at or under which a finish earns three or two stars; any finish earns
  // one.
  float ThreeStars = 30;
  float TwoStars = 40;
  // The slowest finish the level is laid out for; a slower finish still earns one star.
  float OneStar = 60;

  int32_t starsFor(float raceTime) const;
  // The targets as the player reads them: "3 stars 38 s · 2 stars 46 s · 1 star 57 s".
  std::string targets() const;
  // What a finish earning `stars` leaves to aim for: "Next: 2 stars in 46 s", or "All three stars!".
  std::string nextTarget(int32_t stars) const;
  // A level button's line: the time that wins its next star in whole seconds, rounded up ("57 s"
  // with no star yet, the three-star time once two or three are won).
  static std::string tileTarget(float three, float two, float one, int32_t stars);

  // Stores the result of a finished level scene named a prefix, "_" and its number; false, with
  // a log line, for a name of another form.
  static bool recordAreaResult(Settings& settings, const std::string& levelName, int32_t stars);

  static void describe(Describe<LevelStars>& d);
};

}  // namespace brio
