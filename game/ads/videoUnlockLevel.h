#pragma once
// The level offer on the level selection: watch a rewarded video to open the first locked area
// level. Its info text names the completion mark on offer in place of the scene's "#####".
#include <string>

#include "core/Brio.h"
#include "platform/ui.h"

namespace brio {

class videoUnlockLevel : public Brio {
 public:
  Ref<Text> infoText;
  Ref<Text> buttonText;
  Ref<SceneObject> LevelSelMenu;

  // Called back by whoever showed the video, once its reward is in.
  void OnVideoWatched();
  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<videoUnlockLevel>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  std::string nextLevel;
  int32_t markOnOffer_ = 0;
  // The info text as the scene has it, placeholder and all, while the offer shows its level.
  std::string authoredInfo_;
  bool infoFilled_ = false;

  void showAvailability();
};

}  // namespace brio
