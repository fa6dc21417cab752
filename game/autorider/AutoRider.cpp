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

bool movingObstacleInTheWay(Physics& physics, Vec3 at) {
  for (float h : kWayHeights) {
    RaycastHit hit;
    const Vec3 from{at.x + kWayStart, at.y + h, 0};
    if (!physics.raycast(from, {1, 0, 0}, AutoRider::kWaitReach, hit) || !hit.collider) continue;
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

AutoRider::View AutoRider::look(Vec3 at, Physics& physics) {
  View view;
  // From above anything a ramp within reach can rise to, down to kBelow under the bike.
  const float fromY = at.y + kReach, toY = at.y - kBelow;
  // On a fixed grid along the track, so that an edge looks the same from one frame to the next.
  const float first = std::ceil(at.x / kSpacing) * kSpacing;
  for (float x = first; x <= at.x + kReach + 1e-3f; x += kSpacing) view.looks.push_back({x, groundAt(physics, x, fromY, toY)});
  classify(view);
  view.hazard = movingObstacleInTheWay(physics, at);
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

float AutoRider::targetSpeed(const bikeController& bike, const View& view) {
  if (view.hazard || rollingIntoTheWay(bike)) return 0;
  switch (view.ahead) {
    // A flatter, longer flight clears what stands past a kicker and lands on both wheels.
    case Ahead::Gap:
    case Ahead::Kicker:
      return std::clamp(bike.MaxMoveVel, kCruise, kFast);
    case Ahead::Drop:
      return view.edgeX - bike.transform().position().x < kBrakeReach ? kCareful : kCruise;
    case Ahead::Open:
      break;
  }
  return kCruise;
}

AutoRider::Controls AutoRider::decide(const bikeController& bike, const View* view) {
  Controls c;
  const RigidBody* body = bike.bikeRigidBody ? bike.bikeRigidBody.get() : bike.object().get<RigidBody>();
  const float speed = body ? body->velocity().x : 0;
  const float target = view ? targetSpeed(bike, *view) : kCruise;
  c.throttle = speed < target ? 1 : 0;
  c.lean = leanFor(bike);
  return c;
}

float AutoRider::leanFor(const bikeController& bike) {
  const RigidBody* body = bike.bikeRigidBody ? bike.bikeRigidBody.get() : bike.object().get<RigidBody>();
  const Vec3 v = body ? body->velocity() : Vec3::zero();
  const float pitch = pitchOf(bike.transform());
  float wanted = 0, slack = kSteep;
  if (!grounded(bike)) {
    wanted = std::clamp(std::atan2(v.y, std::max(v.x, 1.0f)) * kRadToDeg, -35.0f, 25.0f);
    slack = kSlack;
  }
  const float error = pitch - wanted;
  if (error > slack) return 1;    // nose too high: lean forward
  if (error < -slack) return -1;  // nose too low: lean back
  return 0;
}

void AutoRider::steer(const bikeController& bike, InputController& input) {
  if (Physics* physics = bike.world().physics()) {
    const View view = look(bike.transform().position(), *physics);
    press(input, decide(bike, &view));
  } else {
    press(input, decide(bike, nullptr));
  }
}

void AutoRider::drive(bikeController& bike, InputController& input) {
  const bool down = !bike.canDetectFall;
  if (down && !down_) ++crashes_;
  if (!down && down_) {
    ++respawns_;
    askedAt_ = -1;
  }
  down_ = down;
  // Thrown off, the riding step still drives the tumbling bike: the rider keeps riding it.
  if (down) takeTheRevive(bike);
  steer(bike, input);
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

float AutoRider::pitchOf(const Transform& t) {
  const Vec3 nose = t.rotation() * Vec3{0, 0, 1};
  return std::atan2(nose.y, nose.x) * kRadToDeg;
}

}  // namespace brio
