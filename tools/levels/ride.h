#pragma once
// One level of the build list ridden headlessly by the automatic rider, through the game's own
// wiring (a world with the app's backends in their headless profile, physics on, a fresh
// in-memory store): the level loads by name as the menus load it, its tutorial starts the run,
// and the rider rides, taking the revives the HUD offers, until the level is finished, the run
// is lost, the bike stops getting anywhere or the time runs out.
#include <string>
#include <vector>

#include "autorider/AutoRider.h"
#include "survey.h"

namespace brio::levels {

struct Ride {
  enum class Outcome { Finished, NotFinished, NotBuilt, LoadFailed };
  std::string level;
  std::string rider = "steady";  // the rider's name
  int bike = 0;
  Outcome outcome = Outcome::NotFinished;
  std::string problem;  // why the level was not finished or not loaded
  float time = 0;       // the race time of a finish; otherwise how long the rider rode
  int crashes = 0;      // crashes and falls
  std::vector<float> crashedAt;  // where along the track, one entry a crash
  int respawns = 0;     // revives used
  // Scripted riders that hold full throttle and one lean (back, none, forward) from the start and
  // never take a revive: how many finished, and whether any finished after its rider was thrown.
  int heldKeysFinished = 0;
  bool heldKeysFinishedThrown = false;
  Survey survey;
  // The level's time targets, when it has them: three, two and one star at or under these.
  bool hasStars = false;
  float threeStars = 0, twoStars = 0, oneStar = 0;
};

struct RideLimits {
  float seconds = 240;      // of riding, before the rider gives up
  float stuckSeconds = 20;  // without getting further along the track
};

// Who rides, on which bike (its index, as the garage stores it) with how many steps of each
// store upgrade.
struct Rider {
  std::string name = "steady";
  AutoRider::Style style;
  int bike = 0;
  int engine = 0, tyres = 0, suspension = 0;
};

// The levels of a build list: scenes named a prefix, "_" and a number.
std::vector<std::string> levelsOf(const std::vector<std::string>& buildList);
// The build list of the content folder.
std::vector<std::string> buildListOf(const std::string& contentDir);

Ride ride(const std::string& contentDir, const std::string& level, const RideLimits& limits = {}, const Rider& rider = {});

}  // namespace brio::levels
