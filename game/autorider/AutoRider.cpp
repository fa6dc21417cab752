#include "autorider/AutoRider.h"

#include <algorithm>
#include <cmath>

#include "core/BrioButton.h"
#include "platform/physics.h"
#include "platform/track.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
// A fall of more than this between two looks is an edge, not a slope (steeper than ~45°).
constexpr float kEdgeFall = 1.5f;
// Ground rising into the edge at more than this slope throws the bike: a kicker.
constexpr float kKickerSlope = 0.27f;  // 15°
// How near a step or drop has to be before the rider slows for it.
constexpr float kBrakeReach = 9;
// Nose up this much more than the landing slope: the rear wheel touches first.
constexpr float kLandingBias = 4;
// Degrees of pitch error let be in the air when leaning to land.
constexpr float kLandingSlack = 4;
// Above its top speed, so that the skilled rider never lets go (letting go brakes).
constexpr float kOverTop = 1;
// Metres beyond the stopping distance in which the skilled rider waits for a moving obstacle.
constexpr float kWaitMargin = 4;
// A swinging arm nearer hanging straight down than this sweeps the way; the bike is in its
// sweep from kSwingClear before its pivot to kSwingClear past it.
constexpr float kSwingDanger = 70;
constexpr float kSwingClear = 2.5f;
constexpr float kSwingReach = 40;
constexpr float kSwingJudged = 2.3f;
// m/s: slower than this, a bike setting off is taken to cover the way at about it.
constexpr float kSwingPace = 8;
// Degrees turned between two looks that mean the arm started a swing from hanging straight down.
constexpr float kSnap = 30;
// Degrees a second under which an arm is still.
constexpr float kSwinging = 1;
// Seconds a swing starting from hanging straight down takes to clear the way, and the shortest
// time between two starts the rider counts on before it has seen two.
constexpr double kSwingStart = 3;
constexpr double kShortestSwing = 4;
// The landings the skilled rider aims its lip speed at: no face rising by more than this, nor a
// slope falling steeper; lips are taken as no steeper than kSteepestLip, a little steeper than
// the last look at them.
constexpr float kSteepestLandingRise = 6;
constexpr float kSteepestLandingFall = 35;
constexpr float kSteepestLip = 35;
constexpr float kLipSteeper = 1.3f;
// Ground rising at more than this slope into a fall is a lip that throws the bike.
constexpr float kLipRise = 0.15f;
constexpr float kLipSpeedStep = 0.5f;
// The slowest a lip is taken at: a short jump onto a table under a gate.
constexpr float kSlowestLip = 6;
// m/s over its target at which the skilled rider brakes.
constexpr float kBrakeOver = 1;
// m/s under its top speed from which a lip is taken at the top speed.
constexpr float kNearTop = 1;
constexpr float kRunOut = 6;
// Metres between the close looks that size up a lip, and the stretch its slope is taken over.
constexpr float kLipProbe = 0.1f;
constexpr float kLipSlopeOver = 0.6f;
// Metres a flight may come down short of or beyond where it is foretold to.
constexpr float kLandingSpread = 4;
// Metres past a brink within which a landing counts as on the brink.
constexpr float kBrinkRoom = 1.5f;
// Metres about a landing that must have nothing spanning the way over the ground; metres above the
// ground the top of such a thing stands, higher than any crate; and how far above the landing the
// look down for it starts.
constexpr float kStandingRoom = 2.5f;
constexpr float kSpansTheWay = 2;
constexpr float kOverLanding = 8;
// Degrees the ground may turn up within the run-out of a landing.
constexpr float kSharpestLandingTurn = 8;
// Metres before and past an earlier crash that the skilled rider rides carefully.
constexpr float kCarefulBefore = 40;
constexpr float kCarefulAfter = 5;
// Time step of a predicted flight, and how far above the track the bike's origin rides.
constexpr float kFlightStep = 0.04f;
constexpr float kRideHeight = 0.8f;
// The button of the revive offer.
constexpr const char* kContinue = "WatchVideo";
// Longer than a rewarded video plays.
constexpr double kAskAgain = 8;

