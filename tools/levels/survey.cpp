#include "survey.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/physics.h"
#include "platform/track.h"

namespace brio::levels {

namespace {
// Profiles are polylines; a rise shorter than this is a join between points, not a ramp.
constexpr float kShortest = 0.05f;

bool isGround(const SceneObject& o) { return o.get<Track>() != nullptr; }

// The trigger the bike finishes in; the HUD's results panels carry the name too.
const SceneObject* finishTrigger(const Scene& scene) {
  for (const auto& o : scene.objects()) {
    const Collider* trigger = o->destroyed() ? nullptr : o->get<Collider>();
    if (trigger && trigger->isTrigger && o->name().find("LevelComplete") != std::string::npos) return o.get();
  }
  return nullptr;
}
}  // namespace

Survey survey(const Scene& scene) {
  Survey s;
  std::vector<std::pair<float, float>> pieces;  // each track piece's extent along the track
  struct Rise {
    float from, to, degrees;
  };
  std::vector<Rise> rises;
  float lowest = 1e9f, highest = -1e9f;
  for (const auto& o : scene.objects()) {
    if (o->destroyed()) continue;
    if (const Track* track = o->get<Track>(); track && !track->profile.empty()) {
      const Transform& t = o->transform();
      Vec3 previous = t.transformPoint({track->profile.front().x, track->profile.front().y, 0});
      float from = previous.x, to = previous.x;
      for (size_t i = 1; i < track->profile.size(); ++i) {
        const Vec3 p = t.transformPoint({track->profile[i].x, track->profile[i].y, 0});
        const float dx = p.x - previous.x, dy = p.y - previous.y;
        if (dx > kShortest && dy > 0) rises.push_back({previous.x, p.x, std::atan2(dy, dx) * kRadToDeg});
        from = std::min(from, p.x);
        to = std::max(to, p.x);
        previous = p;
      }
      pieces.emplace_back(from, to);
      lowest = std::min(lowest, from);
      highest = std::max(highest, to);
    }
    if (o->tag() == "Obstacle" && !isGround(*o)) ++(o->get<RigidBody>() ? s.hazards : s.obstacles);
  }
  const SceneObject* start = scene.findWithTag("StartSpawnPoint");
  const SceneObject* finish = finishTrigger(scene);
  s.startX = start ? start->transform().position().x : (pieces.empty() ? 0 : lowest);
  s.finishX = finish ? finish->transform().position().x : (pieces.empty() ? s.startX : highest);
  // A spawned section's finish waits behind the start until its run-out is laid: the laid track
  // is what there is to survey now (surveyFinish takes the finish after the ride).
  s.spawned = finish && s.finishX < s.startX;
  if (s.spawned) s.finishX = pieces.empty() ? s.startX : highest;
  for (const Rise& r : rises) {
    if (r.to > s.startX && r.from < s.finishX) s.steepestRamp = std::max(s.steepestRamp, r.degrees);
  }
  // Walking the pieces in order, a gap is track that ends before the next piece begins.
  std::sort(pieces.begin(), pieces.end());
  float reached = s.startX;
  for (const auto& [from, to] : pieces) {
    if (to <= reached) continue;
    if (from > reached && reached < s.finishX) s.longestGap = std::max(s.longestGap, std::min(from, s.finishX) - reached);
    reached = std::max(reached, to);
  }
  return s;
}

void surveyFinish(Survey& s, const Scene& scene) {
  if (!s.spawned) return;
  if (const SceneObject* finish = finishTrigger(scene)) s.finishX = std::max(s.finishX, finish->transform().position().x);
}

}  // namespace brio::levels
