/*
 * Poses bones from named parameters and triggers. Each frame a channel eases its weight towards a
 * target, and the weighted moves and turns are then laid over the rest pose that onCreate recorded
 * for each bone. weights_ and triggerLeft_ run parallel to channels, index by index, so they must
 * be resized together with it.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/colliders.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

void AnimatorChannel::describe(Describe<AnimatorChannel>& d) {
  d.field("bone", &AnimatorChannel::bone)
      .field("parameter", &AnimatorChannel::parameter)
      .field("isTrigger", &AnimatorChannel::isTrigger)
      .field("min", &AnimatorChannel::min)
      .field("max", &AnimatorChannel::max)
      .field("rotate", &AnimatorChannel::rotate)
      .field("move", &AnimatorChannel::move)
      .field("hold", &AnimatorChannel::hold, valueCheck::notNegative);
}

void Animator::describe(Describe<Animator>& d) {
  d.field("channels", &Animator::channels)
      .field("blendSpeed", &Animator::blendSpeed, valueCheck::positive)
      .loadCheck(&Animator::checkChannels);
}

std::string Animator::checkChannels() {
  std::string problems;
  for (size_t i = 0; i < channels.size(); ++i) {
    const AnimatorChannel& c = channels[i];
    // Reports the first problem of a channel, such as "channels[2] has min above max"; an empty
    // result means none.
    const char* problem = !c.bone ? "has no bone" : c.parameter.empty() ? "has no parameter" : c.min > c.max ? "has min above max" : nullptr;
    if (!problem) continue;
    if (!problems.empty()) problems += "; ";
    problems += "channels[" + std::to_string(i) + "] " + problem;
  }
  return problems;
}

void Animator::setFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) {
    floats_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

float Animator::getFloat(std::string_view name) const {
  // A parameter never set reads 0, which a channel then clamps: with min 0.2 its target is 0.2.
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::setTrigger(std::string_view name) {
  if (!isTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::isTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

float Animator::channelWeight(size_t index) const { return index < weights_.size() ? weights_[index] : 0.0f; }

void Animator::onCreate() {
  weights_.assign(channels.size(), 0.0f);
  triggerLeft_.assign(channels.size(), 0.0f);
  rest_.clear();
  for (const AnimatorChannel& c : channels) {
    if (!c.bone) continue;
    // One rest pose per bone, however many channels move it, lets onFrame add their offsets
    // together.
    bool known = std::any_of(rest_.begin(), rest_.end(), [&](const Rest& r) { return r.bone.get() == c.bone.get(); });
    if (!known) rest_.push_back({c.bone, c.bone->localPosition(), c.bone->localRotation()});
  }
}

void Animator::onFrame() {
  // Channels changed since creation start again from the current pose.
  if (weights_.size() != channels.size()) onCreate();
  const float dt = world().time().deltaTime();
  // Capped at 1 so a long frame lands on the target instead of passing it. At blendSpeed 10 and dt
  // 0.02 the ease is 0.2: a weight going from 0 to 1 reads 0.2, then 0.36.
  const float ease = std::min(1.0f, blendSpeed * dt);

  for (size_t i = 0; i < channels.size(); ++i) {
    const AnimatorChannel& c = channels[i];
    float target;
    if (c.isTrigger) {
      if (isTriggerSet(c.parameter)) triggerLeft_[i] = c.hold;
      target = triggerLeft_[i] > 0 ? 1.0f : 0.0f;
      // Counted down after the target is chosen: hold 0.1 at dt 0.04 keeps the target at 1 for
      // three frames.
      triggerLeft_[i] = std::max(0.0f, triggerLeft_[i] - dt);
    } else {
      target = mathf::clamp(getFloat(c.parameter), c.min, c.max);
    }
    weights_[i] += (target - weights_[i]) * ease;
  }
  // A trigger is taken by the channels that heard it; one that nobody hears stays set.
  for (const AnimatorChannel& c : channels) {
    // A separate pass, since a reset inside the loop above would hide the trigger from later
    // channels sharing it.
    if (c.isTrigger) resetTrigger(c.parameter);
  }

  for (const Rest& r : rest_) {
    if (!r.bone) continue;
    // Starting from the rest pose each frame keeps offsets from piling up; it also overwrites
    // other changes to the bone's local position and rotation.
    Vec3 position = r.position;
    Quat rotation = r.rotation;
    for (size_t i = 0; i < channels.size(); ++i) {
      if (channels[i].bone.get() != r.bone.get()) continue;
      position += channels[i].move * weights_[i];
      // Rotations do not commute, so channel order matters for a shared bone.
      rotation = rotation * Quat::fromEuler(channels[i].rotate * weights_[i]);
    }
    r.bone->setLocalPosition(position);
    r.bone->setLocalRotation(rotation.normalized());
  }
}

}  // namespace brio
