/*
 * Turns the stored upgrade levels into changes to a bike's tuning. applyUpgrades reads the levels
 * through upgradeLevel, which brings a bad value into range, then changes the bike and its wheels
 * in place. Nothing records that this was done, so it must run once per bike: a second call would
 * add the same gains again.
 */
#include "riding/BikeUpgrades.h"

#include "core/SaveKeys.h"
#include "platform/log.h"
#include "platform/text.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
constexpr float kTopSpeedPerStep = 0.5f;
constexpr float kTorquePerStep = 0.04f;
constexpr float kGripPerStep = 0.06f;
constexpr float kDampingPerStep = 0.10f;
}  // namespace

int32_t upgradeLevel(const Settings& settings, const BikeUpgrade& upgrade) {
  const int32_t stored = SaveKeys::upgradeSteps(upgrade.item).read(settings);
  if (stored >= 0 && stored <= upgrade.steps) return stored;
  // With 4 steps, a stored 7 is used as 4 and a stored -2 as 0; the store itself is not corrected.
  const int32_t used = stored < 0 ? 0 : upgrade.steps;
  log::error("bike upgrade " + std::string(upgrade.item) + ": stored level " + text::fromInt(stored) +
             " lies outside 0 to " + text::fromInt(upgrade.steps) + "; ridden as " + text::fromInt(used));
  return used;
}

void applyUpgrades(bikeController& bike, const Settings& settings) {
  const int32_t engine = upgradeLevel(settings, kEngineUpgrade);
  const int32_t tyres = upgradeLevel(settings, kTyresUpgrade);
  const int32_t suspension = upgradeLevel(settings, kSuspensionUpgrade);
  // Untouched at level 0, so an un-upgraded bike keeps its authored numbers bit for bit.
  if (engine > 0) {
    bike.MaxMoveVel += kTopSpeedPerStep * static_cast<float>(engine);
    bike.ForwardSpeed *= 1 + kTorquePerStep * static_cast<float>(engine);
  }
  for (const Ref<WheelCollider>& wheel : bike.wheelColliders) {
    if (!wheel) continue;
    if (tyres > 0) {
      // Steps add up rather than compound: level 3 gives 1 + 0.06 * 3 = 1.18.
      const float grip = 1 + kGripPerStep * static_cast<float>(tyres);
      wheel->forwardFriction.stiffness *= grip;
    }
    if (suspension > 0) wheel->suspensionSpring.damper *= 1 + kDampingPerStep * static_cast<float>(suspension);
  }
}

}  // namespace brio
