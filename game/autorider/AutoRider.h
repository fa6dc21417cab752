#pragma once
// The automatic rider: rides a level through the same controls a player has, and knows only what
// a player sees: the bike's speed, pitch and wheels, the ground within kReach metres ahead of the
// bike (rays cast down onto the level's track pieces) and the obstacles (tagged "Obstacle") on
// it. It rides fast at gaps and at the lips of kickers it sees fall away, slows for steps and
// drops, stops for a moving obstacle in its way, keeps the nose along its flight in the air, and
// after a crash takes the revive the HUD offers. The level tool, the tests and the benchmarks
// share it. Its style sets how it rides: the steady rider above, the skilled rider (each bike at
// its own top speed where the track allows, the bike's pitch set to the ground it will land on),
// or one of the simple strategies the level tool measures the levels against.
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
  static constexpr float kSkilledReach = 40;  // and the skilled rider, who sizes up a lip in time
                                              // to brake for it from any bike's top speed
  static constexpr float kSpacing = 1.5f;  // metres between two looks at the ground
  static constexpr float kBelow = 15;      // how far below the bike a look reaches
  static constexpr float kWaitReach = 16;  // metres ahead in which a moving obstacle is waited for:
                                           // enough to stop from a cruise
  static constexpr float kSlack = 6;       // degrees of pitch error let be in the air
  static constexpr float kSteep = 35;      // on the ground, pitch that calls for a lean

  // How the throttle and the lean are worked.
  struct Style {
    enum class Speed {
      Steady,              // the speeds above
      Skilled,             // the bike's own top speed, careful only off drops and, after a
                           // crash, where it crashed
      Constant,            // `constant` m/s everywhere
      Held,                // the throttle held down
      ReleasedBeforeLips,  // held, and let go kReleaseReach before every edge
    };
    enum class Lean {
      Flight,   // the nose along the flight
      Landing,  // the nose set to the slope of the ground the flight comes down on
      None,
      Back,     // held back all the way
      Forward,  // held forward all the way
    };
    Speed speed = Speed::Steady;
    Lean lean = Lean::Flight;
    float constant = kCruise;
  };
  static constexpr float kReleaseReach = 6;  // metres before an edge where ReleasedBeforeLips lets go

  AutoRider() = default;
  explicit AutoRider(Style style) : style_(style) {}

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
    std::vector<Look> looks;  // from the bike's x to the rider's reach ahead
    Ahead ahead = Ahead::Open;
    float edgeX = 0;          // where the ground ends, when it does
    bool hazard = false;      // a moving obstacle stands in the bike's way within the wait reach
    float lipSpeed = 0;       // when set, the speed to leave the lip ahead at
    bool careful = false;     // near an earlier crash: ridden at the steady rider's speeds
  };

  // Looks ahead of the bike standing at `at` through `physics`. Only the level's track pieces are
  // ground; the bike, its rider and hazards are looked past. Rays along the bike's way at wheel
  // and rider height find moving obstacles (tagged "Obstacle", with a rigid body) in it.
  // `waitReach`: how far ahead a moving obstacle in the way counts.
  static View look(Vec3 at, Physics& physics, float waitReach = kWaitReach, float reach = kReach);
  // A loose obstacle (tagged "Obstacle", moved by physics) rolling within kWaitReach ahead, in the
  // bike's way or into it before the bike is past, that the bike can still stop short of.
  static bool rollingIntoTheWay(const bikeController& bike);
  // The controls for the next frame: from the bike alone without a view. The bike stops for a
  // moving obstacle in its way and goes on once it has gone.
  static Controls decide(const bikeController& bike, const View* view, const Style& style);
  static Controls decide(const bikeController& bike, const View* view) { return decide(bike, view, Style()); }

  // Looks, decides and presses, for one frame.
  static void steer(const bikeController& bike, InputController& input, const Style& style);
  static void steer(const bikeController& bike, InputController& input) { steer(bike, input, Style()); }
  // One frame of a whole run: counts crashes and respawns, presses the HUD's offer to continue
  // once it shows after a crash, and steers.
  void drive(bikeController& bike, InputController& input);
  // As the on-screen controls press and release.
  static void press(InputController& input, Controls c);

  int crashes() const { return crashes_; }
  int respawns() const { return respawns_; }

  // Degrees, nose up positive.
  static float pitchOf(const Transform& t);
  // Where a body flying from `at` with `velocity` comes down on the track, when it does within
  // kFlightHorizon seconds: there, and the slope in degrees like a pitch (0 at an edge).
  struct Landing {
    float x = 0, y = 0;
    float slope = 0;
    bool edge = false;  // on the brink of a pit or a step
  };
  static std::optional<Landing> landing(Vec3 at, Vec3 velocity, Physics& physics);
  static std::optional<float> landingSlope(Vec3 at, Vec3 velocity, Physics& physics) {
    const std::optional<Landing> l = landing(at, velocity, physics);
    return l ? std::optional<float>(l->slope) : std::nullopt;
  }
  // A lip ahead: ground rising into a fall, that throws the bike (a kicker's, a pit's), or the
  // brink of a gap ahead.
  struct Lip {
    float x = 0, y = 0;
    float degrees = 0;  // how steeply it throws
  };
  static std::optional<Lip> lipAhead(const View& view);
  // For the skilled rider: the fastest speed, up to the bike's top speed, at which leaving `lip`
  // the bike lands on ground it rides on (not a face rising into it, not the brink of a pit or
  // a step); the top speed when none does.
  static float lipSpeed(const bikeController& bike, const Lip& lip, Physics& physics);
  // The lip as close looks find it: where its ground really ends, and its slope there.
  static Lip sizedUp(const Lip& seen, Physics& physics);
  static constexpr float kFlightHorizon = 4;

 private:
  static View lookFor(const bikeController& bike, Physics& physics, const Style& style);
  // For the skilled rider: a swinging obstacle ahead (tagged "Obstacle", kinematic, turning) that
  // hangs across the way while the bike passes it, judged by how it was seen to swing: as fast
  // as since the last look, and back from hanging straight down as often as it was seen to be.
  // Until it has been seen to start a swing, the rider waits for one.
  bool swingInTheWay(const bikeController& bike);
  static float targetSpeed(const bikeController& bike, const View& view, const Style& style);
  static float leanFor(const bikeController& bike, const Style& style);
  void takeTheRevive(const bikeController& bike);

  Style style_;
  struct Swing {
    const void* object;
    float angle;  // degrees of the arm from hanging straight down
    double at;
    float rate = 0;        // degrees a second
    double snapped = -1;   // when it was last seen back at hanging straight down, turning round
    double period = 0;     // between the last two of those, once seen
  };
  std::vector<Swing> swings_;
  float lipAt_ = -1e9f, lipSpeed_ = 0;
  std::vector<float> crashedAt_;
  bool down_ = false;
  double askedAt_ = -1;
  int crashes_ = 0;
  int respawns_ = 0;
};

}  // namespace brio
