#pragma once
// The menu scene's transitions: named records of tweeners, played when a request on
// PlayMenuTween names part of the record's MenuName.
#include <string>
#include <vector>

#include "core/BrioEvents.h"
#include "core/BrioTweener.h"
#include "platform/scene.h"

namespace brio {

struct MenuTween {
  // One or more panel names; a request plays the record when this text contains it.
  std::string MenuName;
  std::vector<Ref<BrioTweener>> tweens;

  // Reverses each tweener in order, so successive requests move a panel out and back in.
  void PlayTween();

  static void describe(Describe<MenuTween>& d);
};

class MenusTweenHolder : public Behaviour {
 public:
  std::vector<MenuTween> MenuTweens;

  void PlayMenuTween(const Sender& obj, const EventArgs& args);

  static void describe(Describe<MenusTweenHolder>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace brio