bool isTrack(const RaycastHit& hit) { return hit.collider && hit.collider->object().get<Track>() != nullptr; }

std::optional<float> groundAt(Physics& physics, float x, float fromY, float toY) {
  for (const RaycastHit& hit : physics.raycastAll({x, fromY, 0}, {0, -1, 0}, fromY - toY)) {
    if (isTrack(hit)) return hit.point.y;
  }
  return std::nullopt;
}

// Where the ground ends within reach, and what follows: a kicker's lip throws the bike; past
// other edges, a pit with no track in it is a gap to clear (its far side may lie beyond reach),
// and lower ground without one a step or drop.
void classify(AutoRider::View& view) {
  const auto& looks = view.looks;
  for (size_t i = 1; i < looks.size(); ++i) {
    const std::optional<float> before = looks[i - 1].ground;
    if (!before) continue;
    const std::optional<float> here = looks[i].ground;
    if (here && *here > *before - kEdgeFall) continue;
    view.edgeX = looks[i - 1].x;
    const bool rising = i >= 2 && looks[i - 2].ground && (*before - *looks[i - 2].ground) / AutoRider::kSpacing > kKickerSlope;
    if (rising) {
      view.ahead = AutoRider::Ahead::Kicker;
      return;
    }
    bool pit = false;
    for (size_t j = i; j < looks.size() && !pit; ++j) pit = !looks[j].ground;
    view.ahead = pit ? AutoRider::Ahead::Gap : AutoRider::Ahead::Drop;
    return;
  }
}

// Heights above the bike's origin of the rays along its way, and where they start: past its
// front wheel.
constexpr float kWayHeights[] = {0.5f, 1.4f};
constexpr float kWayStart = 1.5f;

bool movingObstacleInTheWay(Physics& physics, Vec3 at, float reach) {
  for (float h : kWayHeights) {
    RaycastHit hit;
    const Vec3 from{at.x + kWayStart, at.y + h, 0};
    if (!physics.raycast(from, {1, 0, 0}, reach, hit) || !hit.collider) continue;
    const SceneObject& o = hit.collider->object();
    const RigidBody* body = hit.collider->attachedRigidBody();
    if (body && (o.tagContains("Obstacle") || body->object().tagContains("Obstacle"))) return true;
  }
  return false;
}

// Half the width of the way a bike needs, with room to spare.
constexpr float kHalfWay = 1.5f;
// Seconds to spare passing in front of something rolling across the way.
constexpr float kWarning = 0.4f;
// Slower than this, a loose obstacle is lying still.
constexpr float kRolling = 0.3f;
constexpr float kBikeLength = 2.2f;
// m/s² a braking bike slows by on the track.
constexpr float kStopping = 8;

bool grounded(const bikeController& bike) {
  for (const Ref<WheelCollider>& wheel : bike.wheelColliders) {
    if (wheel && wheel->isGrounded()) return true;
  }
  return false;
}
}  // namespace

AutoRider::View AutoRider::look(Vec3 at, Physics& physics, float waitReach, float reach) {
  View view;
  // From above anything a ramp within reach can rise to, down to kBelow under the bike.
  const float fromY = at.y + reach, toY = at.y - kBelow;
  // On a fixed grid along the track, so that an edge looks the same from one frame to the next.
  const float first = std::ceil(at.x / kSpacing) * kSpacing;
  for (float x = first; x <= at.x + reach + 1e-3f; x += kSpacing) view.looks.push_back({x, groundAt(physics, x, fromY, toY)});
  classify(view);
  view.hazard = movingObstacleInTheWay(physics, at, waitReach);
  return view;
}

