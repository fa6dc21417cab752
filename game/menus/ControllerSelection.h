#pragma once
// The control-mode choice: tilt or touch steering, stored under "Controller", then the loading
// panel.
#include "core/Brio.h"

namespace brio {

class ControllerSelection : public Brio {
 public:
  static constexpr int32_t kTilt = 0;
  static constexpr int32_t kTouch = 1;

  Ref<SceneObject> LoadingScreen;

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  void LoadingScene();

  static void describe(Describe<ControllerSelection>& d);
};

}  // namespace brio
