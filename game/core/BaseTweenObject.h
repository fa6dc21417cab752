#pragma once
// A plain tween descriptor the framework offers to code that schedules its own tweens.
#include <string>

#include "core/Ease.h"
#include "platform/describe.h"

namespace brio {

class Time;

enum class TweenType : int32_t { TweenPosition, TweenRotation, TweenAlpha };

class BaseTweenObject {
 public:
  float totalTime = 0;
  float delay = 0;
  Ease ease = Ease::Linear;

  TweenType tweenType() const { return tweenType_; }
  void tweenType(TweenType type) { tweenType_ = type; }
  float startTime() const { return startTime_; }
  void startTime(float t) { startTime_ = t; }
  bool ended() const { return ended_; }
  void ended(bool e) { ended_ = e; }
  bool canStart() const { return canStart_; }
  void canStart(bool c) { canStart_ = c; }
  const std::string& id() const { return id_; }
  void id(std::string value) { id_ = std::move(value); }

  // id = "tween" followed by the game clock as decimal text.
  void Init(const Time& time);
  // Copies the timing, the curve and the kind; not the state or the id.
  void CopyTween(const BaseTweenObject& other);

  static void describe(Describe<BaseTweenObject>& d);

 private:
  TweenType tweenType_ = TweenType::TweenPosition;
  float startTime_ = 0;
  bool ended_ = false;
  bool canStart_ = false;
  std::string id_;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::TweenType, {"TweenPosition", brio::TweenType::TweenPosition},
                {"TweenRotation", brio::TweenType::TweenRotation}, {"TweenAlpha", brio::TweenType::TweenAlpha});
