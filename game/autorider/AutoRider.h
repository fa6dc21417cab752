#pragma once
// The automatic rider: rides a level through the same controls a player has, and knows only what
// a player sees: the bike's speed, pitch and wheels, the ground within kReach metres ahead of the
// bike (rays cast down onto the level's track pieces) and the obstacles (tagged "Obstacle") on
// it. It rides fast at gaps and at the lips of kickers it sees fall away, slows for steps and
// drops, stops for a moving obstacle in its way, keeps the nose along its flight in the air, and
// after a crash takes the revive the HUD offers. The level tool, the tests and the benchmarks
// share it.
#include <optional>
#include <vector>

#include "platform/math.h"

namespace brio {

class InputController;
class Physics;
class Transform;
class bikeController;

class AutoRider {
 public:
  static constexpr float kCruise = 16;     // m/s on open ground
  static constexpr float kFast = 18;       // m/s, at most, riding at a gap or a kicker
  static constexpr float kCareful = 10;    // m/s riding off a step or a drop
  static constexpr float kReach = 24;      // metres of track ahead that the rider sees
  static constexpr float kSpacing = 1.5f;  // metres between two looks at the ground
  static constexpr float kBelow = 15;      // how far below the bike a look reaches
  static constexpr float kWaitReach = 16;  // metres ahead in which a moving obstacle is waited for:
                                           // enough to stop from a cruise
  static constexpr float kSlack = 6;       // degrees of pitch error let be in the air
  static constexpr float kSteep = 35;      // on the ground, pitch that calls for a lean

  // Each -1, 0 or 1, as the on-screen controls give them.
  struct Controls {
    float throttle = 0;
    float lean = 0;
  };

  // What lies ahead: the track's height at each look (none where no track is within reach of
  // the ray: a gap, or a drop deeper than kBelow).
  struct Look {
    float x = 0;
    std::optional<float> ground;
  };
  // What the rider makes of it: where the ground ends ahead of the bike, if it does.
  enum class Ahead { Open, Gap, Kicker, Drop };
  struct View {
    std::vector<Look> looks;  // from the bike's x to kReach ahead
    Ahead ahead = Ahead::Open;
    float edgeX = 0;          // where the ground ends, when it does
    bool hazard = false;      // a moving obstacle stands in the bike's way within kWaitReach
  };

  // Looks ahead of the bike standing at `at` through `physics`. Only the level's track pieces are
  // ground; the bike, its rider and hazards are looked past. Rays along the bike's way at wheel
  // and rider height find moving obstacles (tagged "Obstacle", with a rigid body) in it.
  static View look(Vec3 at, Physics& physics);
  // A loose obstacle (tagged "Obstacle", moved by physics) rolling within kWaitReach ahead, in the
  // bike's way or into it before the bike is past, that the bike can still stop short of.
  static bool rollingIntoTheWay(const bikeController& bike);
  // The controls for the next frame: from the bike alone without a view. The bike stops for a
  // moving obstacle in its way and goes on once it has gone.
  static Controls decide(const bikeController& bike, const View* view);

  // Looks, decides and presses, for one frame.
  static void steer(const bikeController& bike, InputController& input);
  // One frame of a whole run: counts crashes and respawns, presses the HUD's offer to continue
  // once it shows after a crash, and steers.
  void drive(bikeController& bike, InputController& input);
  // As the on-screen controls press and release.
  static void press(InputController& input, Controls c);

  int crashes() const { return crashes_; }
  int respawns() const { return respawns_; }

  // Degrees, nose up positive.
  static float pitchOf(const Transform& t);

 private:
  static float targetSpeed(const bikeController& bike, const View& view);
  static float leanFor(const bikeController& bike);
  void takeTheRevive(const bikeController& bike);

  bool down_ = false;
  double askedAt_ = -1;
  int crashes_ = 0;
  int respawns_ = 0;
};

}  // namespace brio