bool AutoRider::rollingIntoTheWay(const bikeController& bike) {
  const Vec3 at = bike.transform().position();
  const RigidBody* own = bike.object().get<RigidBody>();
  const float speed = std::max(own ? own->velocity().x : 0, 1.0f);
  for (SceneObject* o : bike.object().scene().findAllWithTag("Obstacle")) {
    const RigidBody* body = o->get<RigidBody>();
    if (!body || body->isKinematic) continue;
    const Vec3 p = o->transform().position(), v = body->velocity();
    const float ahead = p.x - at.x;
    if (ahead < 0 || ahead > kWaitReach) continue;
    // One lying still is ridden at like a crate: waiting for it would be for ever.
    if (Vec3{v.x, 0, v.z}.length() < kRolling) continue;
    const bool inTheWay = std::abs(p.z) < kHalfWay;
    const bool coming = p.z * v.z < 0;
    if (!inTheWay && !coming) continue;
    // Past it before it gets into the way: ride on.
    const float passed = (ahead + kBikeLength) / speed;
    if (!inTheWay && passed + kWarning < (std::abs(p.z) - kHalfWay) / std::abs(v.z)) continue;
    // Too near to stop short of it: riding on is the better chance.
    if (speed * speed / (2 * kStopping) > ahead - kBikeLength) continue;
    return true;
  }
  return false;
}

float AutoRider::targetSpeed(const bikeController& bike, const View& view, const Style& style) {
  const float x = bike.transform().position().x;
  const bool nearEdge = view.ahead != Ahead::Open && view.edgeX - x < kReleaseReach;
  switch (style.speed) {
    case Style::Speed::Held:
      return bike.MaxMoveVel + kOverTop;
    case Style::Speed::ReleasedBeforeLips:
      return nearEdge ? 0 : bike.MaxMoveVel + kOverTop;
    case Style::Speed::Constant:
      return style.constant;
    case Style::Speed::Skilled: {
      if (view.careful) break;
      if (view.hazard || rollingIntoTheWay(bike)) return 0;
      if (view.ahead == Ahead::Drop) {
        // Braking from whatever speed it has down to the careful one by the edge.
        const RigidBody* body = bike.bikeRigidBody ? bike.bikeRigidBody.get() : bike.object().get<RigidBody>();
        const float v = body ? body->velocity().x : 0;
        const float reach = std::max(kBrakeReach, (v * v - kCareful * kCareful) / (2 * kStopping) + kBrakeReach / 2);
        if (view.edgeX - x < reach) return kCareful;
      }
      // Near the top speed, the throttle stays open: let go on a kicker's face, the bike leaves
      // its lip slower than the lip speed.
      if (view.lipSpeed > 0 && view.lipSpeed < bike.MaxMoveVel - kNearTop) return view.lipSpeed;
      return bike.MaxMoveVel + kOverTop;
    }
    case Style::Speed::Steady:
      break;
  }
  if (view.hazard || rollingIntoTheWay(bike)) return 0;
  switch (view.ahead) {
    // A flatter, longer flight clears what stands past a kicker and lands on both wheels.
    case Ahead::Gap:
    case Ahead::Kicker:
      return std::clamp(bike.MaxMoveVel, kCruise, kFast);
    case Ahead::Drop:
      return view.edgeX - x < kBrakeReach ? kCareful : kCruise;
    case Ahead::Open:
      break;
  }
  return kCruise;
}

AutoRider::Controls AutoRider::decide(const bikeController& bike, const View* view, const Style& style) {
  Controls c;
  const RigidBody* body = bike.bikeRigidBody ? bike.bikeRigidBody.get() : bike.object().get<RigidBody>();
  const float speed = body ? body->velocity().x : 0;
  const float target = view ? targetSpeed(bike, *view, style) : style.speed == Style::Speed::Constant ? style.constant : kCruise;
  c.throttle = speed < target ? 1 : 0;
  // The skilled rider brakes down to a lip's speed; the others only let go, as it does to wait.
  if (style.speed == Style::Speed::Skilled && target > 0 && speed > target + kBrakeOver) c.throttle = -1;
  c.lean = leanFor(bike, style);
  return c;
}

