#include "riding/BikeEffects.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/wheel_collider.h"
#include "platform/world.h"
#include "riding/bikeController.h"

namespace brio {

void BikeEffects::describe(Describe<BikeEffects>& d) {
  d.field("Dust", &BikeEffects::Dust)
      .field("Sparks", &BikeEffects::Sparks)
      .field("MinAirTime", &BikeEffects::MinAirTime)
      .field("DustCount", &BikeEffects::DustCount)
      .field("SparkCount", &BikeEffects::SparkCount);
}

void BikeEffects::onStart() { bike_ = Ref<bikeController>(object().get<bikeController>()); }

// Contacts arrive after the step whose onPhysicsStep has run, in component order; the crash is
// read at the next step, so it does not matter which of the two behaviours hears them first.
void BikeEffects::onCollisionBegin(const Collision& collision) {
  SceneObject* other = collision.object ? collision.object.get() : (collision.collider ? &collision.collider->object() : nullptr);
  if (!other || !other->tagContains("Obstacle") || obstacleHit_) return;
  obstacleHit_ = true;
  hitPoint_ = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
}

void BikeEffects::onPhysicsStep() {
  if (!bike_) return;
  const bool riding = bike_->canDetectFall;
  RigidBody* body = bike_->bikeRigidBody.get();
  const Vec3 velocity = body ? body->velocity() : Vec3::zero();
  if (wasRiding_ && !riding && obstacleHit_ && Sparks) Sparks->emitAt(SparkCount, hitPoint_, velocity * 0.3f);
  if (riding) obstacleHit_ = false;
  wasRiding_ = riding;

  bool anyGrounded = false;
  for (size_t i = 0; i < 2 && i < bike_->wheelColliders.size(); ++i) {
    WheelCollider* wheel = bike_->wheelColliders[i].get();
    if (!wheel) continue;
    const bool grounded = wheel->isGrounded();
    anyGrounded = anyGrounded || grounded;
    WheelHit hit;
    if (grounded && !wasGrounded_[i] && airTime_ >= MinAirTime && riding && Dust && wheel->groundHit(hit)) {
      // The harder the landing, the bigger the cloud.
      float fall = std::clamp(-velocity.y / 6.0f, 0.5f, 1.5f);
      Dust->emitAt(static_cast<int>(static_cast<float>(DustCount) * fall), hit.point, Vec3{velocity.x * 0.25f, 0, 0});
    }
    wasGrounded_[i] = grounded;
  }
  if (anyGrounded) {
    airTime_ = 0;
  } else {
    airTime_ += world().time().deltaTime();
  }
}

}  // namespace brio
