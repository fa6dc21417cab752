/*
 * Folds the state of the active scene and the run into one 64-bit number, so two runs can be
 * compared by equality. Floats are scaled and rounded to integers before they are hashed.
 * RunRecorder stores the result with a run as it ends, so changing the scales or the set of values
 * makes new hashes incomparable with stored ones.
 */
#include "replay/RunStateHash.h"

#include <cmath>
#include <cstdio>

#include "core/SaveKeys.h"
#include "hud/INGameUI.h"
#include "platform/bytes.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "replay/RunRecorder.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
// Quantised, so a hash does not hang on the last bits of a float.
class StateHash {
 public:
  void add(int64_t v) { hash_.add(v); }
  void add(const std::string& text) { hash_.add(text); }
  // At 1000 units, 1.2341 and 1.2344 both become 1234, while 1.2346 becomes 1235: close values can
  // still part at a rounding edge.
  void add(float v, double units) { add(static_cast<int64_t>(std::llround(static_cast<double>(v) * units))); }
  void add(Vec3 v, double units) {
    add(v.x, units);
    add(v.y, units);
    add(v.z, units);
  }
  uint64_t value() const { return hash_.value(); }

 private:
  Hash64 hash_;
};
}  // namespace

uint64_t runStateHash(World& world) {
  StateHash h;
  Scene& scene = world.scenes().active();
  h.add(scene.name());
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (RigidBody* body : o->getAll<RigidBody>()) {
      h.add(body->position(), 1000);
      // q and -q are one rotation.
      Quat q = body->rotation();
      if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
      // With w made non-negative, x, y and z fix it for a unit quaternion, so w is not hashed.
      h.add(Vec3{q.x, q.y, q.z}, 10000);
      h.add(body->velocity(), 1000);
      h.add(body->angularVelocity(), 100);
    }
  }
  if (bikeController* bike = bikeController::instance.get()) {
    h.add(static_cast<int64_t>(bike->playerState));
    h.add(static_cast<int64_t>(bike->canDetectFall));
    // Having no checkpoint is hashed as an empty name rather than skipped.
    h.add(bike->CurrentCheckPoint ? bike->CurrentCheckPoint->object().name() : std::string());
  }
  h.add(static_cast<int64_t>(Brio::RetryCountLeft));
  h.add(static_cast<float>(world.time().sceneTime()), 1000);
  h.add(INGameUI::currentRaceTime, 1000);
  const RunRecorder* recorder = RunRecorder::instance.get();
  // Only the change since the level began counts: a wallet going from 500 to 520 gives 20, as does
  // one going from 0 to 20. Without a recorder the whole wallet goes in.
  h.add(static_cast<int64_t>(SaveKeys::TotalCurrency.read(world.settings())) - (recorder ? recorder->coinsAtStart() : 0));
  return h.value();
}

std::string hashText(uint64_t hash) {
  char buf[20];
  // Zero padding keeps the width fixed, so 255 prints as fourteen zeros and "ff"; with the
  // terminator that fills 17 of the 20 bytes.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace brio