float AutoRider::leanFor(const bikeController& bike, const Style& style) {
  switch (style.lean) {
    case Style::Lean::None:
      return 0;
    case Style::Lean::Back:
      return -1;
    case Style::Lean::Forward:
      return 1;
    case Style::Lean::Flight:
    case Style::Lean::Landing:
      break;
  }
  const RigidBody* body = bike.bikeRigidBody ? bike.bikeRigidBody.get() : bike.object().get<RigidBody>();
  const Vec3 v = body ? body->velocity() : Vec3::zero();
  const float pitch = pitchOf(bike.transform());
  float wanted = 0, slack = kSteep;
  if (!grounded(bike)) {
    wanted = std::clamp(std::atan2(v.y, std::max(v.x, 1.0f)) * kRadToDeg, -35.0f, 25.0f);
    slack = kSlack;
    Physics* physics = bike.world().physics();
    if (style.lean == Style::Lean::Landing && physics) {
      if (const std::optional<float> slope = landingSlope(bike.transform().position(), v, *physics)) {
        wanted = *slope + kLandingBias;
        slack = kLandingSlack;
      }
    }
  }
  const float error = pitch - wanted;
  if (error > slack) return 1;    // nose too high: lean forward
  if (error < -slack) return -1;  // nose too low: lean back
  return 0;
}

AutoRider::View AutoRider::lookFor(const bikeController& bike, Physics& physics, const Style& style) {
  float waitReach = kWaitReach;
  if (style.speed == Style::Speed::Skilled) {
    const RigidBody* body = bike.bikeRigidBody ? bike.bikeRigidBody.get() : bike.object().get<RigidBody>();
    const float v = body ? body->velocity().x : 0;
    waitReach = std::max(kWaitReach, v * v / (2 * kStopping) + kWaitMargin);
  }
  return look(bike.transform().position(), physics, waitReach, style.speed == Style::Speed::Skilled ? kSkilledReach : kReach);
}

void AutoRider::steer(const bikeController& bike, InputController& input, const Style& style) {
  if (Physics* physics = bike.world().physics()) {
    const View view = lookFor(bike, *physics, style);
    press(input, decide(bike, &view, style));
  } else {
    press(input, decide(bike, nullptr, style));
  }
}

bool AutoRider::swingInTheWay(const bikeController& bike) {
  const Vec3 at = bike.transform().position();
  const RigidBody* own = bike.bikeRigidBody ? bike.bikeRigidBody.get() : bike.object().get<RigidBody>();
  const float speed = own ? own->velocity().x : 0;
  const float pace = std::max(speed, kSwingPace);
  const double now = bike.world().time().sceneTime();
  bool inTheWay = false;
  for (SceneObject* o : bike.object().scene().findAllWithTag("Obstacle")) {
    const RigidBody* body = o->get<RigidBody>();
    if (!body || !body->isKinematic) continue;
    const float ahead = o->transform().position().x - at.x;
    if (ahead < -kSwingClear || ahead > kSwingReach) continue;
    // Watched from kSwingReach, judged from kSwingJudged seconds away (from nearer when slow,
    // so that a bike waiting for it goes in one swing).
    const bool judged = ahead <= std::max(kWaitReach, speed * kSwingJudged);
    const Vec3 arm = o->transform().rotation() * Vec3{0, -1, 0};
    const float seenAngle = std::atan2(arm.x, -arm.y) * kRadToDeg;
    auto seen = std::find_if(swings_.begin(), swings_.end(), [o](const Swing& s) { return s.object == o; });
    if (seen == swings_.end()) {
      swings_.push_back({o, seenAngle, now});
      seen = swings_.end() - 1;
    } else if (now > seen->at) {
      const float turned = std::remainder(seenAngle - seen->angle, 360.0f);
      if (std::abs(turned) > kSnap) {
        if (seen->snapped >= 0) seen->period = now - seen->snapped;
        seen->snapped = now;
        seen->rate = 0;
      } else {
        seen->rate = static_cast<float>(turned / (now - seen->at));
      }
      seen->angle = seenAngle;
      seen->at = now;
    }
    // Too near to stop short of it: riding on is the better chance.
    if (!judged || speed * speed / (2 * kStopping) > ahead - kSwingClear - kBikeLength) continue;
    const double from = now + std::max(0.0f, (ahead - kSwingClear) / pace), to = now + (ahead + kSwingClear + kBikeLength) / pace;
    // Still, it is where it is; swinging and not yet seen to start a swing, it is waited for.
    if (std::abs(seen->rate) < kSwinging && seen->snapped < 0) {
      inTheWay = inTheWay || std::abs(seen->angle) < kSwingDanger;
      continue;
    }
    if (seen->snapped < 0) {
      inTheWay = true;
      continue;
    }
    // The next starts of a swing, and the swing going on now.
    if (seen->period > 0) {
      for (double start = seen->snapped + seen->period; start <= to; start += seen->period) inTheWay = inTheWay || start + kSwingStart >= from;
    } else {
      inTheWay = inTheWay || to >= seen->snapped + kShortestSwing;
    }
    for (double t = from; t <= to && !inTheWay; t += kFlightStep) {
      inTheWay = std::abs(std::remainder(seen->angle + seen->rate * static_cast<float>(t - now), 360.0f)) < kSwingDanger;
    }
  }
  return inTheWay;
}

