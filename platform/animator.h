#pragma once
// A procedural animator: named float parameters and triggers that pose bones (child transforms)
// by offsets from their rest pose, instead of playing authored clips.
//
// Each channel ties one bone to one parameter or trigger. A float channel offsets its bone by
// `rotate` degrees (Euler, Z X Y) and `move` metres (in the bone's parent space) per unit of the
// parameter, clamped to [min, max]. A trigger channel blends its offset in when the trigger fires,
// holds it for `hold` seconds and blends it out again. Every bone eases towards its target pose at
// `blendSpeed` per second on scaled frame time, so a paused game holds the pose.
//
// Rest poses are taken when the animator is created; the pose is written once per frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace brio {

struct AnimatorChannel {
  Ref<Transform> bone;
  std::string parameter;
  bool isTrigger = false;
  float min = -1;
  float max = 1;
  Vec3 rotate;
  Vec3 move;
  float hold = 1;

  static void describe(Describe<AnimatorChannel>& d);
};

class Animator : public Behaviour {
 public:
  std::vector<AnimatorChannel> channels;
  float blendSpeed = 8;

  void setFloat(std::string_view name, float value);
  // 0 for a parameter never set.
  float getFloat(std::string_view name) const;
  // Fires every trigger channel listening to `name`; a trigger no channel hears is kept as set.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  // Set and not yet taken by a channel.
  bool isTriggerSet(std::string_view name) const;
  // How far a channel's offset is blended in, 0 to 1.
  float channelWeight(size_t index) const;

  static void describe(Describe<Animator>& d);

 protected:
  // The channels that cannot pose anything, named for the load log.
  std::string checkChannels();
  void onCreate() override;
  void onFrame() override;

 private:
  struct Rest {
    Ref<Transform> bone;
    Vec3 position;
    Quat rotation;
  };
  std::map<std::string, float, std::less<>> floats_;
  std::vector<std::string> triggers_;
  std::vector<float> weights_;       // per channel, eased
  std::vector<float> triggerLeft_;   // per channel, seconds of hold left
  std::vector<Rest> rest_;
};

}  // namespace brio