void AutoRider::drive(bikeController& bike, InputController& input) {
  const bool down = !bike.canDetectFall;
  if (down && !down_) {
    ++crashes_;
    crashedAt_.push_back(bike.transform().position().x);
  }
  if (!down && down_) {
    ++respawns_;
    askedAt_ = -1;
    swings_.clear();  // the respawn sets the level's hazards going afresh
  }
  down_ = down;
  // Thrown off, the riding step still drives the tumbling bike: the rider keeps riding it.
  if (down) takeTheRevive(bike);
  Physics* physics = bike.world().physics();
  if (physics && style_.speed == Style::Speed::Skilled) {
    // The skilled rider times swinging arms instead of waiting for one seen in the way.
    View view = lookFor(bike, *physics, style_);
    view.hazard = swingInTheWay(bike);
    // Where it crashed before, the skilled rider rides the next time as the steady rider does.
    const float x = bike.transform().position().x;
    for (float at : crashedAt_) view.careful = view.careful || (x > at - kCarefulBefore && x < at + kCarefulAfter);
    if (const std::optional<Lip> lip = lipAhead(view)) {
      // Worked out once a lip, as a rider sizes up a jump once.
      if (std::abs(lip->x - lipAt_) > kSpacing / 2) {
        lipAt_ = lip->x;
        lipSpeed_ = lipSpeed(bike, *lip, *physics);
      }
      view.lipSpeed = lipSpeed_;
    }
    press(input, decide(bike, &view, style_));
  } else {
    steer(bike, input, style_);
  }
}

void AutoRider::takeTheRevive(const bikeController& bike) {
  const double now = bike.world().time().sceneTime();
  // A video that did not come (none loaded yet) is asked for again.
  if (askedAt_ >= 0 && now - askedAt_ < kAskAgain) return;
  SceneObject* offer = bike.object().scene().find(kContinue);
  if (!offer) return;
  askedAt_ = now;
  if (Button* b = offer->get<Button>()) {
    b->click();
  } else if (BrioButton* named = offer->get<BrioButton>()) {
    named->onPointerDown(PointerEvent{});
    named->onPointerUp(PointerEvent{});
  }
}

void AutoRider::press(InputController& input, Controls c) {
  if (c.throttle > 0) input.OnUpwardKeyPress();
  else if (c.throttle < 0) input.OnDownwardKeyPress();
  else input.OnUpwardAndDownwardKeyRelease();
  if (c.lean > 0) input.OnForwardKeyPress();
  else if (c.lean < 0) input.OnBackWardKeyPress();
  else input.OnForwardOrBackwardKeyRelease();
}

std::optional<AutoRider::Landing> AutoRider::landing(Vec3 at, Vec3 velocity, Physics& physics) {
  const Vec3 g = physics.gravity();
  // Coming down only: the ground left behind at take-off is not where the flight ends.
  for (float t = kFlightStep; t <= kFlightHorizon; t += kFlightStep) {
    if (velocity.y + g.y * t > 0) continue;
    const Vec3 p = at + velocity * t + g * (0.5f * t * t);
    const std::optional<float> ground = groundAt(physics, p.x, p.y + 3, p.y - 2 * kRideHeight);
    if (!ground || p.y - *ground > kRideHeight) continue;
    const float span = kSpacing / 2;
    const std::optional<float> before = groundAt(physics, p.x - span, *ground + 3, *ground - 3);
    const std::optional<float> after = groundAt(physics, p.x + span, *ground + 3, *ground - 3);
    // Coming down just past a brink, the rear wheel strikes it.
    const std::optional<float> brink = groundAt(physics, p.x - kBrinkRoom, *ground + 3, *ground - 3);
    if (!before || !after || !brink) return Landing{p.x, *ground, 0, true};
    return Landing{p.x, *ground, std::atan2(*after - *before, 2 * span) * kRadToDeg, false};
  }
  return std::nullopt;
}

std::optional<AutoRider::Lip> AutoRider::lipAhead(const View& view) {
  const auto& looks = view.looks;
  for (size_t i = 1; i < looks.size(); ++i) {
    if (!looks[i].ground || !looks[i - 1].ground) continue;
    const float rise = (*looks[i].ground - *looks[i - 1].ground) / kSpacing;
    if (i + 1 >= looks.size()) break;
    const bool falls = !looks[i + 1].ground || *looks[i + 1].ground < *looks[i].ground;
    if (rise > kLipRise && falls) {
      // The last look falls short of the steepest of the lip.
      return Lip{looks[i].x, *looks[i].ground, std::min(std::atan(rise) * kLipSteeper * kRadToDeg, kSteepestLip)};
    }
  }
  // A lip too short for the looks to see rise is still the brink of the gap: it is sized up closely.
  if (view.ahead != Ahead::Gap) return std::nullopt;
  for (size_t i = 1; i < looks.size(); ++i) {
    if (looks[i].x != view.edgeX || !looks[i].ground) continue;
    const float rise = looks[i - 1].ground ? std::max(0.0f, (*looks[i].ground - *looks[i - 1].ground) / kSpacing) : 0;
    return Lip{looks[i].x, *looks[i].ground, std::atan(rise) * kRadToDeg};
  }
  return std::nullopt;
}

namespace {
// Heights about a foretold flight's point (kRideHeight above the track's line) that must be clear:
// the wheels, the frame and the rider's head.
constexpr float kFlightBody[] = {-0.6f, 0.4f, 1.2f};

bool standingObstacle(const RaycastHit& hit) {
  if (!hit.collider || hit.collider->attachedRigidBody() || isTrack(hit)) return false;
  // The obstacle's tagged collider, or its solid twin beneath it.
  for (const Transform* t = &hit.collider->transform(); t; t = t->parent()) {
    if (t->object().tagContains("Obstacle")) return true;
  }
  return false;
}

// Whether a segment of the bike's way, at each of its heights, meets an obstacle standing still.
bool blocked(Vec3 from, Vec3 to, Physics& physics) {
  const Vec3 step = to - from;
  const float length = step.length();
  if (length <= 0) return false;
  for (float h : kFlightBody) {
    for (const RaycastHit& hit : physics.raycastAll(from + Vec3{0, h, 0}, step * (1 / length), length)) {
      if (standingObstacle(hit)) return true;
    }
  }
  return false;
}

// Nothing standing in the way of a flight from `from` that comes down at `l`, nor anything over
// the ground about where it comes down (a gate over the landing): flights run longer or shorter
// than the lip's look foretells.
bool flightClear(Vec3 from, Vec3 velocity, const AutoRider::Landing& l, Physics& physics) {
  const Vec3 g = physics.gravity();
  Vec3 previous = from;
  for (float t = kFlightStep; t <= AutoRider::kFlightHorizon && previous.x < l.x; t += kFlightStep) {
    const Vec3 p = from + velocity * t + g * (0.5f * t * t);
    if (blocked(previous, p, physics)) return false;
    previous = p;
  }
  // Crates about the landing are flown over or ridden into, as the flight says; what spans the
  // way higher up is a gate the bike must be down well before.
  for (float x = l.x - kStandingRoom; x <= l.x + kStandingRoom; x += kLipProbe * 5) {
    for (const RaycastHit& hit : physics.raycastAll({x, l.y + kOverLanding, 0}, {0, -1, 0}, kOverLanding)) {
      if (standingObstacle(hit) && hit.point.y > l.y + kSpansTheWay) return false;
    }
  }
  return true;
}

// Nothing rising into the bike just past where it lands, while the landing settles.
bool runOut(const AutoRider::Landing& l, Physics& physics) {
  std::optional<float> before = l.y;
  // As far as the flight may come down beyond where it is foretold to, and the run-out after.
  for (float d = AutoRider::kSpacing; d <= kLandingSpread + kRunOut; d += AutoRider::kSpacing) {
    const std::optional<float> here = groundAt(physics, l.x + d, l.y + kRunOut, l.y - 2 * kRunOut);
    if (before && here) {
      const float slope = std::atan2(*here - *before, AutoRider::kSpacing) * kRadToDeg;
      // Nor the foot of the slope it lands on: a bike carried down it meets the flat too hard.
      if (slope > kSteepestLandingRise || slope - l.slope > kSharpestLandingTurn) return false;
    }
    before = here;
  }
  return true;
}
}  // namespace

AutoRider::Lip AutoRider::sizedUp(const Lip& seen, Physics& physics) {
  // Along the ground from the look that saw the lip to where it ends, then its slope over the
  // last stretch before the end: the look's grid is too coarse for a short lip.
  Lip lip = seen;
  for (float x = seen.x + kLipProbe; x < seen.x + kSpacing; x += kLipProbe) {
    const std::optional<float> g = groundAt(physics, x, lip.y + 1, lip.y - kLipProbe);
    if (!g || *g < lip.y) break;
    lip.x = x;
    lip.y = *g;
  }
  if (const std::optional<float> before = groundAt(physics, lip.x - kLipSlopeOver, lip.y + 1, lip.y - 2)) {
    lip.degrees = std::atan2(lip.y - *before, kLipSlopeOver) * kRadToDeg;
  }
  return lip;
}

float AutoRider::lipSpeed(const bikeController& bike, const Lip& seen, Physics& physics) {
  const float top = bike.MaxMoveVel;
  const Lip lip = sizedUp(seen, physics);
  const float angle = lip.degrees * kDegToRad;
  for (float v = top; v >= kSlowestLip; v -= kLipSpeedStep) {
    const Vec3 from{lip.x, lip.y + kRideHeight, 0};
    const Vec3 velocity{v * std::cos(angle), std::min(v * std::sin(angle), bike.MaxHeightVelocity), 0};
    const std::optional<Landing> l = landing(from, velocity, physics);
    if (l && !l->edge && l->slope <= kSteepestLandingRise && l->slope >= -kSteepestLandingFall && runOut(*l, physics) &&
        flightClear(from, velocity, *l, physics)) {
      return v;
    }
  }
  return top;
}

float AutoRider::pitchOf(const Transform& t) {
  const Vec3 nose = t.rotation() * Vec3{0, 0, 1};
  return std::atan2(nose.y, nose.x) * kRadToDeg;
}

}  // namespace brio
